// A software raster of part of the page, in device pixels, on which the
// host composes what a device without alpha cannot: shapes and images at an
// opacity over what lies beneath them. Pixels are premultiplied RGBA in
// floating point; a pixel is covered by an area when its centre lies inside
// it, with the corners rounded to pixels as the host's renderer rounds them,
// so the composed pixels line up with the vectors the device draws.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "svg_drawing.h"

// Device pixels: columns x0 .. x1 - 1, rows y0 .. y1 - 1 (device y grows
// upwards).
struct PixelBox {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int32_t width() const { return x1 - x0; }
    int32_t height() const { return y1 - y0; }
};

PixelBox intersection(const PixelBox& a, const PixelBox& b);
PixelBox united(const PixelBox& a, const PixelBox& b);

using DevicePoint = std::array<double, 2>;
using DeviceContour = std::vector<DevicePoint>;  // closed

// The pixels of a box an area covers, one byte each (1 covered), row after
// row from the box's bottom row.
using Coverage = std::vector<std::uint8_t>;

class FlatCanvas {
public:
    struct Pixel {
        float r = 0, g = 0, b = 0, a = 0;  // premultiplied, 0..1
    };
    // A colour with its alpha, not premultiplied, 0..1.
    struct Color {
        float r = 0, g = 0, b = 0, a = 1;
    };
    // The colour at a device point; none where nothing is painted.
    using Shade = std::function<std::optional<Color>(double x, double y)>;

    // A canvas of transparent pixels.
    explicit FlatCanvas(const PixelBox& box);

    const PixelBox& box() const { return m_box; }

    // The pixels whose centres lie inside the closed contours by the rule.
    Coverage coverage(const std::vector<DeviceContour>& contours, svg::FillRule rule) const;

    // Lays `color` at `alpha` over the covered pixels.
    void paint(const Coverage& covered, const svg::Color& color, double alpha);
    // Lays the colour `shade` gives at each covered pixel's centre, its alpha
    // times `alpha`, over the pixel.
    void paint(const Coverage& covered, const Shade& shade, double alpha);
    // Lays a pixel of colour (0xAARRGGBB, alpha 0 transparent, any other
    // opaque) at `alpha` over one pixel given by column and row in the box.
    void paint_pixel(int32_t column, int32_t row, std::uint32_t argb, double alpha);
    // Lays `layer` (a canvas of the same box) at `opacity` over this one.
    void compose(const FlatCanvas& layer, double opacity);
    // Fills every pixel with opaque white: the paper.
    void fill_paper();

    const Pixel& at(int32_t column, int32_t row) const { return m_pixels[index(column, row)]; }

private:
    std::size_t index(int32_t column, int32_t row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_box.width()) +
               static_cast<std::size_t>(column);
    }

    PixelBox m_box;
    std::vector<Pixel> m_pixels;
};
