/*
 * Checks that palette_rgb takes red, green and blue from a host colour's bytes and drops its
 * alpha. Also checks that copy_palette_to_rgb_table writes each of the palette's capacity entries
 * into a PaletteRGB table.
 */
#include <gtest/gtest.h>

#include "output/palette_table.h"

namespace {

TEST(PaletteTable, TakesRedGreenAndBlueFromTheHostColoursBytes) {
    EXPECT_EQ(palette_rgb(0x80C86432u), (PaletteRGB{200, 100, 50}));  // alpha 0x80, red 200, green 100, blue 50
    EXPECT_EQ(palette_rgb(0xFF0000FFu), (PaletteRGB{0, 0, 255}));
}

TEST(PaletteTable, CopyingAPaletteSetsEveryEntryToThatEntrysColour) {
    VT_Palette palette;
    for (int index = 0; index < VT_Palette::capacity; ++index) {
        const auto i = static_cast<uint32_t>(index);
        // The table is prefilled with -1, so any entry left unwritten fails the comparison.
        palette.set_entry(index, 0xFF000000u | i << 16 | (255 - i) << 8 | (i * 7 & 0xFFu));
    }
    PaletteRGBTable table;
    table.fill(PaletteRGB{-1, -1, -1});
    copy_palette_to_rgb_table(palette, table);
    for (int index = 0; index < VT_Palette::capacity; ++index)
        EXPECT_EQ(table[static_cast<std::size_t>(index)], (PaletteRGB{index, 255 - index, index * 7 & 0xFF})) << index;
}

}  // namespace
