/*
 * Turns contours into edges sorted by lower row, then walks the rows upwards with a list of the
 * edges crossing the current row. start must come before next_row; row() and spans() describe the
 * row that the last true next_row reached. Each row's crossings are sorted and, under the chosen
 * rule, turned into spans clipped to the box, with touching spans merged.
 */
#include "span_scanner.h"

#include <algorithm>

namespace render {

namespace {

// Products of two 32-bit coordinate differences need more than 64 bits.
__extension__ using Wide = __int128;

// The smallest integer x with x >= numerator / denominator (denominator > 0).
int64_t ceil_div(Wide numerator, int64_t denominator) {
    Wide q = numerator / denominator;
    // Division truncates toward zero, so only a positive remainder needs rounding up: 7/2 gives 3
    // then 4, while -7/2 gives -3, which is already ceil(-3.5).
    if (numerator % denominator > 0) ++q;
    return static_cast<int64_t>(q);
}

}  // namespace

Span_Scanner::Span_Scanner(std::span<const VT_DCI_Point> points, std::span<const int32_t> counts,
                           Winding_Rule rule)
    : m_rule(rule) {
    std::size_t first = 0;
    for (const int32_t count : counts) {
        if (count <= 0) continue;
        // A count larger than the points left is cut down to what remains; the modulo closes each
        // contour back to its own first point.
        const std::size_t n = std::min(static_cast<std::size_t>(count), points.size() - first);
        for (std::size_t i = 0; i < n; ++i) add_edge(points[first + i], points[first + (i + 1) % n]);
        first += n;
        if (first >= points.size()) break;
    }
    std::sort(m_edges.begin(), m_edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
}

void Span_Scanner::add_edge(const VT_DCI_Point& a, const VT_DCI_Point& b) {
    if (a.y == b.y) return;  // horizontal edges bound no row
    const bool up = a.y < b.y;
    const VT_DCI_Point& low = up ? a : b;
    const VT_DCI_Point& high = up ? b : a;
    // Differences are widened to 64 bits before subtracting, so two int32 ends cannot overflow.
    m_edges.push_back(Edge{low.x, low.y, int64_t{high.x} - low.x, int64_t{high.y} - low.y, high.y, up ? 1 : -1});
}

void Span_Scanner::start(const Pixel_Box& box) {
    m_box = box;
    m_next_edge = 0;
    m_active.clear();
    m_spans.clear();
    // The walk starts at the box bottom or the lowest edge, whichever is higher; with no edges it
    // starts at y1, so next_row returns false at once.
    m_next_row = m_edges.empty() ? box.y1 : std::max(box.y0, m_edges.front().y0);
}

bool Span_Scanner::next_row() {
    while (m_next_row < m_box.y1) {
        const int64_t y = m_next_row++;
        // An edge covers rows y0 <= y < y1, so it leaves once y reaches y1.
        std::erase_if(m_active, [this, y](std::size_t e) { return m_edges[e].y1 <= y; });
        for (; m_next_edge < m_edges.size() && m_edges[m_next_edge].y0 <= y; ++m_next_edge)
            if (m_edges[m_next_edge].y1 > y) m_active.push_back(m_next_edge);
        if (m_active.empty()) {
            // Nothing until the next edge starts.
            if (m_next_edge == m_edges.size()) break;
            // Jumps straight to the next edge's bottom row instead of stepping through empty rows.
            m_next_row = std::max(m_next_row, m_edges[m_next_edge].y0);
            continue;
        }
        m_row = y;
        collect_spans();
        if (!m_spans.empty()) return true;
    }
    m_next_row = m_box.y1;
    return false;
}

void Span_Scanner::collect_spans() {
    m_crossings.clear();
    for (const std::size_t index : m_active) {
        const Edge& e = m_edges[index];
        // The crossing is x0 + (y - y0) * dx / dy, kept over dy: for the edge (0,0) to (3,2), row
        // 1 gives 3/2, rounded up to 2.
        const Wide numerator = Wide{e.x0} * e.dy + Wide{m_row - e.y0} * e.dx;
        m_crossings.push_back(Crossing{ceil_div(numerator, e.dy), e.winding});
    }
    std::sort(m_crossings.begin(), m_crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.x < b.x; });

    m_spans.clear();
    int32_t winding = 0;
    int64_t begin = 0;
    for (const Crossing& c : m_crossings) {
        const bool was_inside = winding != 0;
        // Even-odd flips between 0 and 1 at each crossing; nonzero adds each edge's +1 or -1.
        winding = m_rule == Winding_Rule::even_odd ? winding ^ 1 : winding + c.winding;
        const bool inside = winding != 0;
        if (inside == was_inside) continue;
        if (inside) {
            begin = c.x;
            continue;
        }
        // The span is cut to the box and dropped when nothing of it remains.
        const int64_t x0 = std::max(begin, m_box.x0);
        const int64_t x1 = std::min(c.x, m_box.x1);
        if (x0 >= x1) continue;
        // A span that starts where the last one ended is merged into it.
        if (!m_spans.empty() && m_spans.back().x1 == x0)
            m_spans.back().x1 = x1;
        else
            m_spans.push_back(Span{x0, x1});
    }
}

}  // namespace render
