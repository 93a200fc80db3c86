// The device that receives the print engine's printer data. The engine's
// output callback carries no context, so the target is module-wide: one
// print job at a time per process.
#pragma once

class RASTER_Driver;

void bind_output_device(RASTER_Driver* device);
RASTER_Driver* bound_output_device();
