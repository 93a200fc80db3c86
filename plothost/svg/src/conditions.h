// SVG's conditional processing: requiredFeatures, requiredExtensions and
// systemLanguage decide whether an element is drawn at all, and which child
// of a switch is.
#pragma once

#include <string_view>

#include <pugixml.hpp>

namespace svg::detail {

// Whether the element's conditions hold for a reader whose user reads
// `language` (a language tag such as "en"). An element without conditions
// passes; a condition with an empty list fails.
bool conditions_pass(const pugi::xml_node& element, std::string_view language);

}  // namespace svg::detail
