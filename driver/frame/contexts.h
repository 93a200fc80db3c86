// Context texts of the driver's errors: the operation that failed.
#pragma once

namespace context {
// Each text names the operation as a qualified member or routine name. It is written into an error
// as its context.
inline constexpr const wchar_t* spd_initialize_palette = L"RASTER_Driver::spd_initialize_palette";
inline constexpr const wchar_t* get_plotter_definition = L"RASTER_Driver::get_plotter_definition";
inline constexpr const wchar_t* set_error_handler = L"RASTER_Driver::set_error_handler";
inline constexpr const wchar_t* establish_configuration = L"RASTER_Driver::establish_configuration";
inline constexpr const wchar_t* begin_picture = L"RASTER_Driver::begin_picture";
inline constexpr const wchar_t* end_picture = L"RASTER_Driver::end_picture";
// The drawing operations are named by their plain routine names, without a class prefix.
inline constexpr const wchar_t* draw_dci_dot = L"raster_plotter_draw_dci_dot";
inline constexpr const wchar_t* draw_over400dpi_dci_dot = L"raster_plotter_draw_over400dpi_dci_dot";
inline constexpr const wchar_t* draw_rgb32_image = L"raster_plotter_draw_rgb32_image";
inline constexpr const wchar_t* draw_index8_image = L"raster_plotter_draw_index8_image";
inline constexpr const wchar_t* draw_dci_ism_image = L"raster_plotter_draw_dci_ism_image";
inline constexpr const wchar_t* clear_drawing_buffer = L"raster_plotter_clear_drawing_buffer";
inline constexpr const wchar_t* init_meta_caps = L"VT_RASTER_Plotter_Definition::initMetaCaps";
// The constructor texts suit the raise_creation_error overload that takes a context in place of
// the unit's name.
inline constexpr const wchar_t* capabilities_constructor =
    L"VT_RASTER_Plotter_Capabilities::VT_RASTER_Plotter_Capabilities";
inline constexpr const wchar_t* configuration_constructor =
    L"VT_RASTER_Plotter_Configuration::VT_RASTER_Plotter_Configuration";
}  // namespace context
