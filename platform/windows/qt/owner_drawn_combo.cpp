#include "owner_drawn_combo.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

namespace win32qt {

void OwnerDrawnCombo::show_field(const win32ui::Surface& surface, const RECT& field) {
    const int left = std::max(0, static_cast<int>(field.left));
    const int top = std::max(0, static_cast<int>(field.top));
    const int right = std::min(surface.width, static_cast<int>(field.right));
    const int bottom = std::min(surface.height, static_cast<int>(field.bottom));
    QImage image(std::max(0, right - left), std::max(0, bottom - top), QImage::Format_RGB32);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            image.setPixel(x - left, y - top,
                           0xFF000000u | surface.pixels[static_cast<std::size_t>(y) * surface.width + x]);
    if (image == m_field && m_at == QPoint(left, top)) return;
    m_field = std::move(image);
    m_at = QPoint(left, top);
    update();
}

void OwnerDrawnCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (!m_field.isNull()) painter.drawImage(m_at, m_field);
}

}  // namespace win32qt
