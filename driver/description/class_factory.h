// The driver's class factory: the host's standard factory, making the
// driver's own capabilities, configuration, definition and caps loader.
#pragma once

#include "frame/export.h"
#include "plotcfg/class_factory.h"

class VARNO_EXPORT VT_RASTER_Plotter_Class_Factory : public VT_Std_Plotter_Class_Factory {
public:
    VT_RASTER_Plotter_Class_Factory();
    ~VT_RASTER_Plotter_Class_Factory() override;

    VT_Caps_Loader* VD_Create_Caps_Loader(const VT_Smart_Pointer<VT_Error_Handler>& handler) override;
    VT_Std_Plotter_Capabilities* VD_Create_Plotter_Capabilities(const VT_String&, const VT_String&,
                                                                const VT_String&) override;
    VT_Std_Plotter_Configuration* VD_Create_Plotter_Configuration(const VT_String&, const VT_String&,
                                                                  const VT_String&) override;
    VT_Plotter_Definition* VD_Create_Plotter_Definition(const VT_Smart_Pointer<VT_Error_Handler>& handler) override;
};
