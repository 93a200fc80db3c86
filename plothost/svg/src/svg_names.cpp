/*
 * Decides which elements belong to the SVG namespace and finds elements by id. svg_prefix_of
 * applies one element's xmlns: declarations to the prefix inherited from above. svg_prefix_at
 * replays that from the outermost element down, and svg_name uses the resulting prefix to give an
 * element's local name or empty. IdIndex walks the tree once, on its first look-up.
 */
#include "svg_names.h"

#include <vector>

namespace svg::detail {

namespace {

constexpr std::string_view svg_namespace = "http://www.w3.org/2000/svg";

}  // namespace

std::string_view svg_prefix_of(const pugi::xml_node& element, std::string_view inherited) {
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        // Only prefixed declarations are read here; svg_name reads the default namespace from the
        // element itself.
        if (!name.starts_with("xmlns:"))
            continue;
        const std::string_view prefix = name.substr(6);
        // Binding the SVG URI sets the prefix; rebinding the prefix in force to another URI clears
        // it.
        if (attribute.value() == svg_namespace)
            inherited = prefix;
        else if (prefix == inherited)
            inherited = {};
    }
    return inherited;
}

std::string_view svg_name(const pugi::xml_node& element, std::string_view svg_prefix) {
    const std::string_view name = element.name();
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
        const pugi::xml_attribute default_namespace = element.attribute("xmlns");
        // An unprefixed name counts as SVG unless this element itself declares another default
        // namespace.
        return (default_namespace && default_namespace.value() != svg_namespace) ? std::string_view{} : name;
    }
    if (svg_prefix.empty() || name.substr(0, colon) != svg_prefix)
        return {};
    return name.substr(colon + 1);
}

std::string_view svg_prefix_at(const pugi::xml_node& element) {
    std::vector<pugi::xml_node> chain;
    for (pugi::xml_node node = element; node && node.type() == pugi::node_element; node = node.parent())
        chain.push_back(node);
    std::string_view prefix;
    // Applied from the outermost element inward, so inner declarations override outer ones.
    for (auto node = chain.rbegin(); node != chain.rend(); ++node)
        prefix = svg_prefix_of(*node, prefix);
    return prefix;
}

pugi::xml_node IdIndex::find(std::string_view id) {
    if (!m_built) {
        m_built = true;
        // The first element with an id wins, as in a browser.
        for (pugi::xml_node node = m_root; node; ) {
            if (node.type() == pugi::node_element)
                if (const pugi::xml_attribute attribute = node.attribute("id"))
                    m_elements.emplace(attribute.value(), node);
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            // Climbs until a node has a next sibling, never past m_root, so the pre-order walk
            // stays inside the root's subtree.
            while (node && !node.next_sibling() && node != m_root)
                node = node.parent();
            node = (node && node != m_root) ? node.next_sibling() : pugi::xml_node();
        }
    }
    const auto found = m_elements.find(id);
    return found == m_elements.end() ? pugi::xml_node() : found->second;
}

std::string_view href_id(const pugi::xml_node& element) {
    pugi::xml_attribute href = element.attribute("href");
    if (!href)
        href = element.attribute("xlink:href");
    const std::string_view value = href.value();
    // Only local references count: "#a" gives "a", while "other.svg#a" or a missing attribute
    // gives empty.
    return value.starts_with('#') ? value.substr(1) : std::string_view{};
}

}  // namespace svg::detail
