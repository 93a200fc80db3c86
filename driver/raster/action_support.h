// What every drawing action does first: make its device the target of the
// engine's output, and (for the drawing ones) stop when the plot was
// cancelled, releasing the page.
#pragma once

#include "raster/raster_driver.h"

inline RASTER_Driver* bind_output_of(void* device) {
    auto* driver = static_cast<RASTER_Driver*>(device);
    driver->bind_output(driver);
    return driver;
}

// The device, or null when the plot was cancelled (the page is then released).
inline RASTER_Driver* begin_drawing(void* device) {
    RASTER_Driver* driver = bind_output_of(device);
    if (driver->is_cancelled()) {
        driver->raster().release_image();
        return nullptr;
    }
    return driver;
}
