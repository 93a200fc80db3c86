// Text: the text element with its tspan and a children laid out along a
// line (x, y, dx, dy as single values or lists per character, text-anchor
// per chunk of text, kerning), each glyph's outline flattened like a path.
// Whitespace is collapsed as SVG does by default: a run of blanks, tabs and
// line breaks is one space, none at the start or end of the text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "fonts.h"
#include "outline.h"
#include "style.h"

namespace svg::detail {

// Glyphs of one style, in text order.
struct TextRun {
    Style style;
    std::vector<Contour> contours;
};

struct TextContext {
    Fonts& fonts;
    double tolerance_mm;
    PointBudget& budget;
    std::vector<std::string>& substituted;
    // Reports an element inside the text that is not drawn (textPath, ...).
    std::function<void(std::string_view)> skip;
    const StyleSheet* sheet = nullptr;  // the drawing's style sheets
};

// The outlines of the text element's glyphs in millimetres (`to_mm` maps
// its user units). Throws BadValue for a bad attribute, naming it.
std::vector<TextRun> text_runs(const pugi::xml_node& text, const Style& style, const Matrix& to_mm,
                               TextContext& context);

}  // namespace svg::detail
