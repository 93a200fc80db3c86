// The driver's plotter definition.
#pragma once

#include "plotcfg/error.h"
#include "plotcfg/plotter_definition.h"

class VT_RASTER_Plotter_Definition : public VT_Plotter_Definition {
public:
    explicit VT_RASTER_Plotter_Definition(const VT_Smart_Pointer<VT_Error_Handler>& handler);
    ~VT_RASTER_Plotter_Definition() override;

private:
    VT_Smart_Pointer<VT_Error_Handler> m_error_handler;
};
