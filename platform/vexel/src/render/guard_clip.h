// Cuts floating-point geometry to a guard rectangle before it is rounded to
// integer device coordinates, so that absurd coordinates (far off the page,
// beyond 32 bits) never reach the integer stages while everything on and near
// the page keeps its exact shape.
#pragma once

#include <cstdint>
#include <vector>

#include "vexel/action_types.h"

namespace render {

struct Point2 {
    double x = 0, y = 0;
};

struct Guard_Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The pixel a point lies in: coordinates rounded to the nearest integer,
// halves upwards. The point must lie within 32-bit range (cut it first).
VT_DCI_Point to_pixel(const Point2& point, int32_t z = 0);

// Cuts the segment a-b to the box (Liang-Barsky); false when nothing is left.
bool clip_segment(Point2& a, Point2& b, const Guard_Box& box);

// Cuts a closed contour to the box (Sutherland-Hodgman). Inside the box the
// winding number of every point stays what it was, so both fill rules give
// the same area there. `out` receives the cut contour (possibly empty).
void clip_contour(const std::vector<Point2>& contour, const Guard_Box& box, std::vector<Point2>& out);

}  // namespace render
