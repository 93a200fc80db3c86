#include "window_frame.h"

#include <QLinearGradient>
#include <QPainter>

namespace win32qt {

namespace {

// Classic metrics at 96 pixels per inch: a dialog frame of 3 pixels, a
// caption bar of 18 and its buttons of 16 x 14.
constexpr int kFrame = 3;
constexpr int kCaption = 18;
constexpr int kButtonWidth = 16, kButtonHeight = 14;

// The classic colours: button face, its light and dark edges, the active
// caption's gradient.
const QColor kFace(0xD4, 0xD0, 0xC8), kLight(0xFF, 0xFF, 0xFF), kShadow(0x80, 0x80, 0x80), kDark(0x40, 0x40, 0x40);
const QColor kCaptionLeft(0x0A, 0x24, 0x6A), kCaptionRight(0xA6, 0xCA, 0xF0);

// A raised edge: light on the top and left, shadow and dark on the bottom and right.
void raised(QPainter& painter, const QRect& r) {
    painter.setPen(kLight);
    painter.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
    painter.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
    painter.setPen(kDark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.setPen(kShadow);
    painter.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() - QPoint(1, 1));
    painter.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() - QPoint(1, 1));
}

void close_button(QPainter& painter, const QRect& r) {
    painter.fillRect(r, kFace);
    raised(painter, r);
    // The cross, two pixels thick.
    painter.setPen(QPen(Qt::black, 1));
    const QRect cross = r.adjusted(4, 3, -5, -4);
    for (int dx : {0, 1}) {
        painter.drawLine(cross.topLeft() + QPoint(dx, 0), cross.bottomRight() + QPoint(dx - 1, 0));
        painter.drawLine(cross.bottomLeft() + QPoint(dx, 0), cross.topRight() + QPoint(dx - 1, 0));
    }
}

}  // namespace

QImage framed_window(const QPixmap& client, const QString& caption) {
    const QSize inner = client.size() / client.devicePixelRatio();
    QImage window(inner.width() + 2 * kFrame, inner.height() + kCaption + 2 * kFrame, QImage::Format_RGB32);
    window.fill(kFace);
    QPainter painter(&window);
    raised(painter, window.rect());
    const QRect bar(kFrame, kFrame, inner.width(), kCaption - 1);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0, kCaptionLeft);
    gradient.setColorAt(1, kCaptionRight);
    painter.fillRect(bar, gradient);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRect button(bar.right() - 1 - kButtonWidth, bar.top() + (bar.height() - kButtonHeight) / 2, kButtonWidth,
                       kButtonHeight);
    painter.drawText(bar.adjusted(3, 0, -(kButtonWidth + 4), 0), Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(caption, Qt::ElideRight, bar.width() - kButtonWidth - 7));
    close_button(painter, button);
    painter.drawPixmap(QRect(QPoint(kFrame, kFrame + kCaption), inner), client);
    return window;
}

}  // namespace win32qt
