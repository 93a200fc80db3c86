// The area a stroke paints, as closed contours to be filled together under
// the nonzero rule: one piece per segment, per join and per cap, each turned
// counter-clockwise so that overlapping pieces add up instead of cancelling.
//
// The stroke is built in the coordinates of the contours given (the user
// space of the element that draws it) and then mapped by `to_out`, so that a
// skew or an unequal scale widens it as it widens the shape: a 10-unit line
// under scale(1, 3) comes out 30 units thick across its length.
#pragma once

#include <vector>

#include "svg_drawing.h"

namespace svg {

enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };

struct StrokeStyle {
    double width = 1;
    LineCap cap = LineCap::butt;
    LineJoin join = LineJoin::miter;
    // The longest miter, as a ratio of the miter's length to the width;
    // a sharper corner is bevelled.
    double miter_limit = 4;
};

// The stroke outline of `contours` (open ones get caps, closed ones join
// their last point to the first) and of `dots`, zero-length subpaths, which
// show only a round cap (a disc) or a square cap (a square along the x axis).
// Round parts stay within `tolerance` of the true arc, measured after
// `to_out`.
std::vector<Contour> stroke_outline(const std::vector<Contour>& contours, const std::vector<Point>& dots,
                                    const StrokeStyle& style, const Affine& to_out, double tolerance);

}  // namespace svg
