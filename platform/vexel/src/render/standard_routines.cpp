#include "vexel/standard_routines.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "device_actions.h"
#include "guard_clip.h"
#include "pixel_line.h"
#include "span_scanner.h"
#include "vexel/rendition.h"

namespace {

using render::Dot_Target;
using render::Pixel_Box;
using render::Span;
using render::Span_Scanner;

int64_t floor_mod(int64_t value, int64_t modulus) {
    const int64_t r = value % modulus;
    return r < 0 ? r + modulus : r;
}

// The first pixel at or after `x` that lies on the dot grid.
int64_t first_on_grid(int64_t x, int64_t spacing) {
    const int64_t r = floor_mod(x, spacing);
    return r == 0 ? x : x + spacing - r;
}

// Hands the covered pixels of one polygon to the dot action, in batches of
// `step` rows, each swept along its rows (wide) or along its columns. A
// batch keeps its rows' spans one after the other in one array.
class Polygon_Painter {
public:
    Polygon_Painter(const Dot_Target& dot, const VT_Rendition* rendition, int64_t spacing, int64_t step, bool wide)
        : m_dot(dot), m_rendition(rendition), m_spacing(spacing), m_step(step), m_wide(wide) {}

    void paint(Span_Scanner& scanner, const Pixel_Box& box) {
        scanner.start(box);
        while (scanner.next_row()) {
            const int64_t y = scanner.row();
            if (floor_mod(y, m_spacing) != 0) continue;
            if (!m_rows.empty() && y - m_rows.front().y >= m_step) flush();
            const std::vector<Span>& spans = scanner.spans();
            m_rows.push_back(Row{y, m_spans.size(), m_spans.size() + spans.size()});
            m_spans.insert(m_spans.end(), spans.begin(), spans.end());
        }
        flush();
    }

private:
    // A row of the batch: its spans are m_spans[first .. end).
    struct Row {
        int64_t y;
        std::size_t first, end;
    };

    void dot(int64_t x, int64_t y) const {
        m_dot(m_rendition, VT_DCI_Point{static_cast<int32_t>(x), static_cast<int32_t>(y), 0});
    }

    void flush() {
        if (m_wide)
            sweep_rows();
        else
            sweep_columns();
        m_rows.clear();
        m_spans.clear();
    }

    void sweep_rows() const {
        for (const Row& row : m_rows)
            for (std::size_t k = row.first; k < row.end; ++k)
                for (int64_t x = first_on_grid(m_spans[k].x0, m_spacing); x < m_spans[k].x1; x += m_spacing)
                    dot(x, row.y);
    }

    void sweep_columns() {
        if (m_rows.empty()) return;
        int64_t left = m_spans[m_rows.front().first].x0, right = left;
        for (const Row& row : m_rows) {
            left = std::min(left, m_spans[row.first].x0);
            right = std::max(right, m_spans[row.end - 1].x1);
        }
        // Per row, the first span that may still hold the current column.
        m_cursor.clear();
        for (const Row& row : m_rows) m_cursor.push_back(row.first);
        for (int64_t x = first_on_grid(left, m_spacing); x < right; x += m_spacing) {
            for (std::size_t i = 0; i < m_rows.size(); ++i) {
                std::size_t& k = m_cursor[i];
                while (k < m_rows[i].end && m_spans[k].x1 <= x) ++k;
                if (k < m_rows[i].end && m_spans[k].x0 <= x) dot(x, m_rows[i].y);
            }
        }
    }

    Dot_Target m_dot;
    const VT_Rendition* m_rendition;
    int64_t m_spacing;
    int64_t m_step;
    bool m_wide;
    std::vector<Row> m_rows;
    std::vector<Span> m_spans;
    std::vector<std::size_t> m_cursor;
};

// The polygon's edges as one-pixel lines; each edge is first cut to the box
// so that far-off coordinates cost nothing.
void paint_outline(const Dot_Target& dot, const VT_Rendition* rendition, std::span<const VT_DCI_Point> points,
                   const Pixel_Box& box) {
    const render::Guard_Box guard{static_cast<double>(box.x0), static_cast<double>(box.y0),
                                  static_cast<double>(box.x1 - 1), static_cast<double>(box.y1 - 1)};
    const auto paint = [&](const VT_DCI_Point& p) { dot(rendition, p); };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const VT_DCI_Point& from = points[i];
        const VT_DCI_Point& to = points[(i + 1) % points.size()];
        render::Point2 a{double(from.x), double(from.y)}, b{double(to.x), double(to.y)};
        if (!render::clip_segment(a, b, guard)) continue;
        render::for_each_line_pixel(render::to_pixel(a, from.z), render::to_pixel(b, to.z), points.size() == 1,
                                    paint);
    }
}

void fill_polygon(const Dot_Target& dot, const VT_Rendition* rendition, std::span<const VT_DCI_Point> points,
                  int32_t spacing, int32_t step, bool wide, bool outline, const Pixel_Box& box) {
    const std::array<int32_t, 1> counts{static_cast<int32_t>(points.size())};
    Span_Scanner scanner(points, counts, render::Winding_Rule::even_odd);
    Polygon_Painter(dot, rendition, std::max(spacing, 1), std::max(step, 1), wide).paint(scanner, box);
    if (outline) paint_outline(dot, rendition, points, box);
}

// The bounding box of a triangle decides its sweep: along rows when it is
// wider than high.
bool is_wide(std::span<const VT_DCI_Point> triangle) {
    const auto [min_x, max_x] = std::minmax({triangle[0].x, triangle[1].x, triangle[2].x});
    const auto [min_y, max_y] = std::minmax({triangle[0].y, triangle[1].y, triangle[2].y});
    return int64_t{max_x} - min_x > int64_t{max_y} - min_y;
}

// Rows per batch of the host's own polytriangle.
constexpr int32_t standard_step = 16;

}  // namespace

void VD_Fill_2DI_Polygon(VT_Plotter_Device_Data* device, const VT_Rendition* rendition, int32_t count,
                         const VT_DCI_Point* points, int32_t spacing, int32_t step, bool wide, bool outline) {
    if (!device || !points || count <= 0) return;
    const Dot_Target dot = render::dot_action(*device);
    if (!dot) return;
    fill_polygon(dot, rendition, std::span(points, static_cast<std::size_t>(count)), spacing, step, wide, outline,
                 render::drawing_box(*device));
}

void VD_Standard_Draw_DCI_Polytriangle(VT_Plotter_Device_Data* device, const VT_Rendition* rendition,
                                       int32_t count, const VT_DCI_Point* points) {
    if (!device || !points || count < 3) return;
    const Dot_Target dot = render::dot_action(*device);
    if (!dot) return;
    const int32_t spacing = rendition && rendition->fill_code() == VT_FILL_SCREENED ? VT_FILL_SCREEN_SPACING : 1;
    const Pixel_Box box = render::drawing_box(*device);
    for (int32_t i = 0; i + 2 < count; ++i) {
        const std::span<const VT_DCI_Point> triangle(points + i, 3);
        fill_polygon(dot, rendition, triangle, spacing, standard_step, is_wide(triangle), false, box);
    }
}
