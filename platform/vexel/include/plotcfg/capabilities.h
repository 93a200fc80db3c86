// The host's standard plotter capabilities: what a plotter can do, as parts.
// Setters keep a copy of the part given; getters answer that copy.
#pragma once

#include "plotcfg/custom_items.h"
#include "plotcfg/media.h"
#include "plotcfg/plotter_parts.h"
#include "plotcfg/res_color_mem.h"
#include "plotcfg/smart_pointer.h"

// Holds eight capability parts, one smart-pointer field for each getter and setter pair below,
// with no other state declared.
class VEXEL_API VT_Std_Plotter_Capabilities : public VT_Object {
public:
    VT_Std_Plotter_Capabilities();
    // Copying and assignment are deleted, so a second instance comes only from clone(), which may
    // answer null and must be checked by the caller.
    VT_Std_Plotter_Capabilities(const VT_Std_Plotter_Capabilities&) = delete;
    VT_Std_Plotter_Capabilities& operator=(const VT_Std_Plotter_Capabilities&) = delete;
    ~VT_Std_Plotter_Capabilities() override;

    virtual VT_Smart_Pointer<VT_Media_Capabilities> get_media_capabilities() const;
    virtual VT_Smart_Pointer<VT_Plotter_IO_Capabilities> get_io_capabilities() const;
    virtual VT_Smart_Pointer<VT_Pen_Capabilities> get_phys_pen_capabilities() const;
    virtual VT_Smart_Pointer<VT_Raster_Capabilities> get_raster_capabilities() const;
    virtual VT_Smart_Pointer<VT_Linetype_Capabilities> get_linetype_capabilities() const;
    virtual VT_Smart_Pointer<VT_ResColorMem_Capabilities> get_res_color_mem_capabilities() const;
    virtual VT_Smart_Pointer<VT_InitTerm_Capabilities> get_init_term_capabilities() const;
    virtual VT_Smart_Pointer<VT_Custom_Capabilities> get_custom_capabilities() const;
    // Setters take a const pointer; because only a copy is kept, the caller keeps whatever it
    // passed, and later changes to it do not reach this object.
    virtual void set_media_capabilities(const VT_Media_Capabilities* part);
    virtual void set_io_capabilities(const VT_Plotter_IO_Capabilities* part);
    virtual void set_phys_pen_capabilities(const VT_Pen_Capabilities* part);
    virtual void set_raster_capabilities(const VT_Raster_Capabilities* part);
    virtual void set_linetype_capabilities(const VT_Linetype_Capabilities* part);
    virtual void set_res_color_mem_capabilities(const VT_ResColorMem_Capabilities* part);
    virtual void set_init_term_capabilities(const VT_InitTerm_Capabilities* part);
    virtual void set_custom_capabilities(const VT_Custom_Capabilities* part);
    // A copy of the whole; null when memory is exhausted.
    virtual VT_Std_Plotter_Capabilities* clone() const;

private:
    // Every getter and setter is virtual, so a subclass can answer or store its parts some other
    // way than through these fields.
    VT_Smart_Pointer<VT_Media_Capabilities> m_media;
    VT_Smart_Pointer<VT_Plotter_IO_Capabilities> m_io;
    VT_Smart_Pointer<VT_Pen_Capabilities> m_pens;
    VT_Smart_Pointer<VT_Raster_Capabilities> m_raster;
    VT_Smart_Pointer<VT_Linetype_Capabilities> m_linetypes;
    VT_Smart_Pointer<VT_ResColorMem_Capabilities> m_res_color_mem;
    VT_Smart_Pointer<VT_InitTerm_Capabilities> m_init_term;
    VT_Smart_Pointer<VT_Custom_Capabilities> m_custom;
};
