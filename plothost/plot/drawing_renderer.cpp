#include "drawing_renderer.h"

#include <vector>

namespace {

uint32_t rgb_of(const svg::Color& color) { return uint32_t{color.r} << 16 | uint32_t{color.g} << 8 | color.b; }

std::vector<VT_DC_Point> device_points(const svg::Contour& contour, const PagePlacement& placement) {
    std::vector<VT_DC_Point> points;
    points.reserve(contour.points.size());
    for (const svg::Point& point : contour.points) points.push_back(placement.to_device(point.x, point.y));
    return points;
}

void fill(const svg::Shape& shape, const PagePlacement& placement, VT_Renderer& renderer) {
    std::vector<VT_DC_Point> points;
    std::vector<int32_t> counts;
    for (const svg::Contour& contour : shape.contours) {
        const std::vector<VT_DC_Point> contour_points = device_points(contour, placement);
        points.insert(points.end(), contour_points.begin(), contour_points.end());
        counts.push_back(static_cast<int32_t>(contour_points.size()));
    }
    renderer.set_color(rgb_of(*shape.fill));
    renderer.fill(points, counts,
                  shape.fill_rule == svg::FillRule::evenodd ? VT_Fill_Rule::even_odd : VT_Fill_Rule::nonzero);
}

void stroke(const svg::Shape& shape, const PagePlacement& placement, VT_Renderer& renderer) {
    renderer.set_color(rgb_of(*shape.stroke));
    const auto weight = static_cast<float>(shape.stroke_width_mm * placement.scale());
    for (const svg::Contour& contour : shape.contours)
        renderer.polyline(device_points(contour, placement), weight, contour.closed);
}

}  // namespace

void render_drawing(const svg::Drawing& drawing, const PagePlacement& placement, VT_Renderer& renderer) {
    for (const svg::Shape& shape : drawing.shapes) {
        if (shape.fill) fill(shape, placement, renderer);
        if (shape.stroke) stroke(shape, placement, renderer);
    }
}
