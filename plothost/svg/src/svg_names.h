// Element names within the SVG namespace, and references between elements
// by id (href="#id", url(#id)).
#pragma once

#include <string_view>
#include <unordered_map>

#include <pugixml.hpp>

namespace svg::detail {

// The prefix an element binds to the SVG namespace for itself and its
// content, or `inherited`.
std::string_view svg_prefix_of(const pugi::xml_node& element, std::string_view inherited);

// The element's name within the SVG namespace, or empty for an element of
// another namespace (an editor's own elements, for instance).
std::string_view svg_name(const pugi::xml_node& element, std::string_view svg_prefix);

// The prefix in force for `element`, found from the document's root.
std::string_view svg_prefix_at(const pugi::xml_node& element);

// Elements by id, indexed on the first look-up.
class IdIndex {
public:
    explicit IdIndex(const pugi::xml_node& root) : m_root(root) {}
    // The element with this id, or an empty node.
    pugi::xml_node find(std::string_view id);

private:
    pugi::xml_node m_root;
    bool m_built = false;
    std::unordered_map<std::string_view, pugi::xml_node> m_elements;
};

// The id an href or xlink:href of the element refers to ("#id"), or empty.
std::string_view href_id(const pugi::xml_node& element);

}  // namespace svg::detail
