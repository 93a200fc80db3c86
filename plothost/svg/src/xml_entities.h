// The general entities a drawing declares in its DOCTYPE's internal subset
// (<!ENTITY name "value">), as drawing programs write them for namespaces
// and repeated styles, expanded where the document uses them (&name;) before
// the XML is parsed. The predefined entities and character references are
// left to the XML parser; parameter entities and external entities (a
// SYSTEM or PUBLIC one, which would be fetched) are not expanded.
#pragma once

#include <vector>

namespace svg::detail {

// The text with its declared entities expanded, nested ones included (up to
// 16 levels). Throws LimitError when expanding would add more than 64 MiB.
std::vector<char> with_entities_expanded(const std::vector<char>& text);

}  // namespace svg::detail
