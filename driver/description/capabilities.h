// The driver's plotter capabilities: the host's standard capabilities, built
// with empty parts made through the driver's class factory.
#pragma once

#include "varno/export.h"
#include "plotcfg/capabilities.h"

class VARNO_EXPORT VT_RASTER_Plotter_Capabilities : public VT_Std_Plotter_Capabilities {
public:
    VT_RASTER_Plotter_Capabilities();
    ~VT_RASTER_Plotter_Capabilities() override;
};
