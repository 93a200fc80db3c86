#include "raster/actions.h"

#include "frame/contexts.h"
#include "frame/failure.h"
#include "frame/message_ids.h"
#include "frame/message_module.h"
#include "raster/raster_driver.h"

namespace {

// Every action first makes its device the output target.
RASTER_Driver* bind_output_of(void* device) {
    auto* driver = static_cast<RASTER_Driver*>(device);
    driver->bind_output(driver);
    return driver;
}

// The drawing actions then stop, releasing the page, when the plot was cancelled.
RASTER_Driver* begin_drawing(void* device) {
    RASTER_Driver* driver = bind_output_of(device);
    if (driver->is_cancelled()) {
        driver->raster().release_image();
        return nullptr;
    }
    return driver;
}

}  // namespace

// The pixel writing of dots, triangle strips and images is not built yet:
// these actions take part in the plot's output binding and cancellation only.
void raster_plotter_draw_dci_dot(void* device, const VT_Rendition*, const VT_DCI_Point*, const uint32_t*) {
    begin_drawing(device);
}

void raster_plotter_draw_over400dpi_dci_dot(void* device, const VT_Rendition*, const VT_DCI_Point*,
                                            const uint32_t*) {
    begin_drawing(device);
}

void raster_plotter_draw_dci_polytriangle(void* device, const VT_Rendition*, int32_t, const VT_DCI_Point*) {
    begin_drawing(device);
}

void raster_plotter_draw_dc_image(void* device, const VT_Rendition*, const VT_DC_Point*, const VT_Shared_Image*) {
    bind_output_of(device);
}

void raster_plotter_draw_dci_image(void* device, const VT_Rendition*, const VT_DCI_Point*, const VT_Shared_Image*) {
    bind_output_of(device);
}

void raster_plotter_clear_drawing_buffer(void* device) {
    RASTER_Driver* driver = bind_output_of(device);
    const int32_t system = driver->color_system();
    if (system < 0 || system > 2)
        raise_severe_error(SourceUnit::rasterdraw, IDS_DEVICE_INITIALIZATION, context::clear_drawing_buffer,
                           load_message(IDS_INVALID_COLOR_SYSTEM));
    if (Pixmo::Image* image = driver->raster().image()) image->clear();
}

// The pixel writing of the pixel-array images is not built yet: these
// actions take part in the plot's output binding and cancellation only.
void raster_plotter_draw_rgb32_image(void* device, const VT_Rendition*, const VT_DCI_Point*, const VT_DCI_Point*,
                                     int32_t, const uint8_t*) {
    begin_drawing(device);
}

void raster_plotter_draw_index8_image(void* device, const VT_Rendition*, const VT_DCI_Point*, const VT_DCI_Point*,
                                      int32_t, const uint8_t*) {
    begin_drawing(device);
}

void raster_plotter_draw_dci_bitonal_image(void* device, const VT_Rendition*, const VT_DCI_Point*,
                                           const VT_DCI_Point*, int32_t, const uint8_t*, VT_Bitonal_Format) {
    begin_drawing(device);
}
