// The tree a property model holds, and the paths that name its parts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "pm/property_model.h"
#include "vexel/generation.h"

struct PM_Entry;

// A node keeps its children, nodes and properties, in the order they were
// read or added; their names are unique within the node. A child is found
// by its name through an index, so that reading a node of many children
// by name takes time in proportion to their number, not its square.
class PM_Node {
public:
    const std::vector<PM_Entry>& children() const { return m_children; }

    PM_Entry* find(std::wstring_view name);
    const PM_Entry* find(std::wstring_view name) const;
    // Appends a child whose name the node does not hold yet.
    PM_Entry& add(PM_Entry entry);
    // Removes a child of this node.
    void remove(const PM_Entry& child);
    // Takes over the children of another node, in place of its own.
    void replace_children(PM_Node&& other);

private:
    std::vector<PM_Entry> m_children;
    std::unordered_map<std::wstring, std::size_t> m_index;  // name -> position in m_children
};

// A child is a node or a property value; the alternatives after the node
// stand at the index of their PM_Property_Type.
using PM_Content = std::variant<PM_Node, std::wstring, std::int32_t, bool, double>;
static_assert(std::is_same_v<std::variant_alternative_t<PM_TYPE_TEXT, PM_Content>, std::wstring>);
static_assert(std::is_same_v<std::variant_alternative_t<PM_TYPE_INTEGER, PM_Content>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<PM_TYPE_BOOLEAN, PM_Content>, bool>);
static_assert(std::is_same_v<std::variant_alternative_t<PM_TYPE_REAL, PM_Content>, double>);

struct PM_Entry {
    std::wstring name;
    PM_Content content;
};

inline PM_Property_Type PM_type_of(const PM_Content& content) {
    return std::holds_alternative<PM_Node>(content) ? PM_TYPE_NONE : static_cast<PM_Property_Type>(content.index());
}

// Whether a text can be stored and written: every character a Unicode
// character (0 to U+10FFFF, without the surrogates D800 to DFFF, which UTF-8
// cannot carry).
bool PM_is_storable(std::wstring_view text);

// The names of a path from the root; none for the root path "\". Empty when
// the path is malformed: no leading backslash, an empty name, or a name that
// is not storable.
std::optional<std::vector<std::wstring_view>> PM_split_path(std::wstring_view path);

// The node at the given names (the root for none), or null.
const PM_Node* PM_find_node(const PM_Node& root, std::span<const std::wstring_view> names);
PM_Node* PM_find_node(PM_Node& root, std::span<const std::wstring_view> names);
// The child at the given names (at least one), or null.
const PM_Entry* PM_find_entry(const PM_Node& root, std::span<const std::wstring_view> names);
// Whether the names can lead to a node, existing or to be created: no
// property stands on the way or at the end.
bool PM_can_make_node(const PM_Node& root, std::span<const std::wstring_view> names);
// The node at the given names, creating missing nodes on the way. Null, with
// nothing created, when the names cannot lead to a node.
PM_Node* PM_make_node(PM_Node& root, std::span<const std::wstring_view> names);
