/*
 * A tree of nodes and typed values addressed by backslash paths. Load reads a text file, parses
 * it, and puts the resulting tree's children under a chosen root node. Save writes the whole tree
 * back through a temporary file. Getters succeed only when the stored type matches exactly.
 * Setters create missing nodes, but never replace a node with a value. Raw byte access goes
 * through with_stored_bytes. Load failures are thrown as a VT_Error allocated with new.
 */
#include "pm/property_model.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

#include "file_io.h"
#include "node.h"
#include "text_reader.h"
#include "text_writer.h"

namespace {

constexpr const wchar_t* load_context = L"PM_Property_Model::Load";
constexpr const wchar_t* revision = L"$Workfile: pm $ $Revision: 1 $";
constexpr int load_failure_id = 103;

// Throws the load failure. The detail names the file first; a long file path
// is shortened from the left so that what is wrong still fits the host's
// detail length.
[[noreturn]] void fail_load(std::wstring_view file, const std::wstring& what) {
    // room is the length left for the path once the message is placed. For example, if max_detail
    // were 100 and the message 30 characters, a 90-character path would keep its last 69
    // characters after the ellipsis. When the message alone fills the limit, only the ellipsis
    // remains in front of it.
    const std::size_t room = VT_Exception::max_detail > what.size() ? VT_Exception::max_detail - what.size() : 0;
    std::wstring detail;
    if (file.size() <= room) {
        detail = file;
    } else {
        detail = L"\u2026";
        detail += file.substr(file.size() - (room > 1 ? room - 1 : 0));
    }
    detail += what;
    throw new VT_Error(nullptr, load_failure_id, load_context, VT_String(std::move(detail)), revision);
}

const PM_Entry* find_entry(const PM_Node& root, const VT_String& path) {
    const auto names = PM_split_path(path.view());
    return names ? PM_find_entry(root, *names) : nullptr;
}

template <class T>
bool get_value(const PM_Node& root, const VT_String& path, T& value) {
    const PM_Entry* entry = find_entry(root, path);
    const T* stored = entry ? std::get_if<T>(&entry->content) : nullptr;
    if (stored) value = *stored;
    return stored != nullptr;
}

bool set_value(PM_Node& root, const VT_String& path, PM_Content value) {
    const auto names = PM_split_path(path.view());
    // The root path has no names, and the root cannot hold a value, so it is refused.
    if (!names || names->empty()) return false;
    // Refuse before creating anything: a node is never replaced by a property.
    if (const PM_Entry* existing = PM_find_entry(root, *names);
        existing && std::holds_alternative<PM_Node>(existing->content))
        return false;
    PM_Node* parent = PM_make_node(root, std::span(*names).first(names->size() - 1));
    if (!parent) return false;
    // An existing property is overwritten whatever its type, so setting an integer where text was
    // stored changes its type.
    if (PM_Entry* entry = parent->find(names->back()))
        entry->content = std::move(value);
    else
        parent->add(PM_Entry{std::wstring(names->back()), std::move(value)});
    return true;
}

// Calls use(bytes, count) with the stored bytes of a property value.
template <class Use>
void with_stored_bytes(const PM_Content& content, Use use) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // Text is given as its characters without a terminator, a boolean as one byte, and
            // numbers as their own bytes. A node calls use not at all.
            if constexpr (std::is_same_v<T, std::wstring>) {
                use(value.data(), value.size() * sizeof(wchar_t));
            } else if constexpr (std::is_same_v<T, bool>) {
                const unsigned char byte = value ? 1 : 0;
                use(&byte, 1);
            } else if constexpr (!std::is_same_v<T, PM_Node>) {
                use(&value, sizeof value);
            }
        },
        content);
}

}  // namespace

PM_Property_Model::PM_Property_Model(const VT_Smart_Pointer<VT_Error_Handler>& handler)
    : m_error_handler(handler), m_root(std::make_unique<PM_Node>()) {}

PM_Property_Model::~PM_Property_Model() = default;

void PM_Property_Model::Load(const VT_String& path, int file_type, const VT_String& root) {
    const std::wstring_view file = path.view();
    // The file type and the root path are checked before the file is read. The model changes only
    // at the last step, so any earlier failure leaves it as it was.
    if (file_type != PM_FILE_MODEL_DESCRIPTION && file_type != PM_FILE_PLOTTER_CONFIGURATION)
        fail_load(file, L": unknown file type " + std::to_wstring(file_type));
    const auto root_names = PM_split_path(root.view());
    if (!root_names || !PM_can_make_node(*m_root, *root_names))
        fail_load(file, L": \"" + root.str() + L"\" names no node to read the file into");

    std::wstring reason;
    const std::optional<std::string> bytes = PM_read_file(VT_narrow(file), reason);
    if (!bytes) fail_load(file, L": " + reason);
    PM_Node tree;
    try {
        tree = PM_read_text(*bytes);
    } catch (const PM_Format_Error& error) {
        fail_load(file, L", line " + std::to_wstring(error.line) + L": " + error.reason);
    }
    // The children that were under the root node are discarded, so a root of "\" replaces the
    // whole model.
    PM_make_node(*m_root, *root_names)->replace_children(std::move(tree));
}

