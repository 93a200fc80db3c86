#include "output/engine_output.h"

#include "raster/raster_driver.h"

namespace {
RASTER_Driver* g_bound_device = nullptr;
}

void bind_output_device(RASTER_Driver* device) { g_bound_device = device; }

RASTER_Driver* bound_output_device() { return g_bound_device; }

int32_t engine_output_callback(int32_t, const uint8_t* bytes, int32_t count) {
    if (g_bound_device) g_bound_device->write_output(bytes, count);
    return 1;
}
