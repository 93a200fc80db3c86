/*
 * Draws dots, polylines and filled areas on a device. Each method rejects non-finite input, cuts
 * the floating-point geometry to a guard box derived from the device's drawing box, rounds it to
 * pixels and hands it to the matching device action. Lines thinner than a pixel go out pixel by
 * pixel; wider ones are stroked into triangle strips. Fills are scanned into spans row by row,
 * merged into rectangles and written as strips. prepare runs before drawing so the rendition
 * carries the mapped colour and line weight.
 */
#include "vexel/render.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "device_actions.h"
#include "guard_clip.h"
#include "pixel_line.h"
#include "rect_merger.h"
#include "span_scanner.h"
#include "stroke.h"
#include "strip_writer.h"

namespace {

using render::Guard_Box;
using render::Pixel_Box;
using render::Point2;

constexpr double mm_per_inch = 25.4;
// Integer stages never see coordinates beyond this.
constexpr double coordinate_limit = 1 << 30;

bool all_finite(std::span<const VT_DC_Point> points) {
    return std::all_of(points.begin(), points.end(),
                       [](const VT_DC_Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// The drawing box in floating point, grown by `extra` pixels.
Guard_Box guard_box(const Pixel_Box& box, double extra) {
    // Clamping keeps the box inside the integer-safe range even when extra is large.
    const auto limit = [](double v) { return std::clamp(v, -coordinate_limit, coordinate_limit); };
    // x1 and y1 are exclusive, so the last pixel is x1 - 1: x0 = 0, x1 = 100 and extra 0 give 0 to
    // 99.
    return Guard_Box{limit(double(box.x0) - extra), limit(double(box.y0) - extra), limit(double(box.x1 - 1) + extra),
                     limit(double(box.y1 - 1) + extra)};
}

bool inside(const Point2& p, const Guard_Box& box) {
    return p.x >= box.x0 && p.x <= box.x1 && p.y >= box.y0 && p.y <= box.y1;
}

// The points of a line without repeats; a closed line without a last point
// equal to its first.
std::vector<Point2> line_points(std::span<const VT_DC_Point> points, bool closed) {
    std::vector<Point2> out;
    for (const VT_DC_Point& p : points) {
        const Point2 q{p.x, p.y};
        // Dropping exact repeats avoids zero-length segments.
        if (out.empty() || q.x != out.back().x || q.y != out.back().y) out.push_back(q);
    }
    // A closed line of a single point keeps that point.
    if (closed && out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y) out.pop_back();
    return out;
}

// Calls draw(piece, closed) for the parts of the line inside the guard box:
// the whole line when it lies inside, else the open pieces left by cutting
// each segment to the box.
template <class Draw>
void for_each_piece(const std::vector<Point2>& points, bool closed, const Guard_Box& guard, Draw&& draw) {
    // A line that lies wholly inside keeps its closed form and is drawn uncut.
    if (std::all_of(points.begin(), points.end(), [&](const Point2& p) { return inside(p, guard); })) {
        draw(std::span<const Point2>(points), closed);
        return;
    }
    const std::size_t n = points.size();
    // A closed line of two points is a single segment, so it is not drawn twice.
    const std::size_t segments = closed && n > 2 ? n : n - 1;
    std::vector<Point2> piece;
    const auto end_piece = [&] {
        if (!piece.empty()) draw(std::span<const Point2>(piece), false);
        piece.clear();
    };
    for (std::size_t i = 0; i < segments; ++i) {
        Point2 a = points[i], b = points[(i + 1) % n];
        const Point2 original_b = b;
        if (!render::clip_segment(a, b, guard)) {
            end_piece();
            continue;
        }
        // A cut segment that starts where the piece ended extends the piece; any other start
        // begins a new piece.
        if (piece.empty() || a.x != piece.back().x || a.y != piece.back().y) {
            end_piece();
            piece.push_back(a);
        }
        piece.push_back(b);
        // A segment cut short at its end leaves the box there, so the piece ends.
        if (b.x != original_b.x || b.y != original_b.y) end_piece();
    }
    end_piece();
}

// A one-pixel line: each segment without its end pixel, which the next
// segment starts with; an open line's last pixel once at the end.
void thin_line(const render::Dot_Target& dot, const VT_Rendition* rendition, std::span<const Point2> points,
               bool closed) {
    const auto paint = [&](const VT_DCI_Point& p) { dot(rendition, p); };
    const std::size_t n = points.size();
    // Two points cannot form a ring; they are drawn as an open segment, end pixel included.
    const bool ring = closed && n > 2;
    const std::size_t segments = ring ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i)
        render::for_each_line_pixel(render::to_pixel(points[i]), render::to_pixel(points[(i + 1) % n]), false,
                                    paint);
    if (!ring) paint(render::to_pixel(points.back()));
}

}  // namespace

VT_Renderer::VT_Renderer(VT_Plotter_Device_Data& device, float dpi)
    : m_device(device), m_dpi(std::isfinite(dpi) && dpi > 0 ? dpi : 0.0f) {}

void VT_Renderer::prepare(float line_weight) {
    const VT_Rendition::Color color = m_colors.map(m_device.working_renderer_options(), m_color);
    m_rendition.set_color(color.rgb, color.index);
    m_rendition.set_line_weight(line_weight);
}

void VT_Renderer::clear() {
    void* owner = nullptr;
    if (const VT_Clear_Action clear = render::clear_action(m_device, &owner)) clear(owner);
}

bool VT_Renderer::dot(const VT_DC_Point& point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    const Pixel_Box box = render::drawing_box(m_device);
    const Point2 p{point.x, point.y};
    // A dot outside the drawing box draws nothing but still succeeds.
    if (!inside(p, guard_box(box, 0))) return true;
    const render::Dot_Target paint = render::dot_action(m_device);
    if (!paint) return true;
    prepare(0.0f);
    paint(&m_rendition, render::to_pixel(p));
    return true;
}

bool VT_Renderer::polyline(std::span<const VT_DC_Point> points, float weight_mm, bool closed, VT_Line_Cap cap) {
    if (!all_finite(points) || std::isnan(weight_mm)) return false;
    const std::vector<Point2> line = line_points(points, closed);
    if (line.empty()) return true;
    // 0.5 mm at 300 dpi gives 0.5 * 300 / 25.4, about 5.9 pixels.
    const double width = weight_mm > 0.0f ? double(weight_mm) * m_dpi / mm_per_inch : 0.0;
    const Pixel_Box box = render::drawing_box(m_device);
    prepare(weight_mm);

    // Widths below one pixel go dot by dot with Bresenham lines.
    if (width < 1.0) {
        const render::Dot_Target paint = render::dot_action(m_device);
        if (!paint) return true;
        for_each_piece(line, closed, guard_box(box, 0), [&](std::span<const Point2> piece, bool ring) {
            thin_line(paint, &m_rendition, piece, ring);
        });
        return true;
    }

    render::Strip_Writer writer(render::polytriangle_action(m_device), &m_rendition);
    const render::Stroke_Style style{width / 2, cap == VT_Line_Cap::square ? render::Cap::square : render::Cap::butt};
    // The guard leaves room for the stroke and its miters beyond the window.
    const double reach = width * render::miter_limit + 2;
    for_each_piece(line, closed, guard_box(box, reach), [&](std::span<const Point2> piece, bool ring) {
        render::stroke_line(piece, ring, style, writer);
    });
    writer.finish();
    return true;
}

bool VT_Renderer::fill(std::span<const VT_DC_Point> points, std::span<const int32_t> counts, VT_Fill_Rule rule) {
    if (!all_finite(points)) return false;
    std::size_t total = 0;
    for (const int32_t count : counts) {
        // A single negative count fails the whole fill.
        if (count < 0) return false;
        total += static_cast<std::size_t>(count);
    }
    // The counts may not use more points than were given.
    if (total > points.size()) return false;

    const Pixel_Box box = render::drawing_box(m_device);
    const Guard_Box guard = guard_box(box, 0);
    std::vector<VT_DCI_Point> pixels;
    std::vector<int32_t> pixel_counts;
    std::vector<Point2> contour, cut;
    std::size_t first = 0;
    for (const int32_t count : counts) {
        contour.clear();
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
            contour.push_back(Point2{points[first + i].x, points[first + i].y});
        first += static_cast<std::size_t>(count);
        // Contours wholly inside skip clipping; the swapped-out vector is cleared at the start of
        // the next pass.
        if (std::all_of(contour.begin(), contour.end(), [&](const Point2& p) { return inside(p, guard); }))
            cut.swap(contour);
        else
            render::clip_contour(contour, guard, cut);
        for (const Point2& p : cut) pixels.push_back(render::to_pixel(p));
        pixel_counts.push_back(static_cast<int32_t>(cut.size()));
    }

    const render::Polytriangle_Target target = render::polytriangle_action(m_device);
    // Without a polytriangle action nothing is drawn, and the fill still succeeds.
    if (!target) return true;
    prepare(0.0f);
    render::Span_Scanner scanner(
        pixels, pixel_counts,
        rule == VT_Fill_Rule::nonzero ? render::Winding_Rule::nonzero : render::Winding_Rule::even_odd);
    render::Strip_Writer writer(target, &m_rendition);
    render::Rect_Merger merger(writer);
    scanner.start(box);
    while (scanner.next_row()) merger.row(scanner.row(), scanner.spans());
    merger.finish();
    writer.finish();
    return true;
}
