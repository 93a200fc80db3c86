/*
 * Turns a MuPDF path into contours in millimetres. page_contours hands a ContourWalk to
 * fz_walk_path, whose move, line, curve and close callbacks map each point through the page
 * transform and flatten curves with flatten_cubic. When the walk ends, contours() finishes the
 * last contour and rethrows the first failure the callbacks kept. The total point count is then
 * taken from the page's shared PointBudget, so all of a page's paths together stay under one
 * limit, and every point is checked to lie within svg::max_coordinate_mm.
 */
#include "page_outline.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pdf::detail {

namespace {

// More segments than this for one curve add nothing a plotter can show.
constexpr double kMostCurveSegments = 4096;

// Collects the contours while MuPDF walks the path. The walker's callbacks
// are called from C: they never throw, but keep the first failure.
class ContourWalk {
public:
    ContourWalk(fz_matrix ctm, double tolerance) : m_ctm(ctm), m_tolerance(tolerance) {}

    // A move ends any open contour as unclosed. The new point becomes both start and current
    // point, but it is stored only when a segment follows, so a lone move yields no contour.
    static void move_to(fz_context*, void* walk, float x, float y) {
        ContourWalk& w = self(walk);
        w.guarded([&] {
            w.finish(false);
            w.m_start = w.m_current = w.mm(x, y);
        });
    }
    static void line_to(fz_context*, void* walk, float x, float y) {
        ContourWalk& w = self(walk);
        w.guarded([&] {
            w.begin_segment();
            w.m_current = w.mm(x, y);
            w.m_points.push_back(w.m_current);
        });
    }
    static void curve_to(fz_context*, void* walk, float x1, float y1, float x2, float y2, float x3, float y3) {
        ContourWalk& w = self(walk);
        w.guarded([&] {
            w.begin_segment();
            const svg::Point to = w.mm(x3, y3);
            // flatten_cubic appends only the points after the current one, so the contour's last
            // point is not repeated.
            flatten_cubic(w.m_current, w.mm(x1, y1), w.mm(x2, y2), to, w.m_tolerance, w.m_points);
            w.m_current = to;
        });
    }
    static void close_path(fz_context*, void* walk) {
        ContourWalk& w = self(walk);
        w.guarded([&] {
            w.finish(true);
            // Returning to the start lets a segment that follows without a move begin a new
            // contour at the closed one's first point, because begin_segment starts from
            // m_current.
            w.m_current = w.m_start;
        });
    }

    // An unclosed trailing contour is kept here. Stored failures surface only after the walk, and
    // the contours are moved out, so this is called once.
    std::vector<svg::Contour> contours() {
        finish(false);
        if (m_failure) std::rethrow_exception(m_failure);
        return std::move(m_contours);
    }

private:
    static ContourWalk& self(void* walk) { return *static_cast<ContourWalk*>(walk); }

    template <class Step>
    void guarded(Step step) {
        // After the first failure every later step is skipped, so no contour is built from a
        // half-finished state. Catching everything keeps exceptions from crossing fz_walk_path's C
        // frames.
        if (m_failure) return;
        try {
            step();
        } catch (...) {
            m_failure = std::current_exception();
        }
    }

    svg::Point mm(float x, float y) const {
        const fz_point p = fz_transform_point_xy(x, y, m_ctm);
        return {p.x, p.y};
    }
    // A segment after a move or a close starts a contour at the current point.
    void begin_segment() {
        if (m_points.empty()) {
            m_start = m_current;
            m_points.push_back(m_current);
        }
    }
    // A closed contour ending on its first point drops that point. For example, move (0,0), line
    // (10,0), line (0,0), close gives [(0,0),(10,0)], closed. It is kept because it has two
    // points, and any contour of fewer is discarded.
    void finish(bool closed) {
        if (closed && m_points.size() > 1 && m_points.back().x == m_points.front().x &&
            m_points.back().y == m_points.front().y)
            m_points.pop_back();
        if (m_points.size() >= 2) m_contours.push_back({std::move(m_points), closed});
        m_points.clear();
    }

