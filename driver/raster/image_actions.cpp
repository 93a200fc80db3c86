// The image actions. The pixel writing of images is not built yet: these
// actions take part in the plot's output binding and cancellation only.
#include "raster/action_support.h"
#include "raster/actions.h"

void raster_plotter_draw_dc_image(void* device, const VT_Rendition*, const VT_DC_Point*, const VT_Shared_Image*) {
    bind_output_of(device);
}

void raster_plotter_draw_dci_image(void* device, const VT_Rendition*, const VT_DCI_Point*, const VT_Shared_Image*) {
    bind_output_of(device);
}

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
