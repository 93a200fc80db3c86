/*
 * Turns closed device contours into per-pixel coverage by a scanline pass, then blends colours,
 * shades, image pixels and whole layers over a box of premultiplied pixels by source-over.
 * Coverage is indexed by the box of the canvas that made it, so it must be painted on that canvas
 * or on one of the same box, as compose() also needs.
 */
#include "flat_canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// A corner rounded as the host's renderer rounds it: to the nearest pixel,
// halves upwards.
double rounded(double v) { return std::floor(v + 0.5); }

struct Crossing {
    double x;
    int winding;
};

}  // namespace

PixelBox intersection(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

PixelBox united(const PixelBox& a, const PixelBox& b) {
    // An empty box is skipped, so a zero box does not stretch the union back to column and row 0.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

FlatCanvas::FlatCanvas(const PixelBox& box)
    : m_box(box), m_pixels(static_cast<std::size_t>(box.width()) * static_cast<std::size_t>(box.height())) {}

Coverage FlatCanvas::coverage(const std::vector<DeviceContour>& contours, svg::FillRule rule) const {
    struct Edge {
        double x0, y0, x1, y1;
        int winding;
    };
    std::vector<Edge> edges;
    for (const DeviceContour& contour : contours)
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const DevicePoint& a = contour[i];
            const DevicePoint& b = contour[(i + 1) % contour.size()];
            // Rounding y lets each scanline, at a whole y, meet the edges where the renderer's
            // rounded edges lie; an edge that rounding leaves flat crosses no scanline and is
            // dropped.
            const double ay = rounded(a[1]), by = rounded(b[1]);
            if (ay == by) continue;
            if (ay < by)
                edges.push_back({rounded(a[0]), ay, rounded(b[0]), by, 1});
            else
                edges.push_back({rounded(b[0]), by, rounded(a[0]), ay, -1});
        }
    Coverage covered(m_pixels.size(), 0);
    std::vector<Crossing> crossings;
    for (int32_t row = 0; row < m_box.height(); ++row) {
        const double y = m_box.y0 + row;
        crossings.clear();
        // The half-open span [y0, y1) counts a vertex shared by two edges only once.
        for (const Edge& e : edges)
            if (y >= e.y0 && y < e.y1)
                crossings.push_back({e.x0 + (y - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.winding});
        std::ranges::sort(crossings, {}, &Crossing::x);
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].winding;
            // Nonzero tests the winding summed through crossing i; even-odd takes every other gap,
            // between crossings 0 and 1, then 2 and 3.
            const bool inside = rule == svg::FillRule::nonzero ? winding != 0 : (i % 2 == 0);
            if (!inside) continue;
            // Columns whose centres lie in [left, right).
            const double left = std::max(std::ceil(crossings[i].x) - m_box.x0, 0.0);
            const double right = std::min(std::ceil(crossings[i + 1].x) - m_box.x0, double(m_box.width()));
            for (auto column = static_cast<int32_t>(left); column < static_cast<int32_t>(right); ++column)
                covered[index(column, row)] = 1;
        }
    }
    return covered;
}

void FlatCanvas::paint(const Coverage& covered, const svg::Color& color, double alpha) {
    const auto a = static_cast<float>(alpha);
    // With the colour premultiplied, the blend is source + below * (1 - a), so alpha 0.5 halves
    // both the new colour and what lies beneath.
    const Pixel source{color.r / 255.0f * a, color.g / 255.0f * a, color.b / 255.0f * a, a};
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        if (!covered[i]) continue;
        Pixel& p = m_pixels[i];
        p = {source.r + p.r * (1 - a), source.g + p.g * (1 - a), source.b + p.b * (1 - a), a + p.a * (1 - a)};
    }
}

void FlatCanvas::paint(const Coverage& covered, const Shade& shade, double alpha) {
    for (int32_t row = 0; row < m_box.height(); ++row)
        for (int32_t column = 0; column < m_box.width(); ++column) {
            if (!covered[index(column, row)]) continue;
            const std::optional<Color> c = shade(m_box.x0 + column, m_box.y0 + row);
            if (!c) continue;
            // The shade's colour is not premultiplied, so each channel takes its own alpha times
            // `alpha` before the blend.
            const float a = c->a * static_cast<float>(alpha);
            Pixel& p = m_pixels[index(column, row)];
            p = {c->r * a + p.r * (1 - a), c->g * a + p.g * (1 - a), c->b * a + p.b * (1 - a), a + p.a * (1 - a)};
        }
}

void FlatCanvas::paint_pixel(int32_t column, int32_t row, std::uint32_t argb, double alpha) {
    // Only a zero alpha byte skips the pixel; any other is drawn opaque, weighted by `alpha`
    // alone.
    if (!(argb >> 24)) return;
    const auto a = static_cast<float>(alpha);
    Pixel& p = m_pixels[index(column, row)];
    const auto channel = [&](int shift, float below) { return float((argb >> shift) & 0xFF) / 255.0f * a + below * (1 - a); };
    p = {channel(16, p.r), channel(8, p.g), channel(0, p.b), a + p.a * (1 - a)};
}

void FlatCanvas::compose(const FlatCanvas& layer, double opacity) {
    const auto o = static_cast<float>(opacity);
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        const Pixel& s = layer.m_pixels[i];
        Pixel& p = m_pixels[i];
        // The layer is already premultiplied, so only opacity scales it, and what lies beneath
        // keeps the share the layer's alpha leaves.
        const float keep = 1 - s.a * o;
        p = {s.r * o + p.r * keep, s.g * o + p.g * keep, s.b * o + p.b * keep, s.a * o + p.a * keep};
    }
}

void FlatCanvas::fill_paper() { std::ranges::fill(m_pixels, Pixel{1, 1, 1, 1}); }
