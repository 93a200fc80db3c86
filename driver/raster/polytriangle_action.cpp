// The triangle-strip action: each triangle of the strip is filled by the
// host's polygon fill, which paints it with the device's dot action. Clipped
// and screened strips go to the host's own polytriangle routine.
#include <algorithm>

#include "raster/action_support.h"
#include "raster/actions.h"
#include "vexel/rendition.h"
#include "vexel/standard_routines.h"

namespace {

// Arguments of the host's polygon fill: every covered pixel, no outline.
constexpr int32_t kEveryPixel = 1;
constexpr bool kNoOutline = false;

}  // namespace

void raster_plotter_draw_dci_polytriangle(void* device, const VT_Rendition* rendition, int32_t count,
                                          const VT_DCI_Point* points) {
    RASTER_Driver* driver = begin_drawing(device);
    if (!driver) return;
    if (rendition->clip_region() || rendition->fill_code() == VT_FILL_SCREENED) {
        VD_Standard_Draw_DCI_Polytriangle(driver, rendition, count, points);
        return;
    }
    const float weight = rendition->line_weight() > 0.0f ? rendition->line_weight() : 1.0f;
    const auto step = std::max(1, static_cast<int32_t>(static_cast<float>(driver->dpi()) * 0.1f * weight));
    for (int32_t i = 0; i + 2 < count; ++i) {
        const VT_DCI_Point triangle[3] = {points[i], points[i + 1], points[i + 2]};
        const auto [min_x, max_x] = std::minmax({triangle[0].x, triangle[1].x, triangle[2].x});
        const auto [min_y, max_y] = std::minmax({triangle[0].y, triangle[1].y, triangle[2].y});
        const bool wide = max_x - min_x > max_y - min_y;
        VD_Fill_2DI_Polygon(driver, rendition, 3, triangle, kEveryPixel, step, wide, kNoOutline);
    }
}
