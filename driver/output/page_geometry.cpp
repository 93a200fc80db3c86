/*
 * Works out a page's resolution and printable area. An area in millimetres is converted to dots on
 * each axis at the entry's own resolution, and each edge is rounded half up. The width and the row
 * count follow from the edges, and the paper settings of the matching resolution column are copied
 * in.
 */
#include <cmath>

#include "description/units.h"
#include "output/print_values.h"

namespace {

// Lengths in millimetres are converted with unit flag 1; any other flag
// means the printable area is already in dots of this resolution.
constexpr uint8_t kMillimetreUnits = 1;
constexpr int32_t kDeviceUnitsDpi = 100;

// Halves round upwards: 2.5 gives 3, -2.5 gives -2.
float round_half_up(float value) { return std::floor(value + 0.5f); }

}  // namespace

int32_t page_dpi(uint8_t media_unit_flag, const VT_ResColorMem_Entry& entry) {
    return media_unit_flag == kMillimetreUnits ? static_cast<int32_t>(entry.x_resolution) : kDeviceUnitsDpi;
}

PageGeometry page_geometry(uint8_t media_unit_flag, VT_Printable_Area area, const VT_ResColorMem_Entry& entry,
                           int32_t dpi, const PrintSettings& settings) {
    if (media_unit_flag == kMillimetreUnits) {
        area.x1 = dots_of_millimetres(area.x1, entry.x_resolution);
        area.x2 = dots_of_millimetres(area.x2, entry.x_resolution);
        area.y1 = dots_of_millimetres(area.y1, entry.y_resolution);
        area.y2 = dots_of_millimetres(area.y2, entry.y_resolution);
    }
    PageGeometry page;
    page.media_unit_flag = media_unit_flag;
    page.printable_x1 = round_half_up(area.x1);
    page.printable_x2 = round_half_up(area.x2);
    page.printable_y1 = round_half_up(area.y1);
    page.printable_y2 = round_half_up(area.y2);
    // An area in dots counts both edges, so edges 0 and 99 give 100 pixels; a converted millimetre
    // area takes the plain difference.
    const int32_t extra = media_unit_flag == kMillimetreUnits ? 0 : 1;
    page.print_width = static_cast<int32_t>(page.printable_x2 - page.printable_x1) + extra;
    page.print_rows = static_cast<int32_t>(page.printable_y2 - page.printable_y1) + extra;

    // Only 360 dpi picks column 0; every other dpi, 720 included, takes the 720 dpi column.
    const std::size_t resolution = dpi == 360 ? 0 : 1;
    for (std::size_t setting = 0; setting < page.paper_settings.size(); ++setting)
        page.paper_settings[setting] = settings.paper_settings_by_resolution[setting][resolution];
    return page;
}
