// Palette set-up: the colour system of the plot and what depends on it, the
// renderer's colour system and palette, the palette RGB table and the
// pixel-array action that matches the colour system.
#include "description/plotter_definition.h"
#include "frame/contexts.h"
#include "frame/failure.h"
#include "frame/message_ids.h"
#include "frame/message_module.h"
#include "raster/actions.h"
#include "output/print_path_state.h"
#include "raster/raster_driver.h"
#include "vexel/color_cube.h"

namespace {

// Layout of the device palette: the background at 0, the colour cube from 1
// on (indexed plots only), and 39 greys at the end, 7 levels apart.
constexpr int BACKGROUND_INDEX = 0;
constexpr int CUBE_BASE_INDEX = 1;
constexpr int CUBE_LEVELS = 6;
constexpr int FIRST_GRAY_INDEX = 217;
constexpr int GRAY_STEP = 7;

constexpr uint32_t OPAQUE = 0xFF000000u;

uint32_t gray(int level) {
    const auto value = static_cast<uint32_t>(level > 255 ? 255 : level);
    return OPAQUE | value << 16 | value << 8 | value;
}

// The background colour (0xAARRGGBB, the host's byte order) made opaque.
void set_background(VT_Palette& palette, uint32_t back_color) {
    palette.set_entry(BACKGROUND_INDEX, OPAQUE | (back_color & 0x00FFFFFFu));
}

// The greys 0, 7, ..., 252, 255, 255 at 217..255.
void set_grays(VT_Palette& palette) {
    for (int index = FIRST_GRAY_INDEX; index < VT_Palette::capacity; ++index)
        palette.set_entry(index, gray(GRAY_STEP * (index - FIRST_GRAY_INDEX)));
}

[[noreturn]] void fail(unsigned id, const VT_String& detail) {
    raise_severe_error(SourceUnit::raster, id, context::spd_initialize_palette, detail);
}

[[noreturn]] void missing_host_object() { fail(IDS_NULL_POINTER, unit_name(SourceUnit::raster)); }

}  // namespace

void RASTER_Driver::spd_initialize_palette() {
    VT_Color_Cube cube(VT_Int_RGB{2, 2, 2}, 1.0f, 0);

    // The colour system of the resolution/colour entry that the plot
    // configuration selects; a missing host object is an internal error.
    const auto entry = configured_entry();
    if (!entry) missing_host_object();
    m_color_system = entry->color_system;
    working_options().set_color_system(m_color_system);

    switch (m_color_system) {
    case VT_COLOR_INDEXED:
        set_background(m_palette, m_back_color);
        cube.set_levels(VT_Int_RGB{CUBE_LEVELS, CUBE_LEVELS, CUBE_LEVELS});
        cube.set_base_index(CUBE_BASE_INDEX);
        if (!m_palette.install(cube)) fail(IDS_DEVICE_INITIALIZATION, load_message(IDS_PALETTE_INSTALL));
        set_grays(m_palette);
        copy_palette_to_rgb_table(m_palette, print_path_state().palette_rgb);
        working_options().set_palette(m_palette);
        install_action(ACTION_INDEX8_IMAGE, raster_plotter_draw_index8_image);
        break;
    case VT_COLOR_RGB:
        install_action(ACTION_RGB32_IMAGE, raster_plotter_draw_rgb32_image);
        break;
    case VT_COLOR_BITONAL:
        set_background(m_palette, m_back_color);
        set_grays(m_palette);
        working_options().set_palette(m_palette);
        install_action(ACTION_BITONAL_IMAGE, raster_plotter_draw_dci_bitonal_image);
        break;
    default:
        fail(IDS_DEVICE_INITIALIZATION, load_message(IDS_INVALID_COLOR_SYSTEM));
    }
}
