#include "output/engine_output.h"

namespace {
RASTER_Driver* g_bound_device = nullptr;
}

void bind_output_device(RASTER_Driver* device) { g_bound_device = device; }

RASTER_Driver* bound_output_device() { return g_bound_device; }
