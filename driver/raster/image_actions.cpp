// The placement image actions: an image of the row-source format is streamed
// into the page strip by strip; any other image goes back to the host's
// standard routine, which breaks it into pixel arrays.
#include <cstdint>
#include <limits>

#include "raster/action_support.h"
#include "raster/actions.h"
#include "vexel/shared_image.h"
#include "vexel/standard_routines.h"

void raster_plotter_draw_dci_image(void* device, const VT_Rendition* rendition, const VT_DCI_Point* point,
                                   const VT_Shared_Image* image) {
    RASTER_Driver* driver = bind_output_of(device);
    if (image->format_code() != VT_IMAGE_ROW_SOURCE) {
        VD_Standard_Draw_DCI_Image(driver, rendition, point, image);
        return;
    }
    // The point is the top-left corner; the stream starts at the bottom-left,
    // which must be a point (an image that would reach below the smallest
    // coordinate lies far off the page).
    const int64_t bottom = int64_t{point->y} - image->height() + 1;
    VT_Image_Row_Source* source = image->row_source();
    if (!source || bottom < std::numeric_limits<int32_t>::min()) return;
    const VT_DCI_Point bottom_left{point->x, static_cast<int32_t>(bottom), point->z};
    raster_plotter_draw_dci_ism_image(driver, rendition, &bottom_left, source);
}

// The floating-point point is truncated toward zero.
void raster_plotter_draw_dc_image(void* device, const VT_Rendition* rendition, const VT_DC_Point* point,
                                  const VT_Shared_Image* image) {
    const VT_DCI_Point at{static_cast<int32_t>(point->x), static_cast<int32_t>(point->y),
                          static_cast<int32_t>(point->z)};
    raster_plotter_draw_dci_image(device, rendition, &at, image);
}
