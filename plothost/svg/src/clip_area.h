// Areas of the plane for clip regions, combined exactly with Clipper
// (libpolyclipping) on a grid of a millionth of a millimetre.
#pragma once

#include <vector>

#include <clipper.hpp>

#include "svg_drawing.h"

namespace svg::detail {

// An area as Clipper answers it: contours that do not cross, holes inside
// outer contours, so that the even-odd and the nonzero rule agree on it.
using Area = ClipperLib::Paths;

// The area `contours` enclose (open ones as if closed) by the fill rule.
Area area_of(const std::vector<Contour>& contours, FillRule rule);
Area united(const Area& a, const Area& b);
Area intersected(const Area& a, const Area& b);
// The area's contours in millimetres (a ClipRegion's).
std::vector<Contour> contours_of(const Area& area);

}  // namespace svg::detail
