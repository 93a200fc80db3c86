/*
 * Maps a device point back into a gradient's own space, finds its offset along a linear or radial
 * gradient, and turns that offset into a colour interpolated between the stops. The constructor
 * builds the device-to-gradient matrix and pulls the focal point inside the outer circle once.
 * at() then applies the matrix, offset() solves for t, and color() spreads and interpolates t. The
 * shader holds a reference to the gradient, which must outlive it.
 */
#include "gradient_shader.h"

#include <algorithm>
#include <cmath>

namespace {

// a applied after b.
svg::Affine composed(const svg::Affine& a, const svg::Affine& b) {
    // Matrices are [a c e; b d f] with translation e, f, so the product maps a point through b
    // first.
    return {a.a * b.a + a.c * b.b, a.b * b.a + a.d * b.b, a.a * b.c + a.c * b.d,
            a.b * b.c + a.d * b.d, a.a * b.e + a.c * b.f + a.e, a.b * b.e + a.d * b.f + a.f};
}

svg::Affine inverted(const svg::Affine& m) {
    const double det = m.a * m.d - m.b * m.c;
    return {m.d / det, -m.b / det, -m.c / det, m.a / det, (m.c * m.f - m.d * m.e) / det, (m.b * m.e - m.a * m.f) / det};
}

}  // namespace

GradientShader::GradientShader(const svg::Gradient& gradient, const PagePlacement& placement)
    : m_gradient(gradient), m_fx(gradient.fx), m_fy(gradient.fy) {
    const auto origin = placement.to_device_exact(0, 0), right = placement.to_device_exact(1, 0),
               down = placement.to_device_exact(0, 1);
    // Mapping the origin and the two unit steps recovers the placement as a matrix, because a
    // turn, a scale and a shift are all affine.
    const svg::Affine mm_to_device{right[0] - origin[0], right[1] - origin[1], down[0] - origin[0],
                                   down[1] - origin[1],  origin[0],            origin[1]};
    m_from_device = inverted(composed(mm_to_device, gradient.to_mm));
    // A focal point outside the outer circle is moved onto it, as SVG 1.1
    // says, a hair inside so that every point has an offset.
    const double dx = m_fx - gradient.cx, dy = m_fy - gradient.cy, distance = std::hypot(dx, dy);
    // For r = 10, a focal point 12 from the centre is moved along the same direction to 9.99 from
    // it.
    const double most = gradient.r * 0.999;
    if (distance > most && distance > 0) {
        m_fx = gradient.cx + dx * most / distance;
        m_fy = gradient.cy + dy * most / distance;
    }
}

std::optional<double> GradientShader::offset(double u, double v) const {
    const svg::Gradient& g = m_gradient;
    if (g.kind == svg::Gradient::Kind::linear) {
        const double dx = g.x2 - g.x1, dy = g.y2 - g.y1, length2 = dx * dx + dy * dy;
        // A gradient of zero length gives every point offset 1.
        if (length2 == 0) return 1.0;
        // This is the projection onto x1→x2 over its squared length: with x1 = 0 and x2 = 10, a
        // point at u = 5 gives 0.5.
        return ((u - g.x1) * dx + (v - g.y1) * dy) / length2;
    }
    // The circles c(t) = f + t (c - f) of radius r(t) = fr + t (r - fr):
    // the largest t with r(t) >= 0 whose circle passes through (u, v).
    const double cdx = g.cx - m_fx, cdy = g.cy - m_fy, dr = g.r - g.fr;
    const double pdx = u - m_fx, pdy = v - m_fy;
    // Squaring |p - c(t)| = r(t) gives a t² - 2 b t + c = 0 in these terms.
    const double a = cdx * cdx + cdy * cdy - dr * dr;
    const double b = pdx * cdx + pdy * cdy + g.fr * dr;
    const double c = pdx * pdx + pdy * pdy - g.fr * g.fr;
    const auto valid = [&](double t) { return g.fr + t * dr >= 0; };
    if (std::abs(a) < 1e-12) {
        if (b == 0) return std::nullopt;
        const double t = c / (2 * b);
        return valid(t) ? std::optional(t) : std::nullopt;
    }
    const double discriminant = b * b - a * c;
    if (discriminant < 0) return std::nullopt;
    const double root = std::sqrt(discriminant);
    const double high = std::max((b + root) / a, (b - root) / a), low = std::min((b + root) / a, (b - root) / a);
    // The larger root wins, so an outer circle covers an inner one, as long as its radius is not
    // negative.
    if (valid(high)) return high;
    if (valid(low)) return low;
    return std::nullopt;
}

FlatCanvas::Color GradientShader::color(double t) const {
    switch (m_gradient.spread) {
    case svg::Gradient::Spread::pad: t = std::clamp(t, 0.0, 1.0); break;
    case svg::Gradient::Spread::repeat: t -= std::floor(t); break;
    case svg::Gradient::Spread::reflect:
        // Reflect folds t into a period of 2 and mirrors its second half: 1.3 becomes 0.7, and
        // -0.3 becomes 0.3.
        t = std::abs(t - 2 * std::floor(t / 2));
        if (t > 1) t = 2 - t;
        break;
    }
    const std::vector<svg::Gradient::Stop>& stops = m_gradient.stops;
    const auto stop_color = [](const svg::Gradient::Stop& s) {
        return FlatCanvas::Color{s.color.r / 255.0f, s.color.g / 255.0f, s.color.b / 255.0f, float(s.opacity)};
    };
    const auto after = std::ranges::find_if(stops, [&](const svg::Gradient::Stop& s) { return s.offset > t; });
    if (after == stops.begin()) return stop_color(stops.front());
    if (after == stops.end()) return stop_color(stops.back());
    const FlatCanvas::Color a = stop_color(*(after - 1)), b = stop_color(*after);
    // after is the first stop with an offset above t, and the stop before it has an offset at most
    // t, so the span is positive; stops at 0 and 1 with t = 0.25 give w = 0.25.
    const auto w = static_cast<float>((t - (after - 1)->offset) / (after->offset - (after - 1)->offset));
    return {a.r + (b.r - a.r) * w, a.g + (b.g - a.g) * w, a.b + (b.b - a.b) * w, a.a + (b.a - a.a) * w};
}

std::optional<FlatCanvas::Color> GradientShader::at(double x, double y) const {
    const svg::Point p = m_from_device.apply({x, y});
    const std::optional<double> t = offset(p.x, p.y);
    if (!t) return std::nullopt;
    return color(*t);
}
