// The plotter device base: what the host drives through a plot. A driver's
// device derives from it, places its routines in the action table and fills
// in the operations of the plot steps; the host's "_all" operations run the
// steps in the host's order.
#pragma once

#include <utility>
#include <vector>

#include "plotcfg/document_info.h"
#include "plotcfg/error.h"
#include "plotcfg/plotter_definition.h"
#include "plotcfg/smart_pointer.h"
#include "vexel/renderer.h"

class VEXEL_API VT_Device_Data : public VT_Object {
public:
    ~VT_Device_Data() override;
};

// Named options of a device.
struct VEXEL_API VT_Option_Table {
    std::vector<std::pair<VT_String, VT_String>> entries;
};

// A rectangle in device coordinates.
struct VT_Device_Rect {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class VEXEL_API VT_Plotter_Device_Data : public VT_Device_Data, public VT_Renderer_Data {
public:
    VT_Plotter_Device_Data();
    ~VT_Plotter_Device_Data() override;

    virtual int host_query();
    virtual const VT_Renderer_Options& get_renderer_options();
    virtual const VT_Renderer_Options& get_current_renderer_options();
    virtual void optimize_current_options();
    virtual void optimize_current_renderer_options();
    virtual VT_Option_Table& get_option_table();
    virtual int establish_configuration();
    virtual int establish_all();
    virtual void begin_picture(const VT_Document_Info& document);
    virtual void begin_picture_all(const VT_Document_Info& document);
    virtual void end_picture();
    virtual void end_picture_all();
    virtual void update(int what);
    virtual void update_all(int what);
    virtual void idle();
    virtual void set_plotter_definition(const VT_Smart_Pointer<VT_Plotter_Definition>& definition);
    virtual void set_error_handler(const VT_Smart_Pointer<VT_Error_Handler>& handler);
    virtual VT_Plotter_Definition* get_plotter_definition();
    virtual bool get_banding_requirements();
    virtual bool get_banding_rectangle(VT_Device_Rect& band);
    virtual bool is_preplot_pass();
    virtual bool can_alpha_blend();
    virtual bool truetype_text_info();
    virtual void set_true_bounds(const VT_Device_Rect& bounds);
    virtual void set_current_viewport_bounds(const VT_Device_Rect& bounds);
    virtual bool get_tessellate_text_to_triangles();
    virtual void set_plot_transparency(bool on);
    virtual bool get_plot_transparency();

    // The renderer's working options for the plot.
    const VT_Renderer_Options& working_renderer_options() const { return m_working_options; }
    const VT_Plotter_Options& plotter_options() const { return m_plotter_options; }

protected:
    VT_Renderer_Options& default_options() { return m_default_options; }
    VT_Renderer_Options& working_options() { return m_working_options; }
    VT_Plotter_Options& plotter_options_record() { return m_plotter_options; }

private:
    VT_Renderer_Options m_default_options;
    VT_Renderer_Options m_working_options;
    VT_Plotter_Options m_plotter_options;
    VT_Option_Table m_option_table;
    VT_Device_Rect m_true_bounds;
    VT_Device_Rect m_viewport_bounds;
    bool m_plot_transparency = false;
};
