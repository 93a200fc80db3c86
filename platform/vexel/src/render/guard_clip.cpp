#include "guard_clip.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace render {

VT_DCI_Point to_pixel(const Point2& point, int32_t z) {
    return VT_DCI_Point{static_cast<int32_t>(std::floor(point.x + 0.5)), static_cast<int32_t>(std::floor(point.y + 0.5)),
                        z};
}

namespace {

// Where the line through a and b meets side k of the box (0 left, 1 right,
// 2 bottom, 3 top). The coordinate along the side is reached from the end
// nearer to the side, so that a far end (1e30) does not swamp a cut near the
// page, and kept on the box.
Point2 on_side(const Point2& a, const Point2& b, int k, const Guard_Box& box) {
    if (k < 2) {
        const double x = k == 0 ? box.x0 : box.x1;
        const Point2& base = std::abs(a.x - x) <= std::abs(b.x - x) ? a : b;
        const double y = base.y + (x - base.x) * ((b.y - a.y) / (b.x - a.x));
        return Point2{x, std::clamp(y, box.y0, box.y1)};
    }
    const double y = k == 2 ? box.y0 : box.y1;
    const Point2& base = std::abs(a.y - y) <= std::abs(b.y - y) ? a : b;
    const double x = base.x + (y - base.y) * ((b.x - a.x) / (b.y - a.y));
    return Point2{std::clamp(x, box.x0, box.x1), y};
}

}  // namespace

bool clip_segment(Point2& a, Point2& b, const Guard_Box& box) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0.0, t1 = 1.0;
    int enter = -1, leave = -1;  // the sides that cut the start and the end
    // For each side: p t <= q keeps the point inside.
    const std::array<std::array<double, 2>, 4> sides{{
        {-dx, a.x - box.x0}, {dx, box.x1 - a.x}, {-dy, a.y - box.y0}, {dy, box.y1 - a.y}}};
    for (int k = 0; k < 4; ++k) {
        const auto [p, q] = sides[static_cast<std::size_t>(k)];
        if (p == 0.0) {
            if (q < 0.0) return false;
            continue;
        }
        const double t = q / p;
        if (p < 0.0) {
            if (t > t1) return false;
            if (t > t0) {
                t0 = t;
                enter = k;
            }
        } else {
            if (t < t0) return false;
            if (t < t1) {
                t1 = t;
                leave = k;
            }
        }
    }
    const Point2 start = enter >= 0 ? on_side(a, b, enter, box) : a;
    if (leave >= 0) b = on_side(a, b, leave, box);
    a = start;
    return true;
}

namespace {

// One side of the box: which points are inside and where an edge meets it.
struct Side {
    bool vertical;  // a side x = value, else y = value
    double value;
    bool keep_greater;

    bool inside(const Point2& p) const {
        const double c = vertical ? p.x : p.y;
        return keep_greater ? c >= value : c <= value;
    }
    // Where the edge from the inside point to the outside one meets the
    // side, reached from the inside point: a far outside end does not swamp
    // the cut's coordinates.
    Point2 cut(const Point2& in, const Point2& out) const {
        if (vertical) {
            const double t = (value - in.x) / (out.x - in.x);
            return Point2{value, in.y + t * (out.y - in.y)};
        }
        const double t = (value - in.y) / (out.y - in.y);
        return Point2{in.x + t * (out.x - in.x), value};
    }
};

}  // namespace

void clip_contour(const std::vector<Point2>& contour, const Guard_Box& box, std::vector<Point2>& out) {
    const std::array<Side, 4> sides{{{true, box.x0, true}, {true, box.x1, false}, {false, box.y0, true},
                                     {false, box.y1, false}}};
    std::vector<Point2> in = contour;
    for (const Side& side : sides) {
        out.clear();
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Point2& current = in[i];
            const Point2& previous = in[(i + in.size() - 1) % in.size()];
            const bool current_inside = side.inside(current);
            if (current_inside != side.inside(previous))
                out.push_back(current_inside ? side.cut(current, previous) : side.cut(previous, current));
            if (current_inside) out.push_back(current);
        }
        in.swap(out);
    }
    out.swap(in);
}

}  // namespace render
