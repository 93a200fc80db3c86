#include "output/row_conversion.h"

#include <array>
#include <bit>
#include <cstring>

#include "output/print_path_state.h"

namespace {

void put(uint8_t* out, int32_t red, int32_t green, int32_t blue) {
    out[0] = static_cast<uint8_t>(red);
    out[1] = static_cast<uint8_t>(green);
    out[2] = static_cast<uint8_t>(blue);
    out[3] = 0;
}

// The three colour bytes of a raster pixel, as a 32-bit value in memory order.
constexpr uint32_t kColourBytes = std::bit_cast<uint32_t>(std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0x00});

void convert_rgb(const uint8_t* row, int32_t count, bool grayscale, uint8_t* out) {
    if (!grayscale) {
        // Whole pixels at a time: the colour bytes kept, black and white
        // exchanged, the fourth byte 0.
        for (int32_t i = 0; i < count; ++i, row += 4, out += 4) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, row, sizeof pixel);
            pixel &= kColourBytes;
            pixel = pixel == kColourBytes ? 0 : (pixel == 0 ? kColourBytes : pixel);
            std::memcpy(out, &pixel, sizeof pixel);
        }
        return;
    }
    for (int32_t i = 0; i < count; ++i, row += 4, out += 4) {
        int32_t red = row[0], green = row[1], blue = row[2];
        if (red == 255 && green == 255 && blue == 255)
            red = green = blue = 0;
        else if (red == 0 && green == 0 && blue == 0)
            red = green = blue = 255;
        else if (!(red == green && green == blue))
            red = green = blue = gray_of(red, green, blue);
        put(out, red, green, blue);
    }
}

void convert_indexed(const uint8_t* row, int32_t count, uint8_t* out) {
    // The table's colours as output pixels, then one word per pixel.
    const PaletteRGBTable& table = print_path_state().palette_rgb;
    std::array<uint32_t, std::tuple_size_v<PaletteRGBTable>> pixels;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        uint8_t bytes[4];
        put(bytes, table[i].red, table[i].green, table[i].blue);
        std::memcpy(&pixels[i], bytes, sizeof bytes);
    }
    for (int32_t i = 0; i < count; ++i, out += 4) std::memcpy(out, &pixels[row[i]], sizeof(uint32_t));
}

// Most significant bit first; a set bit is black ink.
void convert_bitonal(const uint8_t* row, int32_t count, uint8_t* out) {
    for (int32_t i = 0; i < count; ++i, out += 4) {
        const bool set = (row[i >> 3] >> (7 - (i & 7))) & 1;
        const int32_t level = set ? 0 : 255;
        put(out, level, level, level);
    }
}

}  // namespace

bool convert_next_row(Pixmo::RowReader& rows, int bits_per_pixel, int32_t pixel_count, uint8_t* out) {
    if (rows.rowsLeft() < 1) return false;
    const uint8_t* row = rows.nextRow();
    if (!row) return false;
    switch (bits_per_pixel) {
    case 24: convert_rgb(row, pixel_count, print_path_state().grayscale.rgb, out); break;
    case 8: convert_indexed(row, pixel_count, out); break;
    default: convert_bitonal(row, pixel_count, out); break;
    }
    return true;
}
