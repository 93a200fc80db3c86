// The palette RGB table: the colour in which each palette index of an
// indexed page is printed. One table serves the whole module (one plot at a
// time, output/print_path_state.h); the palette set-up fills it from the
// device palette, the page preparation rewrites it and the print job reads it.
#pragma once

#include <array>
#include <cstdint>

#include "vexel/palette.h"

struct PaletteRGB {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;

    bool operator==(const PaletteRGB&) const = default;
};

using PaletteRGBTable = std::array<PaletteRGB, VT_Palette::capacity>;

// The red, green and blue of a host colour (byte 0 blue, 1 green, 2 red).
PaletteRGB palette_rgb(uint32_t host_color);

// Sets every entry of the table to the colour of the same palette entry.
void copy_palette_to_rgb_table(const VT_Palette& palette, PaletteRGBTable& table);
