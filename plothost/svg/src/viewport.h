// Viewports: the size of a drawing and the mapping of its user units to
// millimetres (the root svg element's width, height, viewBox and
// preserveAspectRatio), and the same mapping of a box onto a viewport for
// nested svg elements, symbols and images.
#pragma once

#include <optional>

#include <pugixml.hpp>

#include "transform.h"

namespace svg::detail {

struct Box {
    double x, y, width, height;
};

struct Viewport {
    double width_mm, height_mm;
    Matrix user_to_mm;
    Box view_box;  // the root's user space: its viewBox, or its size in px
};

// preserveAspectRatio: "[defer] none | x(Min|Mid|Max)Y(Min|Mid|Max) [meet | slice]".
struct AspectRatio {
    bool none = false;
    double align_x = 0.5, align_y = 0.5;  // 0 min, 0.5 mid, 1 max
    bool slice = false;
};

// The element's preserveAspectRatio (default xMidYMid meet). Throws BadValue.
AspectRatio aspect_ratio(const pugi::xml_node& element);
// The element's viewBox, nullopt when it has none. Throws BadValue.
std::optional<Box> view_box(const pugi::xml_node& element);
// Maps `box` onto `viewport` as `ratio` says.
Matrix fit(const Box& box, const Box& viewport, const AspectRatio& ratio);

// Throws BadValue for a missing, negative, zero or too large size, a bad
// viewBox or a bad preserveAspectRatio.
Viewport root_viewport(const pugi::xml_node& svg);

}  // namespace svg::detail
