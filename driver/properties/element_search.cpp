/*
 * Returns the content of the first tagged element, located with plain substring searches.
 */
#include "properties/element_search.h"

std::optional<std::string_view> find_element(std::string_view text, std::string_view open_tag,
                                             std::string_view close_tag) {
    const std::size_t open = text.find(open_tag);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t content = open + open_tag.size();
    // The search starts after the open tag, so a close tag before it is never matched: in
    // "<a>5</a>", the content is "5".
    const std::size_t close = text.find(close_tag, content);
    if (close == std::string_view::npos) return std::nullopt;
    return text.substr(content, close - content);
}
