// The device's drawing actions, placed in the host's action table. Each
// takes the device as its first argument.
#pragma once

#include "vexel/action_types.h"
#include "vexel/shared_image.h"

void raster_plotter_draw_dci_dot(void* device, const VT_Rendition* rendition, const VT_DCI_Point* point,
                                 const uint32_t* color);
void raster_plotter_draw_over400dpi_dci_dot(void* device, const VT_Rendition* rendition,
                                            const VT_DCI_Point* point, const uint32_t* color);
void raster_plotter_draw_dci_polytriangle(void* device, const VT_Rendition* rendition, int32_t count,
                                          const VT_DCI_Point* points);
void raster_plotter_draw_dc_image(void* device, const VT_Rendition* rendition, const VT_DC_Point* point,
                                  const VT_Shared_Image* image);
void raster_plotter_draw_dci_image(void* device, const VT_Rendition* rendition, const VT_DCI_Point* point,
                                   const VT_Shared_Image* image);
void raster_plotter_clear_drawing_buffer(void* device);
// Streams the image of `source` into the page strip by strip, its
// bottom-left pixel at the host point `bottom_left`.
void raster_plotter_draw_dci_ism_image(void* device, const VT_Rendition* rendition, const VT_DCI_Point* bottom_left,
                                       VT_Image_Row_Source* source);

// Pixel arrays, one per colour system; the palette set-up installs the one
// that matches the plot.
void raster_plotter_draw_rgb32_image(void* device, const VT_Rendition* rendition, const VT_DCI_Point* a,
                                     const VT_DCI_Point* b, int32_t row_stride, const uint8_t* first_row);
void raster_plotter_draw_index8_image(void* device, const VT_Rendition* rendition, const VT_DCI_Point* a,
                                      const VT_DCI_Point* b, int32_t row_stride, const uint8_t* first_row);
void raster_plotter_draw_dci_bitonal_image(void* device, const VT_Rendition* rendition, const VT_DCI_Point* a,
                                           const VT_DCI_Point* b, int32_t row_stride, const uint8_t* first_row,
                                           VT_Bitonal_Format format);
