// The device that receives the print engine's printer data. The engine's
// output callback carries no context, so the target is module-wide: one
// print job at a time per process.
#pragma once

#include <cstdint>

class RASTER_Driver;

void bind_output_device(RASTER_Driver* device);
RASTER_Driver* bound_output_device();

// The engine's output callback: hands the bytes to the bound device's
// output, when a device is bound, and takes them in any case (answers 1).
int32_t engine_output_callback(int32_t unused, const uint8_t* bytes, int32_t count);
