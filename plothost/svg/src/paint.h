// Colours and paints as fill, stroke and color give them.
#pragma once

#include <optional>
#include <string_view>

#include "svg_drawing.h"

namespace svg::detail {

struct Paint {
    enum class Kind { none, color, current_color /* the element's color property */ };
    Kind kind;
    Color color{};  // for Kind::color
    // A gradient or pattern, url(...): this reader does not draw those and
    // paints the fallback given after it (kind and color), none without one.
    bool server = false;
};

// A colour: a CSS colour name (any letter case), #rgb, #rrggbb, rgb(r, g, b)
// or rgba(r, g, b, a) with numbers 0-255 or percentages (clamped; the alpha
// is ignored). Throws BadValue.
Color parse_color(std::string_view text);

// A paint: none, transparent, currentColor, a colour, or url(...) with an
// optional fallback that is none, currentColor or a colour. Throws BadValue.
Paint parse_paint(std::string_view text);

// The colour of a CSS colour name in lower case, if it is one.
std::optional<Color> named_color(std::string_view lower_case_name);

}  // namespace svg::detail
