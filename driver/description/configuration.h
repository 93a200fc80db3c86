// The driver's plotter configuration: the host's standard configuration,
// built with empty parts made through the driver's class factory.
#pragma once

#include "varno/export.h"
#include "plotcfg/configuration.h"

class VARNO_EXPORT VT_RASTER_Plotter_Configuration : public VT_Std_Plotter_Configuration {
public:
    VT_RASTER_Plotter_Configuration();
    ~VT_RASTER_Plotter_Configuration() override;
};
