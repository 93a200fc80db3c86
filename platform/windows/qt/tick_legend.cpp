#include "tick_legend.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace win32qt {

namespace {

// The x of each tick of a horizontal bar, in the bar's pixels, as
// QCommonStyle places them: the thumb's centre at each ticked value.
std::vector<int> tick_positions(const QSlider& bar) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    const int thumb = bar.style()->pixelMetric(QStyle::PM_SliderLength, &option, &bar);
    const int interval = std::max(bar.tickInterval(), 1);
    std::vector<int> positions;
    for (int value = bar.minimum(); value <= bar.maximum(); value += interval)
        positions.push_back(
            QStyle::sliderPositionFromValue(bar.minimum(), bar.maximum(), value, bar.width() - thumb) + thumb / 2);
    return positions;
}

}  // namespace

void TickLegend::consider(QSlider& bar) {
    const QRect above = bar.geometry(), below = geometry();
    const bool just_above = above.bottom() <= below.top() + 2 && below.top() - above.bottom() <= above.height() / 2;
    const bool overlapping = above.left() < below.right() && below.left() < above.right();
    if (bar.orientation() == Qt::Horizontal && bar.tickPosition() != QSlider::NoTicks && just_above && overlapping)
        m_bar = &bar;
}

void TickLegend::paintEvent(QPaintEvent* event) {
    const QStringList words = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const std::vector<int> ticks = m_bar ? tick_positions(*m_bar) : std::vector<int>{};
    if (ticks.size() < 2 || words.size() != static_cast<qsizetype>(ticks.size())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int shift = m_bar->x() - x();
    const int space = painter.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    int free_from = 0;  // where the next word may start
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const QString& word = words[static_cast<qsizetype>(i)];
        const int width = painter.fontMetrics().horizontalAdvance(word);
        // Centred under its tick, but never over the word before it (a long
        // first word such as "Standard" starts at the text's left edge).
        const int left = std::max(free_from, shift + ticks[i] - width / 2);
        painter.drawText(QRect(left, 0, width, height()), Qt::AlignTop | Qt::AlignLeft, word);
        free_from = left + width + space;
    }
}

}  // namespace win32qt
