// Dashed strokes of a PDF page: contours cut into the dashes of the page's
// dash array.
#pragma once

#include <vector>

#include "svg_drawing.h"

namespace pdf::detail {

// The dashes of `contours` (a closed contour runs on through its closing
// segment) for `pattern` (lengths of dash, gap, dash, ... in the contours' units; an odd
// count is taken twice, as PDF says), starting `phase` into it. Each
// contour starts the pattern anew. A pattern of no length answers the
// contours as they are.
std::vector<svg::Contour> dashed(const std::vector<svg::Contour>& contours, std::vector<double> pattern,
                                 double phase);

}  // namespace pdf::detail
