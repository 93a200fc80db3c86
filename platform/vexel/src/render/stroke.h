// The outline of a thick line as triangle strips: one rectangle per segment,
// the corners between segments filled by miter joins (bevel joins where the
// miter would reach further than miter_limit half widths), and the ends cut
// square at the end points (butt) or extended by half the width (square).
#pragma once

#include <span>

#include "guard_clip.h"
#include "strip_writer.h"

namespace render {

enum class Cap { butt, square };

constexpr double miter_limit = 4.0;

struct Stroke_Style {
    double half_width = 0;
    Cap cap = Cap::butt;
};

// Sends the outline of the line through `points` (no two consecutive points
// equal) to the writer; a closed line also joins its last segment to the
// first and has no ends.
void stroke_line(std::span<const Point2> points, bool closed, const Stroke_Style& style, Strip_Writer& writer);

}  // namespace render
