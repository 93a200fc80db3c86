// The size of a drawing and the mapping of its user units to millimetres,
// from the root svg element's width, height, viewBox and preserveAspectRatio.
#pragma once

#include <pugixml.hpp>

#include "transform.h"

namespace svg::detail {

struct Viewport {
    double width_mm, height_mm;
    Matrix user_to_mm;
};

// Throws BadValue for a missing, negative, zero or too large size, a bad
// viewBox or a bad preserveAspectRatio.
Viewport root_viewport(const pugi::xml_node& svg);

}  // namespace svg::detail
