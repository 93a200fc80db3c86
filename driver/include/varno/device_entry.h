// The module's device entry point: the host calls it once per plot and
// receives the raster device, or null when the host allocator is exhausted.
#pragma once

#include "plotcfg/device_data.h"
#include "varno/export.h"

extern "C" VARNO_EXPORT VT_Plotter_Device_Data* VD_Create_Plotter_Device();

// The entry point's signature, for a host that looks it up by name.
using VD_Create_Plotter_Device_Routine = VT_Plotter_Device_Data* (*)();
inline constexpr char kCreatePlotterDeviceSymbol[] = "VD_Create_Plotter_Device";
