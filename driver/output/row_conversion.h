// One row of the page raster turned into the print engine's pixels: four
// bytes each, red, green, blue, 0.
#pragma once

#include <cstdint>

#include "pximaging/row_reader.h"

// Converts the reader's next row into `pixel_count` engine pixels at `out`.
// The raster's pixels are 24-bit RGB in 32 bits (red first, pure black and
// white stored exchanged; greys when the page's RGB greyscale flag is set),
// 8-bit palette indices printed through the palette RGB table, or 1 bit
// (set: black). Answers false, writing nothing, when no row is left.
bool convert_next_row(Pixmo::RowReader& rows, int bits_per_pixel, int32_t pixel_count, uint8_t* out);
