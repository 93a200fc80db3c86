// Paths of a PDF page as contours in drawing millimetres: MuPDF's path
// walked through the page's transform, curves flattened to a tolerance,
// every point counted against the page's budget and checked to lie within
// reach.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "mupdf_context.h"
#include "svg_drawing.h"

namespace pdf::detail {

// A page beyond the limits: what() says which.
class PageTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PointBudget {
public:
    explicit PointBudget(std::size_t points) : m_left(points) {}
    // Throws PageTooLarge when fewer than `points` are left.
    void take(std::size_t points);

private:
    std::size_t m_left;
};

// The contours of `path` under `ctm` (path space to millimetres). Contours
// of fewer than two points are dropped; a closed contour does not repeat
// its first point. Throws PageTooLarge, or MupdfError from MuPDF.
std::vector<svg::Contour> page_contours(fz_context* context, const fz_path* path, fz_matrix ctm,
                                        double tolerance_mm, PointBudget& budget);

// The points of a cubic Bezier curve after `from`, to within tolerance_mm.
void flatten_cubic(svg::Point from, svg::Point c1, svg::Point c2, svg::Point to, double tolerance_mm,
                   std::vector<svg::Point>& points);

}  // namespace pdf::detail
