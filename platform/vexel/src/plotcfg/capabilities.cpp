/*
 * Standard plotter capabilities: an object that holds eight capability parts, each in a smart
 * pointer. The getters hand out the stored pointer and the setters route every incoming part
 * through VT_keep_copy together with the setter's own name, which makes VT_keep_copy the only
 * place that decides what is stored. clone builds a fresh object by feeding this object's parts
 * through those same setters, so a clone holds exactly what the setters would make of them.
 */
#include "plotcfg/capabilities.h"

#include <memory>

#include "plotcfg/part_copy.h"

VT_Std_Plotter_Capabilities::VT_Std_Plotter_Capabilities() = default;
VT_Std_Plotter_Capabilities::~VT_Std_Plotter_Capabilities() = default;

// Each getter returns its VT_Smart_Pointer by value, a counted reference that the caller then
// holds independently of this object.
VT_Smart_Pointer<VT_Media_Capabilities> VT_Std_Plotter_Capabilities::get_media_capabilities() const {
    return m_media;
}
VT_Smart_Pointer<VT_Plotter_IO_Capabilities> VT_Std_Plotter_Capabilities::get_io_capabilities() const {
    return m_io;
}
VT_Smart_Pointer<VT_Pen_Capabilities> VT_Std_Plotter_Capabilities::get_phys_pen_capabilities() const {
    return m_pens;
}
VT_Smart_Pointer<VT_Raster_Capabilities> VT_Std_Plotter_Capabilities::get_raster_capabilities() const {
    return m_raster;
}
VT_Smart_Pointer<VT_Linetype_Capabilities> VT_Std_Plotter_Capabilities::get_linetype_capabilities() const {
    return m_linetypes;
}
VT_Smart_Pointer<VT_ResColorMem_Capabilities> VT_Std_Plotter_Capabilities::get_res_color_mem_capabilities() const {
    return m_res_color_mem;
}
VT_Smart_Pointer<VT_InitTerm_Capabilities> VT_Std_Plotter_Capabilities::get_init_term_capabilities() const {
    return m_init_term;
}
VT_Smart_Pointer<VT_Custom_Capabilities> VT_Std_Plotter_Capabilities::get_custom_capabilities() const {
    return m_custom;
}

// The setter's full name goes to VT_keep_copy as a label, one distinct label for each of the eight
// setters.
void VT_Std_Plotter_Capabilities::set_media_capabilities(const VT_Media_Capabilities* part) {
    VT_keep_copy(m_media, part, L"VT_Std_Plotter_Capabilities::set_media_capabilities");
}
void VT_Std_Plotter_Capabilities::set_io_capabilities(const VT_Plotter_IO_Capabilities* part) {
    VT_keep_copy(m_io, part, L"VT_Std_Plotter_Capabilities::set_io_capabilities");
}
void VT_Std_Plotter_Capabilities::set_phys_pen_capabilities(const VT_Pen_Capabilities* part) {
    VT_keep_copy(m_pens, part, L"VT_Std_Plotter_Capabilities::set_phys_pen_capabilities");
}
void VT_Std_Plotter_Capabilities::set_raster_capabilities(const VT_Raster_Capabilities* part) {
    VT_keep_copy(m_raster, part, L"VT_Std_Plotter_Capabilities::set_raster_capabilities");
}
void VT_Std_Plotter_Capabilities::set_linetype_capabilities(const VT_Linetype_Capabilities* part) {
    VT_keep_copy(m_linetypes, part, L"VT_Std_Plotter_Capabilities::set_linetype_capabilities");
}
void VT_Std_Plotter_Capabilities::set_res_color_mem_capabilities(const VT_ResColorMem_Capabilities* part) {
    VT_keep_copy(m_res_color_mem, part, L"VT_Std_Plotter_Capabilities::set_res_color_mem_capabilities");
}
void VT_Std_Plotter_Capabilities::set_init_term_capabilities(const VT_InitTerm_Capabilities* part) {
    VT_keep_copy(m_init_term, part, L"VT_Std_Plotter_Capabilities::set_init_term_capabilities");
}
void VT_Std_Plotter_Capabilities::set_custom_capabilities(const VT_Custom_Capabilities* part) {
    VT_keep_copy(m_custom, part, L"VT_Std_Plotter_Capabilities::set_custom_capabilities");
}

// The copy is filled part by part through the public setters, so absent parts are passed on as
// null and the clone gets whatever VT_keep_copy makes of each.
VT_Std_Plotter_Capabilities* VT_Std_Plotter_Capabilities::clone() const {
    std::unique_ptr<VT_Std_Plotter_Capabilities> copy(new VT_Std_Plotter_Capabilities);
    if (!copy) return nullptr;
    // If any setter throws VT_Exception, the unique_ptr destroys the half-filled copy and the
    // caller gets null; other exceptions propagate after the same cleanup.
    try {
        copy->set_media_capabilities(m_media.get());
        copy->set_io_capabilities(m_io.get());
        copy->set_phys_pen_capabilities(m_pens.get());
        copy->set_raster_capabilities(m_raster.get());
        copy->set_linetype_capabilities(m_linetypes.get());
        copy->set_res_color_mem_capabilities(m_res_color_mem.get());
        copy->set_init_term_capabilities(m_init_term.get());
        copy->set_custom_capabilities(m_custom.get());
    } catch (const VT_Exception&) {
        return nullptr;
    }
    // release hands ownership of the finished copy to the caller.
    return copy.release();
}
