// Builds the contours of one shape in millimetres from drawing commands in
// the element's user units: lines, Bézier curves and elliptical arcs,
// flattened to polylines within a tolerance.
//
// Curves are flattened after the transform (an affine map takes a Bézier
// curve to the Bézier curve of the mapped control points, and an ellipse to
// an ellipse), so the tolerance holds in millimetres whatever the scale.
// Bounds used, for n segments of equal parameter steps:
// - quadratic: distance <= |P0 - 2 P1 + P2| / (4 n^2);
// - cubic: distance <= 3/4 max(|P0 - 2 P1 + P2|, |P1 - 2 P2 + P3|) / n^2;
// - elliptical arc, the image of a unit circle under the linear map L:
//   distance <= s (1 - cos(step / 2)), s the larger singular value of L.
#pragma once

#include <cstddef>
#include <vector>

#include "svg_drawing.h"
#include "transform.h"

namespace svg::detail {

// A point in millimetres; throws BadValue when it lies farther than
// max_coordinate_mm from the drawing's origin along either axis.
Point within_reach(Vec mm);

// Points left for the whole drawing: every point added is taken from it, and
// a curve makes sure of all its points before it adds the first, so a huge
// count is refused before any memory is spent on it.
class PointBudget {
public:
    explicit PointBudget(std::size_t points) : m_left(points) {}
    // Throws BadValue when fewer than `points` are left.
    void ensure(double points) const;
    void take_one();
    // Throws BadValue when fewer than `points` are left.
    void take(std::size_t points);

private:
    std::size_t m_left;
};

class Outline {
public:
    // `to_mm` maps the element's user units to drawing millimetres.
    Outline(const Matrix& to_mm, double tolerance_mm, PointBudget& budget);

    void move_to(Vec p);
    void line_to(Vec p);
    void quadratic_to(Vec control, Vec p);
    void cubic_to(Vec control1, Vec control2, Vec p);
    // The SVG elliptical arc from the current point to p (radii corrected as
    // SVG says when they are too small; a zero radius makes it a line).
    void arc_to(double rx, double ry, double x_axis_rotation_degrees, bool large_arc, bool sweep, Vec p);
    // Closes the current subpath; the current point returns to its start.
    void close();

    // The current point in user units.
    Vec current() const { return m_current; }

    // The contours built, each of at least two points.
    std::vector<Contour> finish();
    // The zero-length subpaths (a move followed by segments or a close that
    // go nowhere), in millimetres: a stroke shows them by its caps only.
    const std::vector<Point>& dots() const { return m_dots; }

private:
    // The user point in millimetres; throws BadValue when it is out of range.
    Point map(Vec user_point) const;
    void add(Vec user_point);
    void add_mm(Point p);
    void begin_segment();
    void end_contour(bool closed);

    Matrix m_to_mm;
    double m_tolerance;
    PointBudget& m_budget;
    Vec m_current{0, 0};
    Vec m_start{0, 0};
    Point m_current_mm{0, 0};
    std::vector<Point> m_points;  // of the open contour
    std::vector<Contour> m_contours;
    std::vector<Point> m_dots;
    bool m_drawn = false;  // whether the open subpath has a segment or a close
};

}  // namespace svg::detail
