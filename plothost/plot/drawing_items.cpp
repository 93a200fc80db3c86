/*
 * Helpers for walking a drawing: drawing_order merges shapes and images into one sequence by each
 * image's before_shape, and the other functions answer questions about one DrawnItem of that
 * sequence. Geometry goes through PagePlacement's exact device transform. item_box bounds what an
 * item may touch from its corners or contour points, with BoxBuilder gathering the extremes, then
 * widens that for a stroke drawn as a line and narrows it to the clip region and the page.
 */
#include "drawing_items.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "stroker.h"

std::vector<DrawnItem> drawing_order(const svg::Drawing& drawing) {
    std::vector<DrawnItem> order;
    order.reserve(drawing.shapes.size() + drawing.images.size());
    std::size_t next_image = 0;
    // The loop runs one past the last shape, so images whose before_shape is at or beyond the
    // shape count come last. With two shapes and images before shapes 0, 1 and 5, the order is
    // image 0, shape 0, image 1, shape 1, image 2. Images are taken in their stored order.
    for (std::size_t i = 0; i <= drawing.shapes.size(); ++i) {
        for (; next_image < drawing.images.size() && drawing.images[next_image].before_shape <= i; ++next_image)
            order.push_back({true, next_image});
        if (i < drawing.shapes.size()) order.push_back({false, i});
    }
    return order;
}

const std::optional<std::size_t>& group_of(const svg::Drawing& drawing, const DrawnItem& item) {
    return item.image ? drawing.images[item.index].group : drawing.shapes[item.index].group;
}

bool needs_composing(const svg::Drawing& drawing, const DrawnItem& item) {
    if (group_of(drawing, item)) return true;
    // An image outside any group is never composed, since only a shape has fill or stroke opacity
    // and gradients.
    if (item.image) return false;
    const svg::Shape& shape = drawing.shapes[item.index];
    return (shape.fill && (shape.fill_opacity < 1 || shape.fill_gradient)) ||
           (shape.stroke && (shape.stroke_opacity < 1 || shape.stroke_gradient));
}

std::vector<DeviceContour> device_contours_exact(const std::vector<svg::Contour>& contours,
                                                 const PagePlacement& placement) {
    std::vector<DeviceContour> result;
    result.reserve(contours.size());
    for (const svg::Contour& contour : contours) {
        DeviceContour& out = result.emplace_back();
        out.reserve(contour.points.size());
        for (const svg::Point& p : contour.points) out.push_back(placement.to_device_exact(p.x, p.y));
    }
    return result;
}

std::vector<svg::Contour> stroke_area(const svg::Shape& shape, double min_width_mm) {
    // A shape's own outline is returned as it is, without the minimum width.
    if (!shape.stroke_outline.empty()) return shape.stroke_outline;
    const double width = std::max(shape.stroke_width_mm, min_width_mm);
    // The tolerance is an eighth of the width: a 0.4 mm stroke is outlined to within 0.05 mm.
    return svg::stroke_outline(shape.contours, {}, svg::StrokeStyle{width}, svg::Affine{}, width / 8);
}

VT_Image_Placement device_placement(const svg::Image& image, const PagePlacement& placement) {
    const auto at = [&](double x, double y) {
        const svg::Point mm = image.to_mm.apply({x, y});
        return placement.to_device_exact(mm.x, mm.y);
    };
    const double w = image.data.width, h = image.data.height;
    const auto origin = at(0, 0), right = at(w, 0), down = at(0, h);
    // a and b are the device step for one pixel to the right, c and d the step for one pixel down,
    // and e and f the image's top-left corner. An image 100 pixels wide mapped across 200 device
    // units gives a = 2.
    return VT_Image_Placement{(right[0] - origin[0]) / w, (right[1] - origin[1]) / w, (down[0] - origin[0]) / h,
                              (down[1] - origin[1]) / h, origin[0], origin[1]};
}

