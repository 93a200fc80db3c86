/*
 * Fills the palette RGB table from a device palette, index by index, by splitting each host colour
 * into its red, green and blue bytes.
 */
#include "output/palette_table.h"

PaletteRGB palette_rgb(uint32_t host_color) {
    return PaletteRGB{static_cast<int32_t>(host_color >> 16 & 0xFFu), static_cast<int32_t>(host_color >> 8 & 0xFFu),
                      static_cast<int32_t>(host_color & 0xFFu)};
}

void copy_palette_to_rgb_table(const VT_Palette& palette, PaletteRGBTable& table) {
    for (int index = 0; index < VT_Palette::capacity; ++index)
        table[static_cast<std::size_t>(index)] = palette_rgb(palette.entry(index));
}
