// The path data of a path element's d attribute.
#pragma once

#include <string_view>

#include "outline.h"

namespace svg::detail {

// Draws the path data into `outline`: every command (M L H V C S Q T A Z, in
// absolute upper case and relative lower case) with implicit repeats,
// numbers written as compactly as SVG allows ("M1-2.5.5e1", "a1 1 0 00 1 1").
// Empty data draws nothing. Throws BadValue pointing at the first fault.
void draw_path_data(std::string_view data, Outline& outline);

}  // namespace svg::detail
