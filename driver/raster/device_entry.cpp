// The module's device entry point.
#include "varno/device_entry.h"

#include "raster/raster_driver.h"

VT_Plotter_Device_Data* VD_Create_Plotter_Device() {
    // The host allocator answers null instead of throwing; nothing is then constructed.
    return new RASTER_Driver;
}
