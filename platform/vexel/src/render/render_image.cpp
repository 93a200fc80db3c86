// Images and clip regions of the renderer.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "device_actions.h"
#include "image_sampler.h"
#include "vexel/render.h"
#include "vexel/standard_routines.h"

namespace {

// Integer stages never see coordinates beyond this.
constexpr double coordinate_limit = 1 << 30;

// Rounded as area boundaries are: to the nearest integer, halves upwards.
int64_t round_boundary(double v) {
    return static_cast<int64_t>(std::floor(std::clamp(v, -coordinate_limit, coordinate_limit) + 0.5));
}

// Device pixels of one band of a placed image held in memory (4 MiB).
constexpr int64_t placed_band_pixels = int64_t{1} << 20;

// Rows `top` down to `top - rows + 1` of the device pixels of box columns
// x0 .. x0 + width - 1, each the image pixel under its centre through
// `map`; pixels the image does not reach are transparent. Opaque image
// pixels get alpha 0xFF, so the band is an image with transparency.
std::vector<uint32_t> placed_band(const VT_Image_Sampler& sampler, const render::Placement_Map& map, int64_t x0,
                                  int64_t width, int64_t top, int64_t rows) {
    const bool opaque = sampler.kind() == VT_Image_Rows::opaque;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width * rows), 0u);
    for (int64_t k = 0; k < rows; ++k)
        for (int64_t j = 0; j < width; ++j) {
            int32_t column = 0, row = 0;
            if (!map.pixel(static_cast<int32_t>(x0 + j), static_cast<int32_t>(top - k), sampler.width(),
                           sampler.height(), column, row))
                continue;
            uint32_t pixel = sampler.pixels()[static_cast<std::size_t>(row) * static_cast<std::size_t>(sampler.width()) +
                                              static_cast<std::size_t>(column)];
            if (opaque) pixel |= 0xFF000000u;
            pixels[static_cast<std::size_t>(k * width + j)] = pixel;
        }
    return pixels;
}

}  // namespace

VT_Image_Placement VT_Image_Placement::to_corners(const VT_DC_Point& top_left, const VT_DC_Point& top_right,
                                                  const VT_DC_Point& bottom_left, int32_t width, int32_t height) {
    if (width < 1 || height < 1) return VT_Image_Placement{0, 0, 0, 0, 0, 0};
    return VT_Image_Placement{(double{top_right.x} - top_left.x) / width, (double{top_right.y} - top_left.y) / width,
                              (double{bottom_left.x} - top_left.x) / height,
                              (double{bottom_left.y} - top_left.y) / height, top_left.x, top_left.y};
}

bool VT_Renderer::image(const VT_Shared_Image& image, const VT_Image_Placement& placement) {
    const VT_Image_Sampler* sampler = image.sampler();
    if (!sampler) return false;
    const VT_Image_Placement& p = placement;
    const double det = p.a * p.d - p.b * p.c;
    if (!std::isfinite(p.e) || !std::isfinite(p.f) || !std::isfinite(det) || det == 0.0) return false;

    // The device pixels of the placed corners' bounding box, cut to the
    // pixels worth drawing.
    const double w = sampler->width(), h = sampler->height();
    const double xs[] = {p.e, p.a * w + p.e, p.c * h + p.e, p.a * w + p.c * h + p.e};
    const double ys[] = {p.f, p.b * w + p.f, p.d * h + p.f, p.b * w + p.d * h + p.f};
    if (!std::all_of(std::begin(xs), std::end(xs), [](double v) { return std::isfinite(v); }) ||
        !std::all_of(std::begin(ys), std::end(ys), [](double v) { return std::isfinite(v); }))
        return false;
    const render::Pixel_Box box = render::drawing_box(m_device);
    const int64_t x0 = std::max(round_boundary(*std::min_element(std::begin(xs), std::end(xs))), box.x0);
    const int64_t x1 = std::min(round_boundary(*std::max_element(std::begin(xs), std::end(xs))), box.x1);
    const int64_t y0 = std::max(round_boundary(*std::min_element(std::begin(ys), std::end(ys))), box.y0);
    const int64_t y1 = std::min(round_boundary(*std::max_element(std::begin(ys), std::end(ys))), box.y1);
    if (x1 <= x0 || y1 <= y0) return true;

    // The row source serves device pixels: its rectangle is the box, its
    // matrix the inverse of the placement.
    VT_Image_Row_Source source;
    source.source = VT_Image_Rect{static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1 - 1),
                                  static_cast<int32_t>(y1 - 1)};
    const double ia = p.d / det, ic = -p.c / det, ib = -p.b / det, id = p.a / det;
    source.matrix = {ia, ic, -(ia * p.e + ic * p.f), ib, id, -(ib * p.e + id * p.f), 0, 0, 1};
    source.foreground = {static_cast<uint8_t>(m_color >> 16), static_cast<uint8_t>(m_color >> 8),
                         static_cast<uint8_t>(m_color)};
    prepare(0.0f);
    const auto deliver = [this](const VT_DCI_Point& top_left, const VT_Shared_Image& placed) {
        if (const render::Image_Target target = render::image_action(m_device))
            target(&m_rendition, top_left, &placed);
        else if (m_device.standard_actions())
            VD_Standard_Draw_DCI_Image(&m_device, &m_rendition, &top_left, &placed);
    };

    if (sampler->pixels()) {
        // Held in memory: the placed pixels go to the device in memory too,
        // band by band from the top.
        const render::Placement_Map map(source.matrix);
        const int64_t width = x1 - x0;
        const int64_t band_rows = std::max<int64_t>(1, placed_band_pixels / width);
        for (int64_t top = y1 - 1; top >= y0; top -= band_rows) {
            const int64_t rows = std::min(band_rows, top - y0 + 1);
            const std::unique_ptr<VT_Shared_Image> band(VT_Shared_Image::from_pixels(
                static_cast<int32_t>(width), static_cast<int32_t>(rows), placed_band(*sampler, map, x0, width, top, rows),
                sampler->kind() == VT_Image_Rows::opaque ? VT_Image_Rows::transparent : sampler->kind()));
            if (!band) return false;
            deliver(VT_DCI_Point{static_cast<int32_t>(x0), static_cast<int32_t>(top), 0}, *band);
        }
        return true;
    }

    VT_Image_Strip_Server server(*sampler);
    server.attach(source);
    const VT_Shared_Image placed(static_cast<int32_t>(y1 - y0), &source);
    deliver(VT_DCI_Point{static_cast<int32_t>(x0), static_cast<int32_t>(y1 - 1), 0}, placed);
    return true;
}

bool VT_Renderer::set_clip(std::span<const VT_DC_Point> points, std::span<const int32_t> counts) {
    std::size_t total = 0;
    for (const int32_t count : counts) {
        if (count < 0) return false;
        total += static_cast<std::size_t>(count);
    }
    if (total > points.size()) return false;
    std::vector<float> triples;
    triples.reserve(3 * total);
    for (const VT_DC_Point& point : points.first(total)) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
        triples.insert(triples.end(), {point.x, point.y, point.z});
    }
    const VT_Smart_Pointer<VT_Contour_Set_Data> region(
        new VT_Contour_Set_Data(triples.data(), static_cast<int32_t>(counts.size()), counts.data()));
    if (!region) return false;
    m_rendition.set_clip_region(region);
    return true;
}

void VT_Renderer::clear_clip() { m_rendition.set_clip_region(VT_Smart_Pointer<VT_Contour_Set_Data>()); }
