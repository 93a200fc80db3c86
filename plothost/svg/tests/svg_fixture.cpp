/*
 * Builds the drawing reader's test inputs and geometry checks. Each DrawingFiles instance writes
 * texts as numbered files in its own temporary folder and hands each path to svg::read_svg. A
 * thrown svg::ReadError, or the first "line N: ..." entry of the drawing's skipped list, becomes a
 * Fault. distance_to and vertices_and_midpoints walk the same segments through for_each_segment,
 * including the closing segment of a closed contour.
 */
#include "svg_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace svg_test {

std::filesystem::path DrawingFiles::write(std::string_view text) {
    // The counter belongs to the instance and is incremented first, so the files are drawing1.svg,
    // drawing2.svg and so on; every read gets a fresh file and earlier files stay in the folder.
    return m_folder.write("drawing" + std::to_string(++m_count) + ".svg", text);
}

svg::Drawing DrawingFiles::read(std::string_view text, double tolerance_mm) {
    return svg::read_svg(write(text), tolerance_mm);
}

std::optional<svg::ReadError> DrawingFiles::read_error(std::string_view text) {
    try {
        read(text);
    } catch (const svg::ReadError& error) {
        return error;
    }
    return std::nullopt;
}

std::optional<DrawingFiles::Fault> DrawingFiles::fault(std::string_view text) {
    try {
        const svg::Drawing drawing = read(text);
        for (const std::string& skipped : drawing.skipped)
            if (skipped.starts_with("line "))
                return Fault{false, std::stoul(skipped.substr(5)), skipped.substr(skipped.find(": ") + 2)};
    } catch (const svg::ReadError& error) {
        return Fault{true, error.line(), error.reason()};
    }
    return std::nullopt;
}

std::string mm_drawing(std::string_view body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200mm\" height=\"200mm\" viewBox=\"0 0 200 200\">\n" +
           std::string(body) + "\n</svg>\n";
}

double distance(svg::Point p, svg::Point q) { return std::hypot(p.x - q.x, p.y - q.y); }

namespace {

double distance_to_segment(svg::Point p, svg::Point a, svg::Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is where p projects onto the segment, as a fraction of its length, clamped so the nearest
    // point stays on the segment; a zero-length segment measures to a. With a=(0,0), b=(10,0) and
    // p=(15,3), t=1.5 is clamped to 1 and the distance is 3.
    const double t = length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return distance(p, {a.x + t * dx, a.y + t * dy});
}

template <class Visit>
void for_each_segment(const svg::Contour& contour, Visit visit) {
    const auto& points = contour.points;
    for (std::size_t i = 1; i < points.size(); ++i)
        visit(points[i - 1], points[i]);
    // The closing segment is added only for three or more points, so a closed two-point contour
    // does not visit its one segment twice.
    if (contour.closed && points.size() > 2)
        visit(points.back(), points.front());
}

}  // namespace

double distance_to(svg::Point p, const svg::Contour& contour) {
    // A contour with fewer than two points has no segments and gives infinity.
    double nearest = std::numeric_limits<double>::infinity();
    for_each_segment(contour,
                     [&](svg::Point a, svg::Point b) { nearest = std::min(nearest, distance_to_segment(p, a, b)); });
    return nearest;
}

std::vector<svg::Point> vertices_and_midpoints(const svg::Contour& contour) {
    // The vertices come first in contour order, then one midpoint per segment in
    // for_each_segment's order.
    std::vector<svg::Point> points(contour.points);
    for_each_segment(contour, [&](svg::Point a, svg::Point b) { points.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2}); });
    return points;
}

}  // namespace svg_test
