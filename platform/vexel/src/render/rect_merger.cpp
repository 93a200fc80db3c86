/*
 * Merges the spans of consecutive rows into rectangles. row carries over each open rectangle whose
 * span repeats exactly and emits the others. finish flushes whatever is still open.
 */
#include "rect_merger.h"

#include <array>

namespace render {

void Rect_Merger::row(int64_t y, const std::vector<Span>& spans) {
    // A gap in the row numbers closes every open rectangle first.
    if (!m_open.empty() && y != m_last_row + 1) finish();
    m_next.clear();
    std::size_t k = 0;
    for (const Span& span : spans) {
        // Open rectangles that start left of this span cannot continue, so they end below this
        // row.
        for (; k < m_open.size() && m_open[k].x0 < span.x0; ++k) emit(m_open[k], y);
        if (k < m_open.size() && m_open[k].x0 == span.x0 && m_open[k].x1 == span.x1) {
            m_next.push_back(m_open[k++]);
            continue;
        }
        m_next.push_back(Open_Rect{span.x0, span.x1, y});
    }
    for (; k < m_open.size(); ++k) emit(m_open[k], y);
    m_open.swap(m_next);
    m_last_row = y;
}

void Rect_Merger::finish() {
    for (const Open_Rect& rect : m_open) emit(rect, m_last_row + 1);
    m_open.clear();
}

void Rect_Merger::emit(const Open_Rect& rect, int64_t y1) {
    const auto x0 = static_cast<int32_t>(rect.x0), x1 = static_cast<int32_t>(rect.x1);
    const auto y0 = static_cast<int32_t>(rect.y0), top = static_cast<int32_t>(y1);
    // The top edge is exclusive: rows 5 and 6 give y0 = 5 and top = 7.
    const std::array<VT_DCI_Point, 4> strip{{{x0, y0, 0}, {x1, y0, 0}, {x0, top, 0}, {x1, top, 0}}};
    m_writer.add(strip);
}

}  // namespace render
