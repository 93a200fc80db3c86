// Colours and paints as fill, stroke and color give them.
#pragma once

#include <optional>
#include <string_view>

#include "svg_drawing.h"

namespace svg::detail {

// A colour and how opaque it is: 1 opaque, 0 transparent.
struct Tint {
    Color color{};
    double alpha = 1;
};

struct Paint {
    enum class Kind { none, color, current_color /* the element's color property */ };
    Kind kind;
    Tint tint{};  // for Kind::color
    // A paint server, url(#id): a gradient paints in place of the kind and
    // tint, which are the fallback given after it (none without one) for
    // anything else (a pattern, a missing element).
    bool server = false;
    std::string_view server_id = {};  // the id url(#id) refers to
};

// A colour: a CSS colour name (any letter case), #rgb, #rgba, #rrggbb,
// #rrggbbaa, rgb() or rgba() with numbers 0-255 or percentages, hsl() or
// hsla() (hue in degrees, saturation and lightness in percent); channels
// are clamped, an alpha (a number 0-1 or a percentage) is kept. An
// icc-color() after an sRGB colour is ignored: the sRGB colour is its
// fallback. Throws BadValue.
Tint parse_color(std::string_view text);

// A paint: none, transparent, currentColor, a colour, or url(...) with an
// optional fallback that is none, currentColor or a colour. Throws BadValue.
Paint parse_paint(std::string_view text);

// The colour of a CSS colour name in lower case, if it is one.
std::optional<Color> named_color(std::string_view lower_case_name);

}  // namespace svg::detail
