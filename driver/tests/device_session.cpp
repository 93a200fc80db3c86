/*
 * Builds the raster device the way the host does, and edits the custom items of definitions for
 * the tests. The constructor loads the deliverable's module, looks up its create routine, makes
 * the device and gives it the error handler before any definition is set. The destructor undoes
 * these steps in reverse order.
 */
#include "device_session.h"

#include <stdexcept>

#include "installation.h"
#include "vcreg/language.h"
#include "vexel/generation.h"

namespace {

// For a deliverable D the module is installation()/drivers/D/D.vdi, and both the session and
// LoadLibraryW use that path.
std::filesystem::path module_of(const std::string& deliverable) {
    return installation() / "drivers" / deliverable / (deliverable + ".vdi");
}
}  // namespace

std::string english_deliverable() {
    return host_generation() == 11 ? "varno_qm305164_en13_32_11" : "varno_qm305164_en11_32_10";
}

const wchar_t* unit_detail() { return host_generation() == 11 ? L"raster" : L".\\raster"; }

DeviceSession::DeviceSession(const std::string& deliverable)
    : m_session(module_of(deliverable), ""),
      m_module(LoadLibraryW(module_of(deliverable).wstring().c_str())),
      m_handler(new VT_Error_Handler) {
    const auto create =
        reinterpret_cast<VD_Create_Plotter_Device_Routine>(GetProcAddress(m_module, kCreatePlotterDeviceSymbol));
    // A missing export throws before m_device is set, so the device is never made through a null
    // routine.
    if (!create) throw std::runtime_error(deliverable + " exports no VD_Create_Plotter_Device");
    m_device = static_cast<RASTER_Driver*>(create());
    m_device->set_error_handler(m_handler);
}

DeviceSession::~DeviceSession() {
    // The device is deleted while its module is still loaded, since the module's create routine
    // made it.
    delete m_device;
    FreeLibrary(m_module);
    SetLanguage(L"en");
}

void set_custom_items(VT_Plotter_Definition& definition, const CustomItems& items) {
    VT_Custom_Configuration custom;
    for (const auto& [name, value] : items)
        custom.add_item(name, VT_CUSTOM_LONG).set_data(VT_Custom_Data::make_long(value));
    definition.get_plotter_configuration()->set_custom_configuration(&custom);
}

void change_custom_items(VT_Plotter_Definition& definition, const CustomItems& items) {
    const auto custom = definition.get_plotter_configuration()->get_custom_configuration();
    for (const auto& [name, value] : items) {
        VT_Custom_Item* item = custom->find(name);
        if (!item) throw std::runtime_error("no custom item " + VT_narrow(name));
        // Each item keeps its type: a long item takes the value as given, and any other becomes a
        // boolean, so 30 gives true and 0 gives false.
        item->set_data(item->type() == VT_CUSTOM_LONG ? VT_Custom_Data::make_long(value)
                                                      : VT_Custom_Data::make_boolean(value != 0));
    }
}
