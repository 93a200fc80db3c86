// The pixel-array image actions, one per colour system: rows of bitonal
// bits, palette indices or host colours copied into the page, with the
// colour rules applied to indexed and RGB rows.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "frame/contexts.h"
#include "frame/failure.h"
#include "frame/message_ids.h"
#include "frame/message_module.h"
#include "raster/action_support.h"
#include "raster/actions.h"
#include "raster/image_pixels.h"
#include "vexel/standard_routines.h"

namespace {

// Where the rows of a pixel array land: the raster rectangle of corners A
// and B, the first source row at the top.
struct Array_Rows {
    int32_t column = 0, row = 0, width = 0, height = 0;
};

// Nothing when corner A lies outside the raster (corner B is not checked),
// or when the corners span more pixels than a row or column can count. Rows
// below the raster are left out: nothing of them would be written.
std::optional<Array_Rows> place_array(const RASTER_Driver& device, const VT_DCI_Point& a, const VT_DCI_Point& b) {
    if (a.y < 0 || a.y > device.max_y() || a.x < 0 || a.x > device.max_x()) return std::nullopt;
    const int64_t ra = int64_t{device.max_y()} - a.y, rb = int64_t{device.max_y()} - b.y;
    const int64_t width = std::abs(int64_t{b.x} - a.x) + 1;
    const int64_t r0 = std::min(ra, rb);
    const int64_t height = std::min(std::abs(rb - ra) + 1, int64_t{device.max_y()} - r0 + 1);
    if (width > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return Array_Rows{std::min(a.x, b.x), static_cast<int32_t>(r0), static_cast<int32_t>(width),
                      static_cast<int32_t>(height)};
}

[[noreturn]] void temporary_row_failure(const wchar_t* context) {
    raise_severe_error(SourceUnit::rasterdraw, IDS_DEVICE_INITIALIZATION, context, load_message(IDS_MEMORY_ALLOCATION));
}

}  // namespace

void raster_plotter_draw_dci_bitonal_image(void* device, const VT_Rendition* rendition, const VT_DCI_Point* a,
                                           const VT_DCI_Point* b, int32_t row_stride, const uint8_t* first_row,
                                           VT_Bitonal_Format format) {
    RASTER_Driver* driver = begin_drawing(device);
    if (!driver) return;
    if (format != driver->working_renderer_options().bitonal_format()) {
        VD_Standard_Draw_DCI_Bitonal_Image(driver, rendition, a, b, row_stride, first_row, format);
        return;
    }
    const std::optional<Array_Rows> rows = place_array(*driver, *a, *b);
    if (!rows) return;
    const uint8_t* source = first_row;
    for (int32_t k = 0; k < rows->height; ++k, source += row_stride)
        driver->raster().putRow(rows->row + k, rows->column, rows->width, source);
}

void raster_plotter_draw_index8_image(void* device, const VT_Rendition*, const VT_DCI_Point* a,
                                      const VT_DCI_Point* b, int32_t row_stride, const uint8_t* first_row) {
    RASTER_Driver* driver = begin_drawing(device);
    if (!driver) return;
    const std::optional<Array_Rows> rows = place_array(*driver, *a, *b);
    if (!rows) return;
    const ColorSubstitution& rules = driver->substitution();
    Raster_Buffer& raster = driver->raster();
    const uint8_t* source = first_row;
    if (!rules.change_color) {
        for (int32_t k = 0; k < rows->height; ++k, source += row_stride)
            raster.write_index_run(rows->column, rows->row + k, rows->width, source);
        return;
    }
    const Host_Buffer<uint8_t> row(static_cast<std::size_t>(rows->width));
    if (!row) temporary_row_failure(context::draw_index8_image);
    for (int32_t k = 0; k < rows->height; ++k, source += row_stride) {
        for (int32_t j = 0; j < rows->width; ++j) row[static_cast<std::size_t>(j)] = substitute_index(rules, source[j]);
        raster.write_index_run(rows->column, rows->row + k, rows->width, row.get());
    }
}

// The row stride decides the pixels per row: a quarter of it, or the width
// of the array when it is 0 or less. A stride of 1 to 3 bytes holds no whole
// pixel: its rows write nothing.
void raster_plotter_draw_rgb32_image(void* device, const VT_Rendition*, const VT_DCI_Point* a,
                                     const VT_DCI_Point* b, int32_t row_stride, const uint8_t* first_row) {
    RASTER_Driver* driver = begin_drawing(device);
    if (!driver) return;
    const std::optional<Array_Rows> rows = place_array(*driver, *a, *b);
    if (!rows) return;
    const int32_t pixels = row_stride >= 1 ? row_stride / 4 : rows->width;
    if (pixels == 0) return;
    const Host_Buffer<uint32_t> row(static_cast<std::size_t>(pixels));
    if (!row) temporary_row_failure(context::draw_rgb32_image);
    const ColorSubstitution& rules = driver->substitution();
    const uint8_t* source = first_row;
    for (int32_t k = 0; k < rows->height; ++k, source += static_cast<std::ptrdiff_t>(pixels) * 4) {
        for (int32_t j = 0; j < pixels; ++j) {
            uint32_t host = 0;
            std::memcpy(&host, source + 4 * static_cast<std::ptrdiff_t>(j), sizeof host);
            // Raster order is the memory order of the value: red first.
            uint8_t bytes[4];
            const uint32_t value = exchange_black_white(to_raster_order(host));
            std::memcpy(bytes, &value, sizeof bytes);
            convert_rgb_pixel(rules, bytes);
            std::memcpy(&row[static_cast<std::size_t>(j)], bytes, sizeof bytes);
        }
        driver->raster().putRow(rows->row + k, rows->column, pixels, reinterpret_cast<const uint8_t*>(row.get()));
    }
}
