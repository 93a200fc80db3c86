// A raster device of an installed deliverable, made the way the host makes
// one: the module loaded through the host's session code, the device from
// the module's VD_Create_Plotter_Device with an error handler, and plotter
// definitions built by the module's class factory and caps loader with the
// model description's default configuration.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "description/custom_items.h"
#include "description/plotter_definition.h"
#include "driver_session.h"
#include "raster/raster_driver.h"
#include "varno/device_entry.h"

// The English deliverable of this host generation.
std::string english_deliverable();
// The device's source-unit name as the detail of its errors ("raster";
// ".\raster" in interface 10 builds).
const wchar_t* unit_detail();

class DeviceSession {
public:
    explicit DeviceSession(const std::string& deliverable = english_deliverable());
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    RASTER_Driver& device() const { return *m_device; }
    const VT_Smart_Pointer<VT_Error_Handler>& handler() const { return m_handler; }
    const std::filesystem::path& module_path() const { return m_session.module_path(); }
    // A new definition as the host hands it to a device.
    VT_Smart_Pointer<VT_Plotter_Definition> host_definition() { return m_session.load_definition(""); }

private:
    DriverSession m_session;
    HMODULE m_module;
    VT_Smart_Pointer<VT_Error_Handler> m_handler;
    RASTER_Driver* m_device;
};

// Custom item names and values.
using CustomItems = std::vector<std::pair<const wchar_t*, long>>;

// Replaces the custom items of the definition's configuration by exactly
// these items, all long.
void set_custom_items(VT_Plotter_Definition& definition, const CustomItems& items);
// Gives items of the definition's configuration new values.
void change_custom_items(VT_Plotter_Definition& definition, const CustomItems& items);

// Reaches the device's state that later plot steps set or read.
class RasterDriverTestAccess {
public:
    static const VT_RASTER_Plotter_Definition* definition(const RASTER_Driver& device) {
        return device.m_plotter_definition.get();
    }
    static uint32_t back_color(const RASTER_Driver& device) { return device.m_back_color; }
    static uint32_t palette_entry(const RASTER_Driver& device, int index) { return device.m_palette.entry(index); }
    static const ColorSubstitution& substitution(const RASTER_Driver& device) { return device.m_substitution; }
    static const std::array<std::array<int32_t, 2>, 9>& settings_by_resolution(const RASTER_Driver& device) {
        return device.m_settings.paper_settings_by_resolution;
    }
    // Device_ID, PaperKindMode_mk, PaperKindMode_pk, ColorCorrectMode, CartrigeOpt, Color8Mode.
    static std::array<int32_t, 6> printer_values(const RASTER_Driver& device) {
        return {device.m_settings.Device_ID, device.m_settings.PaperKindMode_mk, device.m_settings.PaperKindMode_pk,
                device.m_settings.ColorCorrectMode, device.m_settings.CartrigeOpt, device.m_settings.Color8Mode};
    }
    static int32_t media_source_code(const RASTER_Driver& device) { return device.m_engine_selection.MediaSourceCode; }
    static int32_t media_size_index(const RASTER_Driver& device) { return device.m_engine_selection.MediaSizeIndex; }
    static void set_media_size_index(RASTER_Driver& device, int32_t index) {
        device.m_engine_selection.MediaSizeIndex = index;
    }
    static int32_t print_mode_index(const RASTER_Driver& device) { return device.m_engine_selection.PrintModeIndex; }
    static int32_t color_output(const RASTER_Driver& device) { return device.m_engine_selection.ColorOutput; }
    static int32_t copies(const RASTER_Driver& device) { return device.m_engine_selection.copies; }
    static int32_t print_width(const RASTER_Driver& device) { return device.m_page.print_width; }
    static void set_color_system(RASTER_Driver& device, int32_t system) { device.m_color_system = system; }
    static int32_t picture_counter(const RASTER_Driver& device) { return device.m_picture_counter; }
    static void set_picture_counter(RASTER_Driver& device, int32_t value) { device.m_picture_counter = value; }
    static std::array<int32_t, 9> paper_settings(const RASTER_Driver& device) { return device.m_page.paper_settings; }
    // What establish_configuration sets: the resolution and the paper
    // settings of that resolution.
    static void set_resolution(RASTER_Driver& device, int32_t dpi) { device.m_dpi = dpi; }
    static void set_paper_setting(RASTER_Driver& device, PaperSettingItem item, int32_t value) {
        device.m_page.paper_settings[static_cast<std::size_t>(item)] = value;
    }
};
