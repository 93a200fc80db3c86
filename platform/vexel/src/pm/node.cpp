/*
 * A node keeps its children in a vector together with an index from each name to its position.
 * find looks names up through the index. add appends a child and records its position. remove
 * erases a child and rebuilds the index, because every child after it moves down one place. The
 * path helpers split backslash paths into names and walk nodes by those names.
 */
#include "node.h"

#include <algorithm>
#include <utility>

PM_Entry* PM_Node::find(std::wstring_view name) {
    const auto it = m_index.find(std::wstring(name));
    // The pointer returned points into m_children, so a later add or remove on this node can
    // invalidate it.
    return it == m_index.end() ? nullptr : &m_children[it->second];
}

const PM_Entry* PM_Node::find(std::wstring_view name) const { return const_cast<PM_Node*>(this)->find(name); }

PM_Entry& PM_Node::add(PM_Entry entry) {
    // The name must be new. emplace keeps an existing mapping, so the index would keep pointing at
    // the older child.
    m_index.emplace(entry.name, m_children.size());
    return m_children.emplace_back(std::move(entry));
}

void PM_Node::remove(const PM_Entry& child) {
    // The child must belong to this node, since its position comes from pointer arithmetic. For
    // example, removing b from a, b, c leaves an index of a at 0 and c at 1.
    m_children.erase(m_children.begin() + (&child - m_children.data()));
    m_index.clear();
    for (std::size_t i = 0; i < m_children.size(); ++i) m_index.emplace(m_children[i].name, i);
}

void PM_Node::replace_children(PM_Node&& other) {
    // The other node is cleared afterwards, so it is left empty rather than in a moved-from state.
    m_children = std::move(other.m_children);
    m_index = std::move(other.m_index);
    other.m_children.clear();
    other.m_index.clear();
}

bool PM_is_storable(std::wstring_view text) {
    return std::all_of(text.begin(), text.end(), [](wchar_t c) {
        const auto code = static_cast<std::uint32_t>(c);
        // For example, a single surrogate such as 0xD83D is refused.
        return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    });
}

// For example, "\" gives no names and "\a\b" gives a and b. "a", "\a\\b" and "\a\" are rejected.
// The views point into path, so path must stay alive as long as they are used.
std::optional<std::vector<std::wstring_view>> PM_split_path(std::wstring_view path) {
    if (path.empty() || path.front() != L'\\') return std::nullopt;
    std::vector<std::wstring_view> names;
    if (path.size() == 1) return names;
    path.remove_prefix(1);
    for (;;) {
        const std::size_t end = path.find(L'\\');
        const std::wstring_view name = path.substr(0, end);
        if (name.empty() || !PM_is_storable(name)) return std::nullopt;
        names.push_back(name);
        if (end == std::wstring_view::npos) return names;
        path.remove_prefix(end + 1);
    }
}

const PM_Node* PM_find_node(const PM_Node& root, std::span<const std::wstring_view> names) {
    const PM_Node* node = &root;
    for (std::wstring_view name : names) {
        const PM_Entry* entry = node->find(name);
        // A property standing where a node is expected ends the walk with null.
        node = entry ? std::get_if<PM_Node>(&entry->content) : nullptr;
        if (!node) return nullptr;
    }
    return node;
}

PM_Node* PM_find_node(PM_Node& root, std::span<const std::wstring_view> names) {
    return const_cast<PM_Node*>(PM_find_node(std::as_const(root), names));
}

const PM_Entry* PM_find_entry(const PM_Node& root, std::span<const std::wstring_view> names) {
    if (names.empty()) return nullptr;
    // Looks up the parent at all names but the last, then looks up the last name within that
    // parent.
    const PM_Node* parent = PM_find_node(root, names.first(names.size() - 1));
    return parent ? parent->find(names.back()) : nullptr;
}

bool PM_can_make_node(const PM_Node& root, std::span<const std::wstring_view> names) {
    const PM_Node* node = &root;
    for (std::wstring_view name : names) {
        const PM_Entry* entry = node->find(name);
        // A missing name means the rest of the path would be created, so the path is possible from
        // this point on.
        if (!entry) return true;
        node = std::get_if<PM_Node>(&entry->content);
        if (!node) return false;
    }
    return true;
}

PM_Node* PM_make_node(PM_Node& root, std::span<const std::wstring_view> names) {
    // The whole path is checked before anything is added, so a property found partway along leaves
    // the tree unchanged.
    if (!PM_can_make_node(root, names)) return nullptr;
    PM_Node* node = &root;
    for (std::wstring_view name : names) {
        PM_Entry* entry = node->find(name);
        if (!entry) entry = &node->add(PM_Entry{std::wstring(name), PM_Node{}});
        // std::get cannot fail here, because PM_can_make_node already ruled out a property
        // anywhere on the path.
        node = &std::get<PM_Node>(entry->content);
    }
    return node;
}
