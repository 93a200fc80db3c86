// The dot actions (one pixel up to 400 dpi, a small square above) and the
// clearing of the page.
#include <algorithm>

#include "frame/contexts.h"
#include "frame/failure.h"
#include "frame/message_ids.h"
#include "frame/message_module.h"
#include "raster/action_support.h"
#include "raster/actions.h"
#include "raster/image_pixels.h"
#include "vexel/rendition.h"

namespace {

constexpr uint32_t kColorBytes = 0x00FFFFFFu;
// Up to this resolution a dot is a 2 x 2 square, above it a 4 x 4 square.
constexpr int32_t kLargestTwoByTwoDpi = 600;

[[noreturn]] void invalid_color_system(const wchar_t* context) {
    raise_severe_error(SourceUnit::rasterdraw, IDS_DEVICE_INITIALIZATION, context,
                       load_message(IDS_INVALID_COLOR_SYSTEM));
}

// The pixel value of a dot in the device's colour system. An RGB value is
// stored red first, with pure black and pure white exchanged so that a
// zero-filled page prints white.
uint32_t dot_value(const RASTER_Driver& device, const VT_Rendition* rendition, const uint32_t* color,
                   const wchar_t* context) {
    switch (device.color_system()) {
    case VT_COLOR_INDEXED: return (color ? *color : static_cast<uint32_t>(rendition->color().index)) & 0xFFu;
    case VT_COLOR_RGB: return exchange_black_white(to_raster_order(color ? *color : rendition->color().rgb));
    case VT_COLOR_BITONAL: {
        const bool black = ((color ? *color : rendition->color().rgb) & kColorBytes) == 0;
        const bool black_background = (device.back_color() & kColorBytes) == 0;
        return black_background ? !black : black;
    }
    default: invalid_color_system(context);
    }
}

void put_pixel(RASTER_Driver& device, int32_t column, int32_t row, uint32_t value) {
    Raster_Buffer& raster = device.raster();
    switch (device.color_system()) {
    case VT_COLOR_INDEXED: raster.put8(column, row, static_cast<uint8_t>(value)); break;
    case VT_COLOR_RGB: raster.put32(column, row, value); break;
    default: raster.put1(column, row, static_cast<int>(value)); break;
    }
}

// Writes the square of `size` x `size` pixels from (c0, r0); pixels outside
// the raster, and with a clip region those outside it, are left alone.
// Without a clip region the square joins the raster's waiting dots; with
// one, the square is written column by column, one reference to the clip
// region serving the square.
void put_square(RASTER_Driver& device, const VT_Rendition* rendition, int32_t c0, int32_t r0, int32_t size,
                float z, uint32_t value) {
    if (!rendition->clip_region()) {
        device.raster().cover(c0, c0 + size - 1, r0, r0 + size - 1, value);
        return;
    }
    const VT_Smart_Pointer<VT_Contour_Set_Data> clip(rendition->clip_region());
    for (int32_t c = c0; c < c0 + size; ++c)
        for (int32_t r = r0; r < r0 + size; ++r) {
            if (c < 0 || c > device.max_x() || r < 0 || r > device.max_y()) continue;
            if (!clip->point_inside(static_cast<float>(c), static_cast<float>(device.max_y() - r), z)) continue;
            put_pixel(device, c, r, value);
        }
}

}  // namespace

void raster_plotter_draw_dci_dot(void* device, const VT_Rendition* rendition, const VT_DCI_Point* point,
                                 const uint32_t* color) {
    RASTER_Driver* driver = begin_drawing(device);
    if (!driver) return;
    const int32_t x = point->x, y = point->y;
    if (y < 0 || y > driver->max_y() || x < 0 || x > driver->max_x()) return;
    if (rendition->clip_region()) {
        const VT_Smart_Pointer<VT_Contour_Set_Data> clip(rendition->clip_region());
        if (!clip->point_inside(static_cast<float>(x), static_cast<float>(y), static_cast<float>(point->z))) return;
    }
    int32_t column = 0, row = 0;
    driver->to_raster_point(x, y, column, row);
    const uint32_t value = dot_value(*driver, rendition, color, context::draw_dci_dot);
    driver->raster().cover(column, column, row, row, value);
}

// Above 400 dpi a dot is a square, pulled inside the raster instead of being
// dropped. Up to 600 dpi it is 2 x 2: the dot's own row and the one above it
// (towards the top of the page), both kept within the raster's rows.
void raster_plotter_draw_over400dpi_dci_dot(void* device, const VT_Rendition* rendition, const VT_DCI_Point* point,
                                            const uint32_t* color) {
    RASTER_Driver* driver = begin_drawing(device);
    if (!driver) return;
    const uint32_t value = dot_value(*driver, rendition, color, context::draw_over400dpi_dci_dot);
    const int32_t x = point->x, y = point->y, max_x = driver->max_x(), max_y = driver->max_y();
    const auto z = static_cast<float>(point->z);
    if (driver->dpi() <= kLargestTwoByTwoDpi) {
        const int32_t c0 = std::min(x, max_x - 1);
        const int32_t r0 = std::clamp(max_y - y - 1, 0, std::max(max_y - 1, 0));
        put_square(*driver, rendition, c0, r0, 2, z, value);
        return;
    }
    const int32_t c0 = x > max_x - 3 ? max_x - 3 : (x > 0 ? x - 1 : x);
    int32_t r0 = max_y - y - 2;
    r0 = r0 < 0 ? 0 : std::min(r0, max_y - 3);
    put_square(*driver, rendition, c0, r0, 4, z, value);
}

void raster_plotter_clear_drawing_buffer(void* device) {
    RASTER_Driver* driver = bind_output_of(device);
    const int32_t system = driver->color_system();
    if (system < VT_COLOR_INDEXED || system > VT_COLOR_BITONAL) invalid_color_system(context::clear_drawing_buffer);
    if (Pixmo::Image* image = driver->raster().image()) image->clear();
}
