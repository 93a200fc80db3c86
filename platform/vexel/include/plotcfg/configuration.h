// The host's standard plotter configuration: what is chosen, as parts.
// Setters keep a copy of the part given; getters answer that copy.
#pragma once

#include "plotcfg/custom_items.h"
#include "plotcfg/media.h"
#include "plotcfg/plotter_parts.h"
#include "plotcfg/res_color_mem.h"
#include "plotcfg/smart_pointer.h"

class VEXEL_API VT_Std_Plotter_Configuration : public VT_Object {
public:
    VT_Std_Plotter_Configuration();
    VT_Std_Plotter_Configuration(const VT_Std_Plotter_Configuration&) = delete;
    VT_Std_Plotter_Configuration& operator=(const VT_Std_Plotter_Configuration&) = delete;
    ~VT_Std_Plotter_Configuration() override;

    virtual VT_Smart_Pointer<VT_Media_Configuration> get_media_configuration() const;
    virtual VT_Smart_Pointer<VT_Plotter_IO_Configuration> get_io_configuration() const;
    virtual VT_Smart_Pointer<VT_ResColorMem_Configuration> get_res_color_mem_configuration() const;
    virtual VT_Smart_Pointer<VT_InitTerm_Configuration> get_init_term_configuration() const;
    virtual VT_Smart_Pointer<VT_Pen_Configuration> get_phys_pen_configuration() const;
    virtual VT_Smart_Pointer<VT_Custom_Configuration> get_custom_configuration() const;
    // Whether the configuration was checked against the capabilities, and
    // whether it is the plotter's default one.
    virtual bool get_validated() const;
    virtual bool get_default() const;
    virtual void set_media_configuration(const VT_Media_Configuration* part);
    virtual void set_io_configuration(const VT_Plotter_IO_Configuration* part);
    virtual void set_res_color_mem_configuration(const VT_ResColorMem_Configuration* part);
    virtual void set_init_term_configuration(const VT_InitTerm_Configuration* part);
    virtual void set_phys_pen_configuration(const VT_Pen_Configuration* part);
    virtual void set_custom_configuration(const VT_Custom_Configuration* part);
    // A copy of the whole; null when memory is exhausted.
    virtual VT_Std_Plotter_Configuration* clone() const;

    // Host side.
    void set_validated(bool on) { m_validated = on; }
    void set_default(bool on) { m_default = on; }

private:
    VT_Smart_Pointer<VT_Media_Configuration> m_media;
    VT_Smart_Pointer<VT_Plotter_IO_Configuration> m_io;
    VT_Smart_Pointer<VT_ResColorMem_Configuration> m_res_color_mem;
    VT_Smart_Pointer<VT_InitTerm_Configuration> m_init_term;
    VT_Smart_Pointer<VT_Pen_Configuration> m_pens;
    VT_Smart_Pointer<VT_Custom_Configuration> m_custom;
    bool m_validated = false;
    bool m_default = false;
};
