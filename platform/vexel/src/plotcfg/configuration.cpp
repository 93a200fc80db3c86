/*
 * Holds one plotter configuration as six parts (media, I/O, resolution-colour-memory, init-term,
 * physical pens and custom) plus a validated flag and a default flag. The getters hand out the
 * stored smart pointers as they are. Each setter passes its part to VT_keep_copy, labelled with
 * the setter's own name. clone builds a new configuration through those same setters and then
 * copies the two flags.
 */
#include "plotcfg/configuration.h"

#include <memory>

#include "plotcfg/part_copy.h"

VT_Std_Plotter_Configuration::VT_Std_Plotter_Configuration() = default;
VT_Std_Plotter_Configuration::~VT_Std_Plotter_Configuration() = default;

VT_Smart_Pointer<VT_Media_Configuration> VT_Std_Plotter_Configuration::get_media_configuration() const {
    return m_media;
}
VT_Smart_Pointer<VT_Plotter_IO_Configuration> VT_Std_Plotter_Configuration::get_io_configuration() const {
    return m_io;
}
VT_Smart_Pointer<VT_ResColorMem_Configuration> VT_Std_Plotter_Configuration::get_res_color_mem_configuration() const {
    return m_res_color_mem;
}
VT_Smart_Pointer<VT_InitTerm_Configuration> VT_Std_Plotter_Configuration::get_init_term_configuration() const {
    return m_init_term;
}
VT_Smart_Pointer<VT_Pen_Configuration> VT_Std_Plotter_Configuration::get_phys_pen_configuration() const {
    return m_pens;
}
VT_Smart_Pointer<VT_Custom_Configuration> VT_Std_Plotter_Configuration::get_custom_configuration() const {
    return m_custom;
}
bool VT_Std_Plotter_Configuration::get_validated() const { return m_validated; }
bool VT_Std_Plotter_Configuration::get_default() const { return m_default; }

void VT_Std_Plotter_Configuration::set_media_configuration(const VT_Media_Configuration* part) {
    VT_keep_copy(m_media, part, L"VT_Std_Plotter_Configuration::set_media_configuration");
}
void VT_Std_Plotter_Configuration::set_io_configuration(const VT_Plotter_IO_Configuration* part) {
    VT_keep_copy(m_io, part, L"VT_Std_Plotter_Configuration::set_io_configuration");
}
void VT_Std_Plotter_Configuration::set_res_color_mem_configuration(const VT_ResColorMem_Configuration* part) {
    VT_keep_copy(m_res_color_mem, part, L"VT_Std_Plotter_Configuration::set_res_color_mem_configuration");
}
void VT_Std_Plotter_Configuration::set_init_term_configuration(const VT_InitTerm_Configuration* part) {
    VT_keep_copy(m_init_term, part, L"VT_Std_Plotter_Configuration::set_init_term_configuration");
}
void VT_Std_Plotter_Configuration::set_phys_pen_configuration(const VT_Pen_Configuration* part) {
    VT_keep_copy(m_pens, part, L"VT_Std_Plotter_Configuration::set_phys_pen_configuration");
}
void VT_Std_Plotter_Configuration::set_custom_configuration(const VT_Custom_Configuration* part) {
    VT_keep_copy(m_custom, part, L"VT_Std_Plotter_Configuration::set_custom_configuration");
}

// Gives the caller ownership of a new configuration, or null. If any setter throws a VT_Exception,
// the unique_ptr frees the half-built copy, so a failed clone leaks nothing and answers null
// rather than a configuration that lacks some parts.
VT_Std_Plotter_Configuration* VT_Std_Plotter_Configuration::clone() const {
    std::unique_ptr<VT_Std_Plotter_Configuration> copy(new VT_Std_Plotter_Configuration);
    if (!copy) return nullptr;
    try {
        copy->set_media_configuration(m_media.get());
        copy->set_io_configuration(m_io.get());
        copy->set_res_color_mem_configuration(m_res_color_mem.get());
        copy->set_init_term_configuration(m_init_term.get());
        copy->set_phys_pen_configuration(m_pens.get());
        copy->set_custom_configuration(m_custom.get());
    } catch (const VT_Exception&) {
        return nullptr;
    }
    // The flags are copied last and directly because no setter covers them, so a clone of a
    // validated default configuration stays validated and default.
    copy->m_validated = m_validated;
    copy->m_default = m_default;
    return copy.release();
}
