// The painting properties of an element: presentation attributes and the
// style attribute, with inheritance from the enclosing elements.
#pragma once

#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "bad_value.h"
#include "paint.h"
#include "stroker.h"
#include "style_sheet.h"

namespace svg::detail {

enum class TextAnchor { start, middle, end };

// The inherited properties, as computed for one element.
struct Style {
    Paint fill{Paint::Kind::color, Tint{Color{0, 0, 0}, 1}};
    Paint stroke{Paint::Kind::none};
    double stroke_width = 1;  // user units of the element that draws
    FillRule fill_rule = FillRule::nonzero;
    Tint color{};  // what currentColor stands for
    bool visible = true;
    double fill_opacity = 1;  // 0..1
    double stroke_opacity = 1;  // 0..1
    LineCap line_cap = LineCap::butt;
    LineJoin line_join = LineJoin::miter;
    double miter_limit = 4;  // at least 1
    std::vector<double> dash_array;  // user units, an even count; empty for a solid stroke
    double dash_offset = 0;  // user units
    FillRule clip_rule = FillRule::nonzero;
    // Text: font-family as written (empty: the default font), font-size in
    // user units, font-weight 1..1000, font-style, text-anchor.
    std::string_view font_family;
    double font_size = 16;
    int font_weight = 400;
    bool italic = false;
    TextAnchor text_anchor = TextAnchor::start;
};

struct ElementStyle {
    Style style;  // for the element and, inherited, its content
    // display none: neither the element nor its content is drawn.
    bool hidden = false;
    // The element and its content drawn as one at this opacity, 0..1 (not inherited).
    double opacity = 1;
    // The id of the clipPath that clip-path refers to; empty for none.
    std::string_view clip_path;
    // Effects the element refers to and this reader does not apply:
    // "clipPath" (a clip-path that is not a reference), "mask", "filter",
    // "marker".
    std::vector<std::string_view> effects;
    // A gradient stop's stop-color and stop-opacity (not inherited).
    Tint stop_color{};
    double stop_opacity = 1;
    // Values that are not valid, each naming its property: ignored, as SVG
    // says, so the property keeps the value it would have without them.
    std::vector<BadValue> faults;
};

// The element's style: `parent`, then its presentation attributes, then the
// declarations of the style sheet's rules that match it, then those of its
// style attribute, then the sheet's !important ones, each winning over those
// before it. Unknown properties are
// ignored; a known property with a value that is not valid is listed in
// `faults` and otherwise ignored.
ElementStyle element_style(const pugi::xml_node& element, const Style& parent, const StyleSheet* sheet = nullptr);

}  // namespace svg::detail
