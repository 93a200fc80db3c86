/*
 * The validator accepts a configuration only if its media source is listed in the capabilities,
 * its media size is listed under that same source, and its current resolution, colour and memory
 * entry is found in the capabilities. The definition keeps shared handles to the meta
 * capabilities, capabilities, configuration, shoebox and error handler, and its getters return
 * them as they are. The validator and the class factory are made anew on each request. The
 * bidirectional getters return empty pointers, and every window-based configuration hook answers
 * false.
 */
#include "plotcfg/plotter_definition.h"

#include <algorithm>

#include "plotcfg/class_factory.h"

VT_Plotter_Validator::~VT_Plotter_Validator() = default;

// If any of the four parts is missing, the configuration is refused before anything is compared.
bool VT_Plotter_Validator::validate(const VT_Std_Plotter_Capabilities& capabilities,
                                    const VT_Std_Plotter_Configuration& configuration) const {
    const auto media_caps = capabilities.get_media_capabilities();
    const auto media = configuration.get_media_configuration();
    const auto rcm_caps = capabilities.get_res_color_mem_capabilities();
    const auto rcm = configuration.get_res_color_mem_configuration();
    if (!media_caps || !media || !rcm_caps || !rcm) return false;
    const auto& sources = media_caps->sources();
    const auto& sizes = media_caps->sizes();
    // Each listed source is a pair keyed by its first member, so only the name of the source is
    // compared.
    const bool source_known = std::any_of(sources.begin(), sources.end(),
                                          [&](const auto& s) { return s.first == media->get_media_source(); });
    // The source and the size name must match within one entry. For example, if "A0" is listed
    // only under a roll source, then choosing a tray source with "A0" makes size_known false, even
    // though the tray source appears in the list of sources.
    const bool size_known = std::any_of(sizes.begin(), sizes.end(), [&](const auto& s) {
        return s.first == media->get_media_source() && s.second.name == media->get_media_size();
    });
    // A null result from get_entry means the configuration's current entry is not among those the
    // capabilities list.
    return source_known && size_known && rcm_caps->get_entry(rcm->get_current_entry()) != nullptr;
}

VT_Plotter_Definition::VT_Plotter_Definition(const VT_Smart_Pointer<VT_Error_Handler>& handler)
    : m_error_handler(handler) {}

VT_Plotter_Definition::~VT_Plotter_Definition() = default;
VT_Std_Plotter_Definition::~VT_Std_Plotter_Definition() = default;

VT_Smart_Pointer<VT_Meta_Capabilities> VT_Plotter_Definition::get_meta_capabilities() const { return m_meta; }
VT_Smart_Pointer<VT_Std_Plotter_Capabilities> VT_Plotter_Definition::get_plotter_capabilities() const {
    return m_capabilities;
}
// The definition has no bidirectional data, so both bidi getters return empty pointers and callers
// must check for them.
VT_Smart_Pointer<VT_Object> VT_Plotter_Definition::get_bidi_capabilities() const { return {}; }
VT_Smart_Pointer<VT_Std_Plotter_Configuration> VT_Plotter_Definition::get_plotter_configuration() const {
    return m_configuration;
}
VT_Smart_Pointer<VT_Object> VT_Plotter_Definition::get_bidi_configuration() const { return {}; }
VT_Smart_Pointer<VT_Plotter_Validator> VT_Plotter_Definition::get_plotter_validator() const {
    // Each call builds a new validator, which holds no state; validation depends only on the
    // arguments passed to validate.
    return VT_Smart_Pointer<VT_Plotter_Validator>(new VT_Plotter_Validator);
}
VT_Smart_Pointer<VT_Std_Plotter_Class_Factory> VT_Plotter_Definition::get_class_factory() const {
    return VT_Smart_Pointer<VT_Std_Plotter_Class_Factory>(new VT_Std_Plotter_Class_Factory);
}
VT_Smart_Pointer<VT_Shoebox> VT_Plotter_Definition::get_shoebox() const { return m_shoebox; }
VT_Smart_Pointer<VT_Error_Handler> VT_Plotter_Definition::get_error_handler() const { return m_error_handler; }

void VT_Plotter_Definition::set_meta_capabilities(VT_Meta_Capabilities* meta) { m_meta = meta; }
void VT_Plotter_Definition::set_plotter_capabilities(VT_Std_Plotter_Capabilities* capabilities) {
    m_capabilities = capabilities;
}
void VT_Plotter_Definition::set_plotter_configuration(VT_Std_Plotter_Configuration* configuration) {
    m_configuration = configuration;
}
void VT_Plotter_Definition::set_shoebox(const VT_Smart_Pointer<VT_Shoebox>& shoebox) { m_shoebox = shoebox; }

// None of these hooks shows a dialog or offers a custom or longplot UI, so each one answers false
// and leaves its arguments untouched.
bool VT_Plotter_Definition::DevmodeConfigure(HWND) { return false; }
bool VT_Plotter_Definition::Custom_Config_UI_Available() { return false; }
bool VT_Plotter_Definition::CustomConfigure(HWND) { return false; }
bool VT_Plotter_Definition::Longplot_UI_Available() { return false; }
bool VT_Plotter_Definition::LongplotUI(HWND) { return false; }
bool VT_Plotter_Definition::get_driver_hints_helpfile(VT_String&, VT_String&) { return false; }
bool VT_Plotter_Definition::get_true_device_colors(const VT_Smart_Pointer<VT_Palette>&) { return false; }