PixelBox page_box(const PagePlacement& placement) {
    const PageGeometry& page = placement.page();
    // Rows run from top_row_y - height + 1 up to top_row_y inclusive, with the top bound
    // exclusive: height 100 and top row 99 give y from 0 to 100.
    return {0, page.top_row_y - page.height + 1, page.width, page.top_row_y + 1};
}

namespace {

// The pixels around device points, one pixel of margin for rounding.
class BoxBuilder {
public:
    void add(const DevicePoint& p) {
        m_left = std::min(m_left, p[0]);
        m_right = std::max(m_right, p[0]);
        m_bottom = std::min(m_bottom, p[1]);
        m_top = std::max(m_top, p[1]);
    }
    void add(const std::vector<svg::Contour>& contours, const PagePlacement& placement) {
        for (const svg::Contour& contour : contours)
            for (const svg::Point& p : contour.points) add(placement.to_device_exact(p.x, p.y));
    }
    PixelBox box(const PixelBox& page) const {
        // With no point added the extremes are still infinite, and the box is empty.
        if (!(m_left <= m_right && m_bottom <= m_top)) return {};
        const auto clamp = [&](double v, int32_t low, int32_t high) {
            return static_cast<int32_t>(std::clamp(v, double(low), double(high)));
        };
        // One pixel is added below the floor and two above the ceiling (the bounds are exclusive):
        // points spanning x from 10.3 to 12.6 give 9 to 15. Clamping to the page keeps the casts
        // in range.
        return {clamp(std::floor(m_left) - 1, page.x0, page.x1), clamp(std::floor(m_bottom) - 1, page.y0, page.y1),
                clamp(std::ceil(m_right) + 2, page.x0, page.x1), clamp(std::ceil(m_top) + 2, page.y0, page.y1)};
    }

private:
    double m_left = std::numeric_limits<double>::infinity(), m_right = -m_left;
    double m_bottom = m_left, m_top = -m_left;
};

}  // namespace

PixelBox item_box(const svg::Drawing& drawing, const DrawnItem& item, const PagePlacement& placement,
                  const PixelBox& page) {
    BoxBuilder builder;
    std::optional<std::size_t> clip;
    int32_t margin = 0;
    if (item.image) {
        const svg::Image& image = drawing.images[item.index];
        const double w = image.data.width, h = image.data.height;
        // All four corners are needed because a rotated or sheared image's box is not set by two
        // of them.
        for (const auto& [x, y] : {std::array{0.0, 0.0}, std::array{w, 0.0}, std::array{0.0, h}, std::array{w, h}}) {
            const svg::Point mm = image.to_mm.apply({x, y});
            builder.add(placement.to_device_exact(mm.x, mm.y));
        }
        clip = image.clip;
    } else {
        const svg::Shape& shape = drawing.shapes[item.index];
        builder.add(shape.contours, placement);
        builder.add(shape.stroke_outline, placement);
        // A stroke drawn as a line reaches at most its miters beyond its
        // contours.
        if (shape.stroke && shape.stroke_outline.empty())
            margin = static_cast<int32_t>(
                std::min(shape.stroke_width_mm * placement.scale() * 2 * placement.page().dpi / 25.4 + 2, 1e8));
        clip = shape.clip;
    }
    const PixelBox wide{page.x0 - margin, page.y0 - margin, page.x1 + margin, page.y1 + margin};
    // The points are clamped to the page widened by the margin, so a contour just off the page
    // whose stroke reaches onto it keeps a box. That box then grows by the margin and is cut to
    // the page.
    PixelBox box = builder.box(wide);
    if (box.empty()) return {};
    box = intersection({box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin}, page);
    if (clip) {
        BoxBuilder region;
        region.add(drawing.clips[*clip].contours, placement);
        // The item cannot print outside its clip region, so the region's box bounds it too.
        box = intersection(box, region.box(page));
    }
    return box;
}
