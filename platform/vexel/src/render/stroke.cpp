#include "stroke.h"

#include <array>
#include <cmath>

namespace render {

namespace {

Point2 operator+(Point2 a, Point2 b) { return {a.x + b.x, a.y + b.y}; }
Point2 operator-(Point2 a, Point2 b) { return {a.x - b.x, a.y - b.y}; }
Point2 operator*(Point2 a, double s) { return {a.x * s, a.y * s}; }
double dot(Point2 a, Point2 b) { return a.x * b.x + a.y * b.y; }
double cross(Point2 a, Point2 b) { return a.x * b.y - a.y * b.x; }

Point2 unit(Point2 v) { return v * (1.0 / std::hypot(v.x, v.y)); }
// The left normal of a unit direction.
Point2 normal(Point2 d) { return {-d.y, d.x}; }

template <std::size_t N>
void send(const std::array<Point2, N>& strip, Strip_Writer& writer) {
    std::array<VT_DCI_Point, N> pixels;
    for (std::size_t i = 0; i < N; ++i) pixels[i] = to_pixel(strip[i]);
    writer.add(pixels);
}

// The corner at v between the segments of unit directions d0 (in) and d1 (out).
void join(Point2 v, Point2 d0, Point2 d1, double half_width, Strip_Writer& writer) {
    const double turn = cross(d0, d1);
    if (turn == 0.0 && dot(d0, d1) > 0.0) return;  // straight on: the rectangles meet
    // The outer side of the corner is the right one on a left turn.
    const double side = turn > 0.0 ? -1.0 : 1.0;
    const Point2 n0 = normal(d0) * side, n1 = normal(d1) * side;
    const Point2 before = v + n0 * half_width, after = v + n1 * half_width;
    const Point2 bisector = n0 + n1;
    const double length = std::hypot(bisector.x, bisector.y);
    if (length > 0.0) {
        const Point2 m = bisector * (1.0 / length);
        const double cosine = dot(m, n0);  // of half the angle between the normals
        if (cosine * miter_limit >= 1.0) {
            send(std::array{before, v, v + m * (half_width / cosine), after}, writer);
            return;
        }
    }
    send(std::array{before, v, after}, writer);
}

}  // namespace

void stroke_line(std::span<const Point2> points, bool closed, const Stroke_Style& style, Strip_Writer& writer) {
    const std::size_t n = points.size();
    if (n < 2) return;
    const std::size_t segments = closed && n > 2 ? n : n - 1;
    const double h = style.half_width;
    const auto direction = [&](std::size_t i) { return unit(points[(i + 1) % n] - points[i]); };
    for (std::size_t i = 0; i < segments; ++i) {
        const Point2 d = direction(i);
        Point2 a = points[i], b = points[(i + 1) % n];
        if (style.cap == Cap::square && segments == n - 1) {
            if (i == 0) a = a - d * h;
            if (i == segments - 1) b = b + d * h;
        }
        const Point2 offset = normal(d) * h;
        send(std::array{a - offset, a + offset, b - offset, b + offset}, writer);
        const bool has_next = i + 1 < segments || segments == n;
        if (has_next) join(points[(i + 1) % n], d, direction((i + 1) % segments), h, writer);
    }
}

}  // namespace render
