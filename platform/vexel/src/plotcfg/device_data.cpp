/*
 * Gives VT_Plotter_Device_Data a base behaviour in which nearly every query answers zero, false or
 * null, and every event hook does nothing. Only the two bounds setters and the plot-transparency
 * setter keep state. The option getters return references to members of this object. Each *_all
 * method forwards to its single counterpart, so both forms give the same result here.
 */
#include "plotcfg/device_data.h"

VT_Device_Data::~VT_Device_Data() = default;

VT_Plotter_Device_Data::VT_Plotter_Device_Data() = default;
VT_Plotter_Device_Data::~VT_Plotter_Device_Data() = default;

int VT_Plotter_Device_Data::host_query() { return 0; }
// Two option sets are kept apart: this getter answers the defaults, and
// get_current_renderer_options answers the working set. Both references stay valid as long as the
// object lives.
const VT_Renderer_Options& VT_Plotter_Device_Data::get_renderer_options() { return m_default_options; }
const VT_Renderer_Options& VT_Plotter_Device_Data::get_current_renderer_options() { return m_working_options; }
void VT_Plotter_Device_Data::optimize_current_options() {}
void VT_Plotter_Device_Data::optimize_current_renderer_options() {}
VT_Option_Table& VT_Plotter_Device_Data::get_option_table() { return m_option_table; }
int VT_Plotter_Device_Data::establish_configuration() { return 0; }
// Answers whatever establish_configuration answers, which is 0 here.
int VT_Plotter_Device_Data::establish_all() { return establish_configuration(); }
void VT_Plotter_Device_Data::begin_picture(const VT_Document_Info&) {}
void VT_Plotter_Device_Data::begin_picture_all(const VT_Document_Info& document) { begin_picture(document); }
void VT_Plotter_Device_Data::end_picture() {}
void VT_Plotter_Device_Data::end_picture_all() { end_picture(); }
void VT_Plotter_Device_Data::update(int) {}
void VT_Plotter_Device_Data::update_all(int what) { update(what); }
void VT_Plotter_Device_Data::idle() {}
void VT_Plotter_Device_Data::set_plotter_definition(const VT_Smart_Pointer<VT_Plotter_Definition>&) {}
void VT_Plotter_Device_Data::set_error_handler(const VT_Smart_Pointer<VT_Error_Handler>&) {}
VT_Plotter_Definition* VT_Plotter_Device_Data::get_plotter_definition() { return nullptr; }
bool VT_Plotter_Device_Data::get_banding_requirements() { return false; }
bool VT_Plotter_Device_Data::get_banding_rectangle(VT_Device_Rect&) { return false; }
bool VT_Plotter_Device_Data::is_preplot_pass() { return false; }
bool VT_Plotter_Device_Data::can_alpha_blend() { return false; }
bool VT_Plotter_Device_Data::truetype_text_info() { return false; }
void VT_Plotter_Device_Data::set_true_bounds(const VT_Device_Rect& bounds) { m_true_bounds = bounds; }
void VT_Plotter_Device_Data::set_current_viewport_bounds(const VT_Device_Rect& bounds) { m_viewport_bounds = bounds; }
bool VT_Plotter_Device_Data::get_tessellate_text_to_triangles() { return false; }
void VT_Plotter_Device_Data::set_plot_transparency(bool on) { m_plot_transparency = on; }
bool VT_Plotter_Device_Data::get_plot_transparency() { return m_plot_transparency; }
