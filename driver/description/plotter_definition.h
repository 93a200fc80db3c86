// The driver's plotter definition: the host's standard definition with the
// driver's identity read from the printer's model description, the driver's
// custom properties, its help file and its true device colours.
#pragma once

#include "varno/class_factory.h"
#include "varno/export.h"
#include "plotcfg/plotter_definition.h"

class VARNO_EXPORT VT_RASTER_Plotter_Definition : public VT_Std_Plotter_Definition {
public:
    explicit VT_RASTER_Plotter_Definition(const VT_Smart_Pointer<VT_Error_Handler>& handler);
    ~VT_RASTER_Plotter_Definition() override;

    bool Custom_Config_UI_Available() override;
    bool CustomConfigure(HWND parent) override;
    bool get_driver_hints_helpfile(VT_String& file, VT_String& topic) override;
    bool get_true_device_colors(const VT_Smart_Pointer<VT_Palette>& palette) override;

private:
    void initMetaCaps();

    VT_Smart_Pointer<VT_RASTER_Plotter_Class_Factory> m_cf;
};
