#include "drawing_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "drawing_items.h"
#include "image_row_window.h"
#include "transparency_flattener.h"
#include "plotcfg/smart_pointer.h"

namespace {

uint32_t rgb_of(const svg::Color& color) { return uint32_t{color.r} << 16 | uint32_t{color.g} << 8 | color.b; }

std::vector<VT_DC_Point> device_points(const svg::Contour& contour, const PagePlacement& placement) {
    std::vector<VT_DC_Point> points;
    points.reserve(contour.points.size());
    for (const svg::Point& point : contour.points) points.push_back(placement.to_device(point.x, point.y));
    return points;
}

// The contours one after the other, and the point count of each.
struct DeviceContours {
    std::vector<VT_DC_Point> points;
    std::vector<int32_t> counts;
};

DeviceContours device_contours(const std::vector<svg::Contour>& contours, const PagePlacement& placement) {
    DeviceContours result;
    for (const svg::Contour& contour : contours) {
        const std::vector<VT_DC_Point> points = device_points(contour, placement);
        result.points.insert(result.points.end(), points.begin(), points.end());
        result.counts.push_back(static_cast<int32_t>(points.size()));
    }
    return result;
}

void fill(const svg::Shape& shape, const PagePlacement& placement, VT_Renderer& renderer) {
    const DeviceContours area = device_contours(shape.contours, placement);
    renderer.set_color(rgb_of(*shape.fill));
    renderer.fill(area.points, area.counts,
                  shape.fill_rule == svg::FillRule::evenodd ? VT_Fill_Rule::even_odd : VT_Fill_Rule::nonzero);
}

// A stroke with an outline of its own is filled as that area when it is at
// least a pixel wide on the device; otherwise (and for a stroke without an
// outline) it is drawn as a line of its width, which keeps hairlines whole.
void stroke(const svg::Shape& shape, const PagePlacement& placement, VT_Renderer& renderer) {
    renderer.set_color(rgb_of(*shape.stroke));
    const double width_mm = shape.stroke_width_mm * placement.scale();
    if (!shape.stroke_outline.empty() && width_mm * placement.page().dpi / 25.4 >= 1) {
        const DeviceContours area = device_contours(shape.stroke_outline, placement);
        renderer.fill(area.points, area.counts, VT_Fill_Rule::nonzero);
        return;
    }
    for (const svg::Contour& contour : shape.contours)
        renderer.polyline(device_points(contour, placement), static_cast<float>(width_mm), contour.closed);
}

VT_Image_Rows rows_kind(svg::ImageData::Pixels pixels) {
    switch (pixels) {
    case svg::ImageData::Pixels::transparent: return VT_Image_Rows::transparent;
    case svg::ImageData::Pixels::bitonal: return VT_Image_Rows::bitonal;
    case svg::ImageData::Pixels::opaque: break;
    }
    return VT_Image_Rows::opaque;
}

// The host image of a drawing's image: decoded whole into memory when its
// pixels fit `in_memory_bytes`, so the device receives its pixels as pixel
// arrays (and applies its colour rules to them); a larger scan is decoded
// row by row as the device streams it. Null when memory is short or the
// image cannot be decoded (rows.error() then says why).
VT_Shared_Image* host_image(const svg::ImageData& data, ImageRowWindow& rows, std::size_t in_memory_bytes) {
    const auto width = static_cast<int32_t>(data.width), height = static_cast<int32_t>(data.height);
    if (std::size_t{4} * data.width * data.height <= in_memory_bytes) {
        std::vector<uint32_t> pixels;
        try {
            pixels.resize(std::size_t{data.width} * data.height);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        if (!rows.fill(0, height, pixels.data())) return nullptr;
        return VT_Shared_Image::from_pixels(width, height, std::move(pixels), rows_kind(data.pixels));
    }
    return VT_Shared_Image::from_rows(
        width, height,
        [&rows](int32_t first_row, int32_t count, uint32_t* pixels) { return rows.fill(first_row, count, pixels); },
        rows_kind(data.pixels));
}

// Whether the device's rows run down the image, from its top row to its
// bottom one (device y grows upwards), as they do when it is placed upright.
bool rows_run_down(const VT_Image_Placement& p) { return p.b == 0 && p.c == 0 && p.d < 0; }

// Draws the image; answers why it could not be drawn, or nothing.
std::optional<std::string> draw_image(const svg::Image& image, const PagePlacement& placement,
                                      VT_Renderer& renderer) {
    const VT_Image_Placement p = device_placement(image, placement);
    ImageRowWindow rows(image.data);
    const VT_Smart_Pointer<VT_Shared_Image> shared(
        host_image(image.data, rows, rows_run_down(p) ? in_memory_image_bytes : in_memory_turned_image_bytes));
    if (!rows.error().empty()) return rows.error();
    if (!shared) return "out of memory";
    // Bitonal data is drawn in the drawing colour: black ink.
    renderer.set_color(0);
    const double det = p.a * p.d - p.b * p.c;
    const bool drawable = std::isfinite(p.e) && std::isfinite(p.f) && std::isfinite(det) && det != 0.0;
    // A drawable placement the renderer refuses is one whose placed pixels
    // it could not hold.
    if (!renderer.image(*shared, p) && drawable) return "out of memory";
    if (!rows.error().empty()) return rows.error();
    return std::nullopt;
}

class ClipState {
public:
    ClipState(const svg::Drawing& drawing, const PagePlacement& placement, VT_Renderer& renderer)
        : m_drawing(drawing), m_placement(placement), m_renderer(renderer) {}
    ~ClipState() {
        if (m_current != unclipped) m_renderer.clear_clip();
    }
    ClipState(const ClipState&) = delete;
    ClipState& operator=(const ClipState&) = delete;

    void use(const std::optional<std::size_t>& clip) {
        if (clip.value_or(unclipped) == m_current) return;
        m_current = clip.value_or(unclipped);
        if (!clip) {
            m_renderer.clear_clip();
            return;
        }
        const DeviceContours region = device_contours(m_drawing.clips[*clip].contours, m_placement);
        // Drawing on without the region would print what it hides.
        if (!m_renderer.set_clip(region.points, region.counts)) throw std::runtime_error("out of memory");
    }

private:
    const svg::Drawing& m_drawing;
    const PagePlacement& m_placement;
    VT_Renderer& m_renderer;
    static constexpr std::size_t unclipped = SIZE_MAX;
    std::size_t m_current = unclipped;  // the region in use
};

}  // namespace

std::vector<std::string> render_drawing(const svg::Drawing& drawing, const PagePlacement& placement,
                                        VT_Renderer& renderer) {
    std::vector<std::string> problems;
    const auto report = [&](const std::string& problem) {
        if (std::ranges::find(problems, problem) == problems.end()) problems.push_back(problem);
    };
    ClipState clip(drawing, placement, renderer);
    TransparencyFlattener flattener(drawing, placement);
    const std::vector<DrawnItem>& order = flattener.order();
    if (order.empty()) renderer.clear();
    for (std::size_t i = 0; i < order.size();) {
        const DrawnItem& item = order[i];
        if (needs_composing(drawing, item)) {
            const std::size_t end = flattener.run_end(i);
            clip.use(std::nullopt);
            for (const std::string& problem : flattener.flatten(i, end, renderer)) report(problem);
            i = end;
            continue;
        }
        ++i;
        if (item.image) {
            const svg::Image& image = drawing.images[item.index];
            clip.use(image.clip);
            if (const std::optional<std::string> problem = draw_image(image, placement, renderer))
                report((image.line ? "line " + std::to_string(image.line) + ": " : "") + "image: " + *problem);
            continue;
        }
        const svg::Shape& shape = drawing.shapes[item.index];
        clip.use(shape.clip);
        if (shape.fill) fill(shape, placement, renderer);
        if (shape.stroke) stroke(shape, placement, renderer);
    }
    return problems;
}
