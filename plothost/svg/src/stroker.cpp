#include "stroker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace svg {

namespace {

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, double s) { return {a.x * s, a.y * s}; }
double scalar(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
Point unit(Point v) { return v * (1.0 / std::hypot(v.x, v.y)); }
// The left normal of a direction.
Point normal(Point d) { return {-d.y, d.x}; }

// The larger singular value of the linear part of `m`: how far it stretches
// a length at most.
double largest_stretch(const Affine& m) {
    const double sum = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    const double det = m.a * m.d - m.b * m.c;
    return std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
}

class OutlineBuilder {
public:
    OutlineBuilder(const StrokeStyle& style, const Affine& to_out, double tolerance)
        : m_half(style.width / 2), m_style(style), m_to_out(to_out) {
        // The sides of a regular polygon inscribed in the stroke's circle
        // that keep it within the tolerance once mapped.
        const double user_tolerance = tolerance / largest_stretch(to_out);
        const double step = user_tolerance < m_half ? 2 * std::acos(1 - user_tolerance / m_half) : std::numbers::pi / 4;
        m_circle_sides = static_cast<int>(std::clamp(std::ceil(2 * std::numbers::pi / step), 8.0, 4096.0));
    }

    void line(const Contour& contour) {
        const std::vector<Point>& p = contour.points;
        const std::size_t n = p.size();
        const bool ring = contour.closed && n > 2;
        const std::size_t segments = ring || (contour.closed && n == 2) ? n : n - 1;
        const auto direction = [&](std::size_t i) { return unit(p[(i + 1) % n] - p[i]); };
        for (std::size_t i = 0; i < segments; ++i) {
            const Point a = p[i], b = p[(i + 1) % n], offset = normal(direction(i)) * m_half;
            piece({a + offset, b + offset, b - offset, a - offset});
            if (i + 1 < segments || contour.closed)
                join(p[(i + 1) % n], direction(i), direction((i + 1) % segments));
        }
        if (contour.closed)
            return;
        cap(p.front(), direction(0) * -1);
        cap(p.back(), direction(segments - 1));
    }

    // A zero-length subpath: its caps, facing along the x axis.
    void dot(Point p) {
        if (m_style.cap == LineCap::round)
            disc(p);
        else if (m_style.cap == LineCap::square)
            piece({p + Point{-m_half, -m_half}, p + Point{m_half, -m_half}, p + Point{m_half, m_half},
                   p + Point{-m_half, m_half}});
    }

    std::vector<Contour> finish() { return std::move(m_contours); }

private:
    // The end of an open line at p, the line leaving it along `outward`.
    void cap(Point p, Point outward) {
        if (m_style.cap == LineCap::round) {
            disc(p);
        } else if (m_style.cap == LineCap::square) {
            const Point offset = normal(outward) * m_half, ahead = outward * m_half;
            piece({p + offset, p + offset + ahead, p - offset + ahead, p - offset});
        }
    }

    // The corner at v between the segments of unit directions d0 (in) and d1 (out).
    void join(Point v, Point d0, Point d1) {
        const double turn = cross(d0, d1);
        if (turn == 0.0 && scalar(d0, d1) > 0.0)
            return;  // straight on: the segments meet
        if (m_style.join == LineJoin::round) {
            disc(v);
            return;
        }
        // The outer side of the corner is the right one on a left turn.
        const double side = turn > 0.0 ? -1.0 : 1.0;
        const Point n0 = normal(d0) * side, n1 = normal(d1) * side;
        const Point before = v + n0 * m_half, after = v + n1 * m_half;
        const Point bisector = n0 + n1;
        const double length = std::hypot(bisector.x, bisector.y);
        if (m_style.join == LineJoin::miter && length > 0.0) {
            const Point m = bisector * (1.0 / length);
            const double cosine = scalar(m, n0);  // of half the angle between the normals
            if (cosine * m_style.miter_limit >= 1.0) {
                piece({before, m * (m_half / cosine) + v, after, v});
                return;
            }
        }
        piece({before, after, v});
    }

    void disc(Point centre) {
        std::vector<Point> points;
        for (int i = 0; i < m_circle_sides; ++i) {
            const double angle = 2 * std::numbers::pi * i / m_circle_sides;
            points.push_back(centre + Point{std::cos(angle), std::sin(angle)} * m_half);
        }
        piece(std::move(points));
    }

    // One piece, turned counter-clockwise in user space and mapped out.
    void piece(std::vector<Point> points) {
        double area = 0;
        for (std::size_t i = 0; i < points.size(); ++i)
            area += cross(points[i], points[(i + 1) % points.size()]);
        if (area == 0)
            return;
        if (area < 0)
            std::ranges::reverse(points);
        for (Point& point : points)
            point = m_to_out.apply(point);
        m_contours.push_back({std::move(points), true});
    }

    double m_half;
    StrokeStyle m_style;
    Affine m_to_out;
    int m_circle_sides;
    std::vector<Contour> m_contours;
};

}  // namespace

std::vector<Contour> stroke_outline(const std::vector<Contour>& contours, const std::vector<Point>& dots,
                                    const StrokeStyle& style, const Affine& to_out, double tolerance) {
    if (!(style.width > 0))
        return {};
    OutlineBuilder builder(style, to_out, tolerance);
    for (const Contour& contour : contours)
        if (contour.points.size() >= 2)
            builder.line(contour);
    for (const Point& dot : dots)
        builder.dot(dot);
    return builder.finish();
}

}  // namespace svg