    fz_matrix m_ctm;
    double m_tolerance;
    std::vector<svg::Point> m_points;
    std::vector<svg::Contour> m_contours;
    svg::Point m_current{0, 0};
    svg::Point m_start{0, 0};  // of the current contour
    std::exception_ptr m_failure;
};

// The negated comparison also rejects NaN coordinates, which fail every ordered test.
void check_reach(const std::vector<svg::Contour>& contours) {
    for (const svg::Contour& contour : contours)
        for (const svg::Point& p : contour.points)
            if (!(std::abs(p.x) <= svg::max_coordinate_mm && std::abs(p.y) <= svg::max_coordinate_mm))
                throw PageTooLarge("a coordinate lies beyond " + std::to_string(static_cast<int>(svg::max_coordinate_mm)) +
                                   " mm of the page");
}

}  // namespace

void PointBudget::take(std::size_t points) {
    // Comparing before subtracting keeps m_left from wrapping below zero, and a refused take
    // leaves the budget unchanged.
    if (points > m_left)
        throw PageTooLarge("more than " + std::to_string(svg::max_points) + " points after flattening");
    m_left -= points;
}

void flatten_cubic(svg::Point from, svg::Point c1, svg::Point c2, svg::Point to, double tolerance_mm,
                   std::vector<svg::Point>& points) {
    // Uniform steps: the largest second difference bounds how far the
    // chords stray from the curve.
    const double dx = std::max(std::abs(from.x - 2 * c1.x + c2.x), std::abs(c1.x - 2 * c2.x + to.x));
    const double dy = std::max(std::abs(from.y - 2 * c1.y + c2.y), std::abs(c1.y - 2 * c2.y + to.y));
    // n = ceil(sqrt(0.75·|d|/tol)). For from (0,0), c1 (0,10), c2 (10,10), to (10,0) and tol 0.1:
    // dx = 10 and dy = 10, so hypot = 14.14, 0.75·14.14/0.1 = 106.1, its root is 10.3, and the
    // curve gets 11 segments.
    const double wanted = std::ceil(std::sqrt(0.75 * std::hypot(dx, dy) / tolerance_mm));
    // A straight curve (0 wanted) still gets one segment. A tolerance of zero yields infinity or
    // NaN and falls back to one segment, and very bent curves stop at kMostCurveSegments.
    const int segments = std::isfinite(wanted) ? static_cast<int>(std::clamp(wanted, 1.0, kMostCurveSegments)) : 1;
    // Starting at i = 1 leaves out `from`, and i = segments gives t = 1, which lands exactly on
    // `to`.
    for (int i = 1; i <= segments; ++i) {
        const double t = static_cast<double>(i) / segments, s = 1 - t;
        const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
        points.push_back({a * from.x + b * c1.x + c * c2.x + d * to.x, a * from.y + b * c1.y + c * c2.y + d * to.y});
    }
}

std::vector<svg::Contour> page_contours(fz_context* context, const fz_path* path, fz_matrix ctm,
                                        double tolerance_mm, PointBudget& budget) {
    ContourWalk walk(ctm, tolerance_mm);
    // Static because it holds only the callbacks. The walk's state travels through the void*
    // argument instead.
    static const fz_path_walker walker{ContourWalk::move_to, ContourWalk::line_to, ContourWalk::curve_to,
                                       ContourWalk::close_path, nullptr, nullptr, nullptr, nullptr};
    mupdf_call(context, [&] { fz_walk_path(context, path, &walker, &walk); });
    // Failures the callbacks caught are rethrown here, once fz_walk_path has returned normally.
    std::vector<svg::Contour> contours = walk.contours();
    std::size_t points = 0;
    for (const svg::Contour& contour : contours) points += contour.points.size();
    // The budget is charged before the reach check, so a path over the point limit throws
    // PageTooLarge for its count first.
    budget.take(points);
    check_reach(contours);
    return contours;
}

}  // namespace pdf::detail
