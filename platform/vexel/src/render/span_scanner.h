// Exact scan conversion of polygons with integer vertices into the pixel
// spans of each row, by the coverage rule of vexel/standard_routines.h.
// An edge table sorted by bottom row and an active list walk the rows once,
// so the work is the number of rows times the edges crossing them, never a
// scan of every edge per row.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "vexel/action_types.h"

namespace render {

enum class Winding_Rule { even_odd, nonzero };

// Pixels x0 <= x < x1 of one row.
struct Span {
    int64_t x0 = 0, x1 = 0;
};

// Pixels x0 <= x < x1, y0 <= y < y1.
struct Pixel_Box {
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class Span_Scanner {
public:
    // `points` holds the contours one after the other, `counts[i]` points in
    // contour i; each contour is closed implicitly.
    Span_Scanner(std::span<const VT_DCI_Point> points, std::span<const int32_t> counts, Winding_Rule rule);

    // Starts a walk over the rows inside `box`; spans are cut to it.
    void start(const Pixel_Box& box);
    // Advances to the next row, bottom to top, that has spans; false at the end.
    bool next_row();
    int64_t row() const { return m_row; }
    const std::vector<Span>& spans() const { return m_spans; }

private:
    struct Edge {
        int64_t x0, y0, dx, dy;  // dy > 0: from the lower end (x0, y0) upwards
        int64_t y1;              // the edge covers rows y0 <= y < y1
        int32_t winding;         // +1 when the contour runs upwards, -1 downwards
    };
    struct Crossing {
        int64_t x;  // first pixel at or right of the edge
        int32_t winding;
    };

    void add_edge(const VT_DCI_Point& a, const VT_DCI_Point& b);
    void collect_spans();

    Winding_Rule m_rule;
    std::vector<Edge> m_edges;  // by y0
    Pixel_Box m_box;
    std::size_t m_next_edge = 0;
    int64_t m_row = 0;
    int64_t m_next_row = 0;
    std::vector<std::size_t> m_active;  // indices into m_edges
    std::vector<Crossing> m_crossings;
    std::vector<Span> m_spans;
};

}  // namespace render
