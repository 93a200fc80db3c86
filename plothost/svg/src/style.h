// The painting properties of an element: presentation attributes and the
// style attribute, with inheritance from the enclosing elements.
#pragma once

#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "paint.h"

namespace svg::detail {

// The inherited properties, as computed for one element.
struct Style {
    Paint fill{Paint::Kind::color, Color{0, 0, 0}};
    Paint stroke{Paint::Kind::none};
    double stroke_width = 1;  // user units of the element that draws
    FillRule fill_rule = FillRule::nonzero;
    Color color{0, 0, 0};  // what currentColor stands for
    bool visible = true;
    bool fill_transparent = false;    // fill-opacity 0
    bool stroke_transparent = false;  // stroke-opacity 0
};

struct ElementStyle {
    Style style;  // for the element and, inherited, its content
    // display none or opacity 0: neither the element nor its content is drawn.
    bool hidden = false;
    // Effects the element refers to and this reader does not apply:
    // "clipPath", "mask", "filter", "marker", "stroke-dasharray".
    std::vector<std::string_view> effects;
};

// The element's style: `parent`, then its presentation attributes, then the
// declarations of its style attribute, which win. Unknown properties are
// ignored; a known property with a value that is not valid throws BadValue
// naming the property.
ElementStyle element_style(const pugi::xml_node& element, const Style& parent);

}  // namespace svg::detail