bool PM_Property_Model::Save(const VT_String& path) const {
    // Answers false if the file could not be replaced; the model itself is never changed.
    return PM_replace_file(VT_narrow(path.view()), PM_write_text(*m_root));
}

bool PM_Property_Model::get_text(const VT_String& path, VT_String& value) const {
    std::wstring text;
    if (!get_value(*m_root, path, text)) return false;
    value = VT_String(std::move(text));
    return true;
}

bool PM_Property_Model::get_integer(const VT_String& path, std::int32_t& value) const {
    return get_value(*m_root, path, value);
}

bool PM_Property_Model::get_boolean(const VT_String& path, bool& value) const {
    return get_value(*m_root, path, value);
}

bool PM_Property_Model::get_real(const VT_String& path, double& value) const {
    return get_value(*m_root, path, value);
}

bool PM_Property_Model::set_text(const VT_String& path, const VT_String& value) {
    // Text that cannot be stored is refused before the path is looked at, so no node is created
    // for it.
    return PM_is_storable(value.view()) && set_value(*m_root, path, value.str());
}

bool PM_Property_Model::set_integer(const VT_String& path, std::int32_t value) {
    return set_value(*m_root, path, value);
}

bool PM_Property_Model::set_boolean(const VT_String& path, bool value) { return set_value(*m_root, path, value); }

bool PM_Property_Model::set_real(const VT_String& path, double value) { return set_value(*m_root, path, value); }

bool PM_Property_Model::remove(const VT_String& path) {
    const auto names = PM_split_path(path.view());
    if (!names || names->empty()) return false;
    PM_Node* parent = PM_find_node(*m_root, std::span(*names).first(names->size() - 1));
    const PM_Entry* entry = parent ? parent->find(names->back()) : nullptr;
    if (!entry) return false;
    // A node is removed along with everything beneath it. The root cannot be removed, because its
    // path has no names.
    parent->remove(*entry);
    return true;
}

PM_Property_Type PM_Property_Model::get_property_type(const VT_String& path) const {
    const PM_Entry* entry = find_entry(*m_root, path);
    return entry ? PM_type_of(entry->content) : PM_TYPE_NONE;
}

long PM_Property_Model::get_property_size(const VT_String& path) const {
    const PM_Entry* entry = find_entry(*m_root, path);
    // Stays -1 for a missing path or a node, since use is never called for a node. For example,
    // the text "ab" gives 2 * sizeof(wchar_t).
    long size = -1;
    if (entry) with_stored_bytes(entry->content, [&](const void*, std::size_t count) { size = static_cast<long>(count); });
    return size;
}

bool PM_Property_Model::get_property(const VT_String& path, void* buffer, long size) const {
    const PM_Entry* entry = find_entry(*m_root, path);
    // A null buffer with a size of 0 or less answers true and copies nothing. A value longer than
    // size is cut to size bytes.
    if (!entry || std::holds_alternative<PM_Node>(entry->content) || (!buffer && size > 0)) return false;
    with_stored_bytes(entry->content, [&](const void* bytes, std::size_t count) {
        const std::size_t copied = size > 0 ? std::min(count, static_cast<std::size_t>(size)) : 0;
        if (copied > 0) std::memcpy(buffer, bytes, copied);
    });
    return true;
}

bool PM_Property_Model::has_node(const VT_String& node_path) const {
    const auto names = PM_split_path(node_path.view());
    return names && PM_find_node(*m_root, *names) != nullptr;
}

PM_Node_Iterator* PM_Property_Model::create_iterator(const VT_String& node_path, int flags) const {
    // Only iteration over direct children is supported; any other flag answers null.
    if (flags != PM_ITERATE_CHILDREN) return nullptr;
    const auto names = PM_split_path(node_path.view());
    const PM_Node* node = names ? PM_find_node(*m_root, *names) : nullptr;
    if (!node) return nullptr;
    std::vector<PM_Node_Iterator::Child> children;
    children.reserve(node->children().size());
    for (const PM_Entry& entry : node->children())
        children.push_back({VT_String(entry.name), std::holds_alternative<PM_Node>(entry.content)
                                                       ? PM_NODE_TYPE_NODE
                                                       : PM_NODE_TYPE_PROPERTY});
    // The iterator is allocated with new and holds its own copy of the children.
    return new PM_Node_Iterator(std::move(children));
}
