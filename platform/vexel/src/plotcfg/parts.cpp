/*
 * Defines the destructors of the configuration parts and the few part methods that carry logic:
 * media look-up, bounds-checked entry access, type-checked custom data, and two de-duplicating
 * lists. Each list pairs an ordered container with a look-up structure. Both lists add to the
 * ordered container first and undo that add if the look-up insert throws, so the two never
 * disagree.
 */
#include "plotcfg/custom_items.h"
#include "plotcfg/media.h"
#include "plotcfg/meta_capabilities.h"
#include "plotcfg/part_copy.h"
#include "plotcfg/plotter_parts.h"
#include "plotcfg/res_color_mem.h"

// Never returns; it always throws a VT_Error built from the given operation text.
void VT_throw_copy_failure(const wchar_t* operation) {
    throw VT_Error(nullptr, 100, VT_String(operation), L"copy", L"$Workfile: plotcfg $ $Revision: 1 $");
}

VT_Media_Capabilities::~VT_Media_Capabilities() = default;
VT_Media_Configuration::~VT_Media_Configuration() = default;
VT_ResColorMem_Capabilities::~VT_ResColorMem_Capabilities() = default;
VT_ResColorMem_Configuration::~VT_ResColorMem_Configuration() = default;
VT_Custom_Data::~VT_Custom_Data() = default;
VT_Custom_Item_List::~VT_Custom_Item_List() = default;
VT_Custom_Capabilities::~VT_Custom_Capabilities() = default;
VT_Custom_Configuration::~VT_Custom_Configuration() = default;
VT_Plotter_IO_Capabilities::~VT_Plotter_IO_Capabilities() = default;
VT_Plotter_IO_Configuration::~VT_Plotter_IO_Configuration() = default;
VT_Pen_Capabilities::~VT_Pen_Capabilities() = default;
VT_Pen_Configuration::~VT_Pen_Configuration() = default;
VT_Raster_Capabilities::~VT_Raster_Capabilities() = default;
VT_Linetype_Capabilities::~VT_Linetype_Capabilities() = default;
VT_InitTerm_Capabilities::~VT_InitTerm_Capabilities() = default;
VT_InitTerm_Configuration::~VT_InitTerm_Configuration() = default;
VT_Family::~VT_Family() = default;
VT_Model::~VT_Model() = default;
VT_Meta_Capabilities::~VT_Meta_Capabilities() = default;

void VT_Media_Capabilities::add_source(const VT_String& name, const VT_String& description) {
    m_sources.emplace_back(name, description);
}

void VT_Media_Capabilities::add_size(const VT_String& source, const VT_Media_Description& description) {
    m_sizes.emplace_back(source, description);
}

// Answers the first size whose description has the given name, whatever its source. When no name
// matches, it falls back to the first size added; only an empty list gives null. For example,
// asking for an unknown name when sizes A then B were added answers A.
const VT_Media_Description* VT_Media_Capabilities::find_description(const VT_String& name) const {
    if (m_sizes.empty()) return nullptr;
    for (const auto& [source, description] : m_sizes)
        if (description.name == name) return &description;
    return &m_sizes.front().second;
}

// A negative or too-large index answers null instead of throwing; for example, index 3 with three
// entries gives null.
const VT_ResColorMem_Entry* VT_ResColorMem_Capabilities::get_entry(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size()) return nullptr;
    return &m_entries[static_cast<std::size_t>(index)];
}

// On a type mismatch the data is deleted and false is answered, so the caller must not touch the
// pointer afterwards. A null pointer is stored without any type check.
bool VT_Custom_Item::set_data(VT_Custom_Data* data) {
    if (data && data->type() != m_type) {
        delete data;
        return false;
    }
    m_data = data;
    return true;
}

// A name that is already present answers the existing item unchanged, even when its type differs
// from the one asked for.
VT_Custom_Item& VT_Custom_Item_List::add_item(const VT_String& name, VT_Custom_Data_Type type) {
    if (VT_Custom_Item* existing = find(name)) return *existing;
    VT_Custom_Item& item = m_items.emplace_back(name, type);
    try {
        m_index.emplace(name.str(), m_items.size() - 1);
    } catch (...) {
        m_items.pop_back();  // list and index stay alike when the index cannot grow
        throw;
    }
    return item;
}

VT_Custom_Item* VT_Custom_Item_List::find(const VT_String& name) {
    const auto position = m_index.find(name.str());
    return position == m_index.end() ? nullptr : &m_items[position->second];
}

const VT_Custom_Item* VT_Custom_Item_List::find(const VT_String& name) const {
    return const_cast<VT_Custom_Item_List*>(this)->find(name);
}

// Enabling the same pair twice keeps a single entry, and m_abilities keeps the order in which
// pairs were first enabled.
void VT_Plotter_IO_Capabilities::enable(int group, int ability) {
    if (is_enabled(group, ability)) return;
    m_abilities.emplace_back(group, ability);
    try {
        m_enabled.emplace(group, ability);
    } catch (...) {
        m_abilities.pop_back();  // list and look-up stay alike when the look-up cannot grow
        throw;
    }
}

bool VT_Plotter_IO_Capabilities::is_enabled(int group, int ability) const {
    return m_enabled.contains({group, ability});
}
