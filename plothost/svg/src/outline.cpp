/*
 * Flattens path commands into millimetre polylines. Each command maps its points through to_mm,
 * bounds the segment count by the tolerance, and asks the shared PointBudget for the whole count
 * before adding any point. m_current stays in user units for the next command, while m_current_mm
 * holds the last point added, in millimetres, as a curve's start. end_contour turns the open point
 * list into a contour, a dot or nothing.
 */
#include "outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "bad_value.h"

namespace svg::detail {

namespace {

constexpr double two_pi = 2 * std::numbers::pi;

// |p - 2 q + r|: how far a curve's control polygon bends at q.
double bend(Point p, Point q, Point r) { return std::hypot(p.x - 2 * q.x + r.x, p.y - 2 * q.y + r.y); }

// The segments a curve needs, at least one; huge counts stay doubles so the
// budget can refuse them before anything is converted.
double segments_for(double needed) { return std::max(1.0, std::ceil(needed)); }

// The larger singular value of the 2 x 2 matrix (a c; b d).
double largest_stretch(double a, double b, double c, double d) {
    // For M = (a c; b d), sum = trace(MᵀM) and det² = det(MᵀM). The larger eigenvalue of MᵀM is
    // (sum + sqrt(sum² - 4 det²)) / 2, and its root is the stretch. The max(0, ...) absorbs
    // rounding below zero.
    const double sum = a * a + b * b + c * c + d * d;
    const double det = a * d - b * c;
    return std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
}

}  // namespace

void PointBudget::ensure(double points) const {
    // Written as a negated <= so that a NaN count is refused too.
    if (!(points <= static_cast<double>(m_left)))
        throw LimitError("more than " + std::to_string(max_points) +
                       " points after flattening the curves; the drawing is too complex or its curves too large");
}

void PointBudget::take_one() { take(1); }

void PointBudget::take(std::size_t points) {
    // Checks before subtracting, so m_left never wraps below zero.
    ensure(static_cast<double>(points));
    m_left -= points;
}

Outline::Outline(const Matrix& to_mm, double tolerance_mm, PointBudget& budget)
    : m_to_mm(to_mm), m_tolerance(tolerance_mm), m_budget(budget) {}

Point within_reach(Vec mm) {
    // A negated comparison so that NaN or infinite coordinates are rejected as well.
    if (!(std::abs(mm.x) <= max_coordinate_mm && std::abs(mm.y) <= max_coordinate_mm))
        throw BadValue("coordinate out of range (farther than " + std::to_string(static_cast<long>(max_coordinate_mm)) +
                       " mm from the drawing's origin)");
    return {mm.x, mm.y};
}

Point Outline::map(Vec user_point) const { return within_reach(m_to_mm.apply(user_point)); }

void Outline::add_mm(Point p) {
    // A point on top of the previous one adds nothing but a segment without
    // direction, which a stroke could not join.
    if (!m_points.empty() && m_points.back().x == p.x && m_points.back().y == p.y)
        return;
    m_budget.take_one();
    m_points.push_back(p);
    m_current_mm = p;
}

void Outline::add(Vec user_point) { add_mm(map(user_point)); }

void Outline::end_contour(bool closed) {
    // A closed contour that ends on its start drops that last point, since the closing segment is
    // implied.
    if (closed && m_points.size() > 1 && m_points.back().x == m_points.front().x &&
        m_points.back().y == m_points.front().y)
        m_points.pop_back();
    // One point becomes a dot only if a segment or close was drawn after the move. A bare "M 5 5"
    // leaves nothing.
    if (m_points.size() > 1)
        m_contours.push_back({std::move(m_points), closed});
    else if (m_points.size() == 1 && m_drawn)
        m_dots.push_back(m_points.front());
    m_points.clear();
    m_drawn = false;
}

void Outline::begin_segment() {
    // Drawing on after a close starts a new contour at the closed one's start.
    if (m_points.empty())
        add(m_current);
    m_drawn = true;
}

void Outline::move_to(Vec p) {
    end_contour(false);
    add(p);
    m_current = m_start = p;
}

void Outline::line_to(Vec p) {
    begin_segment();
    add(p);
    m_current = p;
}

void Outline::close() {
    // A close right after a move, as in "M 5 5 Z", marks the lone point as drawn, so it becomes a
    // dot.
    m_drawn = !m_points.empty();
    end_contour(true);
    m_current = m_start;
}

void Outline::quadratic_to(Vec control, Vec p) {
    begin_segment();
    const Point p0 = m_current_mm;
    const Point p1 = map(control);
    const Point p2 = map(p);
    // Solves bend / (4 n²) <= tolerance for n. With bend 4 mm and tolerance 0.01 mm, n = sqrt(100)
    // = 10 segments.
    const double n = segments_for(std::sqrt(bend(p0, p1, p2) / (4 * m_tolerance)));
    m_budget.ensure(n);
    const auto count = static_cast<std::size_t>(n);
    // Adds the n - 1 interior points. The end point is added exactly afterwards, so rounding in t
    // cannot move it.
    for (std::size_t i = 1; i < count; ++i) {
        const double t = static_cast<double>(i) / n;
        const double u = 1 - t;
        add_mm({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
    }
    add_mm(p2);
    m_current = p;
}

void Outline::cubic_to(Vec control1, Vec control2, Vec p) {
    begin_segment();
    const Point p0 = m_current_mm;
    const Point p1 = map(control1);
    const Point p2 = map(control2);
    const Point p3 = map(p);
    const double most = std::max(bend(p0, p1, p2), bend(p1, p2, p3));
    // Solves 0.75 · most / n² <= tolerance. With most = 3 mm and tolerance 0.01 mm, n = sqrt(225)
    // = 15 segments.
    const double n = segments_for(std::sqrt(0.75 * most / m_tolerance));
    m_budget.ensure(n);
    const auto count = static_cast<std::size_t>(n);
    for (std::size_t i = 1; i < count; ++i) {
        const double t = static_cast<double>(i) / n;
        const double u = 1 - t;
        const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        add_mm({w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y});
    }
    add_mm(p3);
    m_current = p;
}

void Outline::arc_to(double rx, double ry, double x_axis_rotation_degrees, bool large_arc, bool sweep, Vec p) {
    begin_segment();
    const Vec p0 = m_current;
    // Compared in user units before any mapping. begin_segment has already run, so a move followed
    // by such an arc still leaves a dot.
    if (p0.x == p.x && p0.y == p.y)
        return;  // an arc to its own start draws nothing
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        line_to(p);
        return;
    }
    // From the end points to the centre, as SVG's arc notes describe it.
    const double phi = x_axis_rotation_degrees * std::numbers::pi / 180.0;
    const double cos_phi = std::cos(phi), sin_phi = std::sin(phi);
    const double hx = (p0.x - p.x) / 2, hy = (p0.y - p.y) / 2;
    const double x1 = cos_phi * hx + sin_phi * hy;
    const double y1 = -sin_phi * hx + cos_phi * hy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    double root = 0;  // radii just large enough: the centre is the chord's midpoint
    // Radii too small to reach the end point are scaled by sqrt(lambda) until they just fit, and
    // root stays 0.
    if (lambda >= 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    } else {
        const double rx2 = rx * rx, ry2 = ry * ry;
        const double spread = rx2 * y1 * y1 + ry2 * x1 * x1;
        root = std::sqrt(std::max(0.0, (rx2 * ry2 - spread) / spread));
        // Of the two possible centres, the sign picks the one giving the requested large-arc and
        // sweep combination.
        if (large_arc == sweep)
            root = -root;
    }
    const double cx1 = root * rx * y1 / ry;
    const double cy1 = -root * ry * x1 / rx;
    const Vec centre{cos_phi * cx1 - sin_phi * cy1 + (p0.x + p.x) / 2,
                     sin_phi * cx1 + cos_phi * cy1 + (p0.y + p.y) / 2};
    const double start = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
    double sweep_angle = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - start;
    // The raw difference from atan2 lies in (-2π, 2π). These adjustments make its sign match the
    // sweep flag, positive for sweep and negative otherwise.
    if (sweep && sweep_angle < 0)
        sweep_angle += two_pi;
    else if (!sweep && sweep_angle > 0)
        sweep_angle -= two_pi;
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(sweep_angle))
        throw BadValue("arc out of range");

    // The ellipse is the unit circle under axes = rotation(phi) * scale(rx, ry),
    // and in millimetres under to_mm * axes.
    const Vec ax = m_to_mm.apply_linear({cos_phi * rx, sin_phi * rx});
    const Vec ay = m_to_mm.apply_linear({-sin_phi * ry, cos_phi * ry});
    const double stretch = largest_stretch(ax.x, ax.y, ay.x, ay.y);
    // Inverts s (1 - cos(step / 2)) <= tolerance using 1 - cos θ = 2 sin²(θ / 2). With s = 50 mm
    // and tolerance 0.01 mm, step = 4 asin(0.01) ≈ 0.04 rad, so a half turn needs ceil(π / 0.04) =
    // 79 segments. The min keeps asin defined when the tolerance exceeds 2s.
    const double step = 4 * std::asin(std::min(1.0, std::sqrt(m_tolerance / (2 * stretch))));
    const double n = segments_for(std::abs(sweep_angle) / step);
    m_budget.ensure(n);
    const auto count = static_cast<std::size_t>(n);
    for (std::size_t i = 1; i < count; ++i) {
        const double angle = start + sweep_angle * static_cast<double>(i) / n;
        const double cos = std::cos(angle), sin = std::sin(angle);
        // Arc points are generated in user units and go through add(), so each is mapped and
        // range-checked.
        add({centre.x + cos_phi * rx * cos - sin_phi * ry * sin, centre.y + sin_phi * rx * cos + cos_phi * ry * sin});
    }
    add(p);
    m_current = p;
}

std::vector<Contour> Outline::finish() {
    // Closes off the open subpath, leaving it open, so the last subpath is kept even without a
    // final move.
    end_contour(false);
    return std::move(m_contours);
}

}  // namespace svg::detail
