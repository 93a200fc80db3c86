// linearGradient and radialGradient elements as the paint of a shape:
// their attributes and stops, taken from the gradients they refer to by
// href where they give none of their own, in the units they ask for.
#pragma once

#include <optional>

#include <pugixml.hpp>

#include "style.h"
#include "svg_drawing.h"
#include "svg_names.h"
#include "transform.h"
#include "viewport.h"

namespace svg::detail {

// The gradient `element` paints a shape with: `to_mm` maps the shape's user
// space to millimetres, `box` is the shape's bounding box in user units
// (for objectBoundingBox units, the default), `viewport` what percentages
// of user space units refer to. nullopt when the element is not a gradient;
// a gradient of one stop, or over an empty box, paints one colour (its only
// or last stop) and comes back as a gradient of two equal stops. Throws
// BadValue for a bad attribute, naming it.
std::optional<Gradient> read_gradient(const pugi::xml_node& element, IdIndex& ids, const Matrix& to_mm,
                                      const std::optional<Box>& box, const Box& viewport);

// The colour halfway along the gradient: what a renderer that draws colours
// only paints it with.
Color middle_color(const Gradient& gradient);

}  // namespace svg::detail
