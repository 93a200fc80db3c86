#include "properties/custom_item_access.h"

#include "frame/failure.h"

namespace {

VT_Smart_Pointer<VT_Custom_Configuration> custom_configuration(const VT_Plotter_Definition& definition) {
    const auto configuration = definition.get_plotter_configuration();
    if (!configuration) return {};
    return configuration->get_custom_configuration();
}

VT_Smart_Pointer<VT_Custom_Capabilities> custom_capabilities(const VT_Plotter_Definition& definition) {
    const auto capabilities = definition.get_plotter_capabilities();
    if (!capabilities) return {};
    return capabilities->get_custom_capabilities();
}

VT_Custom_Data* make_long(long value) { return VT_Custom_Data::make_long(value); }
VT_Custom_Data* make_boolean(long value) { return VT_Custom_Data::make_boolean(value != 0); }

}  // namespace

CustomItemAccess::CustomItemAccess(const VT_Plotter_Definition& definition)
    : m_configuration(custom_configuration(definition)), m_capabilities(custom_capabilities(definition)) {}

bool CustomItemAccess::holds(const wchar_t* name) const {
    return m_configuration && m_configuration->find(name) != nullptr;
}

long CustomItemAccess::configured_value(const wchar_t* name) const {
    if (!m_configuration) return 0;
    const VT_Custom_Item* item = m_configuration->find(name);
    if (!item) return 0;
    const VT_Smart_Pointer<VT_Custom_Data> data = item->get_data();
    return data ? data->get_long() : 0;
}

long CustomItemAccess::declared_value(const wchar_t* name, long undeclared) const {
    if (!m_capabilities || !m_capabilities->find(name) || !holds(name)) return undeclared;
    return configured_value(name);
}

void CustomItemAccess::write_long(const wchar_t* name, long value) const { write(name, make_long, value); }

void CustomItemAccess::write_boolean(const wchar_t* name, bool value) const { write(name, make_boolean, value); }

// The item takes the new data over; a data object of another type than the
// item's is refused and deleted by the item. When no data object can be
// made, the commit fails with the host's creation error rather than
// reporting success with the user's value dropped.
void CustomItemAccess::write(const wchar_t* name, VT_Custom_Data* (*make)(long), long value) const {
    if (!m_configuration) return;
    VT_Custom_Item* item = m_configuration->find(name);
    if (!item) return;
    VT_Custom_Data* const data = make(value);
    if (!data) raise_creation_error(SourceUnit::rasterpldef, VT_String(L"CustomItemAccess::write"), L"pData");
    item->set_data(data);
}
