// The host's standard class factory: makes the host objects that describe
// and drive a plotter. Every creation answers null when memory is exhausted.
#pragma once

#include <functional>
#include <vector>

#include "plotcfg/caps_loader.h"
#include "plotcfg/error.h"
#include "plotcfg/plotter_definition.h"
#include "plotcfg/plotter_io.h"
#include "plotcfg/smart_pointer.h"

// Names of the capabilities a host lists to the user (media sizes, entries).
class VEXEL_API VT_Caps_Name_List : public VT_Object {
public:
    ~VT_Caps_Name_List() override;
    std::vector<VT_String> names;
};

// Host side: how the standard factory makes the plot output that a device
// asks for with its error handler. The host prepares its output (a
// destination, a message hook) and keeps a counted reference of its own, so
// that it can finish the plot's document after the device's last page.
// Without a maker (or when it answers null) a new plain VT_Plotter_IO is made.
using VT_Plot_Output_Maker = std::function<VT_Plotter_IO*(const VT_Smart_Pointer<VT_Error_Handler>& handler)>;
VEXEL_API void VT_set_plot_output_maker(VT_Plot_Output_Maker maker);

class VEXEL_API VT_Std_Plotter_Class_Factory : public VT_Object {
public:
    ~VT_Std_Plotter_Class_Factory() override;

    virtual VT_Caps_Loader* VD_Create_Caps_Loader(const VT_Smart_Pointer<VT_Error_Handler>& handler);
    virtual VT_Meta_Capabilities* VD_Create_Meta_Capabilities();
    virtual VT_Model* VD_Create_Model();
    virtual VT_Family* VD_Create_Family();
    virtual VT_Media_Capabilities* VD_Create_Media_Capabilities();
    virtual VT_Plotter_IO_Capabilities* VD_Create_Plotter_IO_Capabilities();
    virtual VT_Pen_Capabilities* VD_Create_Pen_Capabilities();
    virtual VT_Raster_Capabilities* VD_Create_Raster_Capabilities();
    virtual VT_Linetype_Capabilities* VD_Create_Linetype_Capabilities();
    virtual VT_ResColorMem_Capabilities* VD_Create_ResColorMem_Capabilities();
    virtual VT_InitTerm_Capabilities* VD_Create_InitTerm_Capabilities();
    virtual VT_Custom_Capabilities* VD_Create_Custom_Capabilities();
    virtual VT_Media_Configuration* VD_Create_Media_Configuration();
    virtual VT_Plotter_IO_Configuration* VD_Create_Plotter_IO_Configuration();
    virtual VT_Pen_Configuration* VD_Create_Pen_Configuration();
    virtual VT_ResColorMem_Configuration* VD_Create_ResColorMem_Configuration();
    virtual VT_InitTerm_Configuration* VD_Create_InitTerm_Configuration();
    virtual VT_Custom_Configuration* VD_Create_Custom_Configurations();
    virtual VT_Plotter_IO* VD_Create_Plotter_IO(const VT_Smart_Pointer<VT_Error_Handler>& handler);
    virtual VT_Plotter_Validator* VD_Create_Plotter_Validator();
    virtual VT_Std_Plotter_Capabilities* VD_Create_Plotter_Capabilities(const VT_String& name, const VT_String& family,
                                                                        const VT_String& model);
    virtual VT_Caps_Name_List* VD_Create_Caps_Name_List_Object();
    virtual VT_Caps_Name_List* VD_Create_Caps_Name_List(const VT_String& kind);
    virtual VT_Std_Plotter_Configuration* VD_Create_Plotter_Configuration(const VT_String& name,
                                                                          const VT_String& family,
                                                                          const VT_String& model);
    virtual VT_Plotter_Definition* VD_Create_Plotter_Definition(const VT_Smart_Pointer<VT_Error_Handler>& handler);
    virtual VT_Shoebox* VD_Create_Shoebox();
    virtual VT_Mervane_Shoebox* VD_Create_Mervane_Shoebox();
};
