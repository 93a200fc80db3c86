// Dashed strokes: a stroke's contours cut into the dashes of a dash pattern.
#pragma once

#include <vector>

#include "outline.h"
#include "svg_drawing.h"

namespace svg::detail {

// The dashes of `contours` (a closed contour runs on through its closing
// segment) for `pattern`, lengths of dash, gap, dash, gap ... in mm (an even
// count, total length above 0), starting `offset_mm` into the pattern. Each
// contour starts the pattern anew, as SVG says. Each dash takes its points
// from `budget`.
std::vector<Contour> dashed(const std::vector<Contour>& contours, const std::vector<double>& pattern,
                            double offset_mm, PointBudget& budget);

}  // namespace svg::detail
