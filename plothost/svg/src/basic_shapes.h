// The basic shapes of SVG (rect, circle, ellipse, line, polyline, polygon)
// and path, drawn from their geometry attributes.
#pragma once

#include <string_view>

#include <pugixml.hpp>

#include "outline.h"
#include "text_scanner.h"

namespace svg::detail {

struct ShapeKind {
    std::string_view name;
    bool fillable;  // a line is never filled
    // Draws the element's geometry, its relative lengths by `basis`; a size
    // of zero draws nothing. Throws BadValue for a bad or negative geometry
    // attribute, naming it.
    void (*draw)(const pugi::xml_node& element, const LengthBasis& basis, Outline& outline);
};

// The kind of a drawn element by its name, or null.
const ShapeKind* shape_kind(std::string_view element_name);

}  // namespace svg::detail
