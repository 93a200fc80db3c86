#include "description/plotter_definition.h"

VT_RASTER_Plotter_Definition::VT_RASTER_Plotter_Definition(const VT_Smart_Pointer<VT_Error_Handler>& handler)
    : m_error_handler(handler) {}

VT_RASTER_Plotter_Definition::~VT_RASTER_Plotter_Definition() = default;
