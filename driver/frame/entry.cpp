// The module's device entry point.
#include "frame/export.h"
#include "raster/raster_driver.h"

extern "C" VARNO_EXPORT VT_Plotter_Device_Data* VD_Create_Plotter_Device() {
    // The host allocator answers null instead of throwing; nothing is then constructed.
    return new RASTER_Driver;
}
