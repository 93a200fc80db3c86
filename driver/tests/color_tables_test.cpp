// The colours of the colour boxes: stored values, swatches, the host's
// colour indexes and how a box's selection follows a value.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "properties/color_tables.h"

namespace {

// The host's 256 colours, eight per row, as the colour dialog numbers them.
constexpr const char* kIndexRows[32] = {
    "FFFFFF 0000FF 00FFFF 00FF00 FFFF00 FF0000 FF00FF 000000",
    "FEFEFE FDFDFD 0101FF 7F7FFF 0000A5 5252A5 00007F 3F3F7F",
    "00004C 26264C 000026 131326 003FFF 7F9FFF 0029A5 5267A5",
    "001F7F 3F4F7F 00134C 262F4C 000926 131726 007FFF 7FBFFF",
    "0052A5 527CA5 003F7F 3F5F7F 00264C 26394C 001326 131C26",
    "00BFFF 7FDFFF 007CA5 5291A5 005F7F 3F6F7F 00394C 26424C",
    "001C26 132126 01FFFF 7FFFFF 00A5A5 52A5A5 007F7F 3F7F7F",
    "004C4C 264C4C 002626 132626 00FFBF 7FFFDF 00A57C 52A591",
    "007F5F 3F7F6F 004C39 264C42 00261C 132621 00FF7F 7FFFBF",
    "00A552 52A57C 007F3F 3F7F5F 004C26 264C39 002613 13261C",
    "00FF3F 7FFF9F 00A529 52A567 007F1F 3F7F4F 004C13 264C2F",
    "002609 132617 01FF01 7FFF7F 00A500 52A552 007F00 3F7F3F",
    "004C00 264C26 002600 132613 3FFF00 9FFF7F 29A500 67A552",
    "1F7F00 4F7F3F 134C00 2F4C26 092600 172613 7FFF00 BFFF7F",
    "52A500 7CA552 3F7F00 5F7F3F 264C00 394C26 132600 1C2613",
    "BFFF00 DFFF7F 7CA500 91A552 5F7F00 6F7F3F 394C00 424C26",
    "1C2600 212613 FFFF01 FFFF7F A5A500 A5A552 7F7F00 7F7F3F",
    "4C4C00 4C4C26 262600 262613 FFBF00 FFDF7F A57C00 A59152",
    "7F5F00 7F6F3F 4C3900 4C4226 261C00 262113 FF7F00 FFBF7F",
    "A55200 A57C52 7F3F00 7F5F3F 4C2600 4C3926 261300 261C13",
    "FF3F00 FF9F7F A52900 A56752 7F1F00 7F4F3F 4C1300 4C2F26",
    "260900 261713 FF0101 FF7F7F A50000 A55252 7F0000 7F3F3F",
    "4C0000 4C2626 260000 261313 FF003F FF7F9F A50029 A55267",
    "7F001F 7F3F4F 4C0013 4C262F 260009 261317 FF007F FF7FBF",
    "A50052 A5527C 7F003F 7F3F5F 4C0026 4C2639 260013 26131C",
    "FF00BF FF7FDF A5007C A55291 7F005F 7F3F6F 4C0039 4C2642",
    "26001C 261321 FF01FF FF7FFF A500A5 A552A5 7F007F 7F3F7F",
    "4C004C 4C264C 260026 261326 BF00FF DF7FFF 7C00A5 9152A5",
    "5F007F 6F3F7F 39004C 42264C 1C0026 211326 7F00FF BF7FFF",
    "5200A5 7C52A5 3F007F 5F3F7F 26004C 39264C 130026 1C1326",
    "3F00FF 9F7FFF 2900A5 6752A5 1F007F 4F3F7F 13004C 2F264C",
    "090026 171326 545454 767676 989898 BABABA DCDCDC FCFCFC",
};

// Reads each row in hex and checks index 8 × row + column, so row 1, column 2 is index 10,
// 0x0101FF.
TEST(ColorIndexTable, HoldsTheHostsColoursByIndex) {
    for (std::size_t row = 0; row < 32; ++row) {
        std::istringstream values(kIndexRows[row]);
        for (std::size_t column = 0; column < 8; ++column) {
            long expected = -1;
            values >> std::hex >> expected;
            EXPECT_EQ(ColorIndexTable[8 * row + column], expected) << "index " << 8 * row + column;
        }
    }
}

TEST(ColorIndexTable, NoColourTwiceAndNoStandardColourBeyondTheFirstEight) {
    // 256 distinct values in a 256-entry table mean that no colour appears twice.
    EXPECT_EQ(std::set<long>(ColorIndexTable.begin(), ColorIndexTable.end()).size(), 256u);
    // From index 8 on no value maps to a standard row, not even the near-whites 0xFEFEFE and
    // 0xFDFDFD at 8 and 9, or 0x0101FF at 10, one step off the standard 0x0000FF.
    for (std::size_t index = 8; index < kColorIndexCount; ++index)
        EXPECT_FALSE(standard_color_row(ColorIndexTable[index])) << index;
    EXPECT_EQ(ColorIndexTable[10], 0x0101FF);
}

TEST(StandardColorTable, WhiteAndBlackAreStoredExchangedAgainstTheirSwatches) {
    // Rows 0 and 7 are White and Black: White stores 0x000000 and shows 0xFFFFFF, and Black is the
    // reverse. The six other rows store what they show.
    const long stored[8] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0xFFFFFF};
    const long swatch[8] = {0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x000000};
    for (std::size_t row = 0; row < kStandardColorCount; ++row) {
        // name_id row + 3 points at strings 3 to 10, White to Black, and Other Colors takes string
        // 11 and row 8, after them.
        EXPECT_EQ(StandardColorTable[row].name_id, row + 3);
        EXPECT_EQ(StandardColorTable[row].stored, stored[row]) << row;
        EXPECT_EQ(StandardColorTable[row].swatch, swatch[row]) << row;
    }
    EXPECT_EQ(kOtherColorsRow, 8);
    EXPECT_EQ(kOtherColorsNameId, 11u);
}

TEST(ColorValues, ToTheIndexOfTheHostsColourDialog) {
    const struct {
        long value;
        int index;
    } cases[] = {{0x0000FF, 1}, {0x00FFFF, 2}, {0x00FF00, 3}, {0xFFFF00, 4}, {0xFF0000, 5}, {0xFF00FF, 6},
                 {0xFFFFFF, 7}, {0x000000, 0}, {0x0101FF, 10}, {0xFCFCFC, 255}, {0xFEFEFE, 8}, {0x123456, 0}};
    // Stored white and black go through their exchange, 0x000000 to host index 0 (white) and
    // 0xFFFFFF to 7 (black). Other values are looked up as they are, and a value missing from the
    // table, such as 0x123456, gives 0.
    for (const auto& c : cases) EXPECT_EQ(color_index_of(c.value), c.index) << std::hex << c.value;
}

TEST(ColorValues, APickedIndexIsANewColourOnlyWhenItChangedAndLiesInTheTable) {
    // A pick gives the host table's value at that index, 0x000000 for index 7 and 0xFCFCFC for
    // 255.
    EXPECT_EQ(picked_color(0, 1), 0x0000FF);
    EXPECT_EQ(picked_color(10, 7), 0x000000);  // the host's black is the stored "White"
    EXPECT_EQ(picked_color(0, 255), 0xFCFCFC);
    // Picking the current index again, index 0, or anything outside 1 to 255 gives no new colour.
    EXPECT_EQ(picked_color(10, 10), std::nullopt);
    EXPECT_EQ(picked_color(3, 0), std::nullopt);
    EXPECT_EQ(picked_color(3, -1), std::nullopt);
    EXPECT_EQ(picked_color(3, 256), std::nullopt);
}

TEST(ColorValues, SelectionFollowsTheStoredValue) {
    // Filling: a standard value selects its row; another value Other Colors in a
    // print-colour box and nothing in a screen-colour box.
    EXPECT_EQ(row_for_filling(0x000000, false), 0);
    // The exchanged stored values decide the row: 0x000000 selects row 0, White, and 0xFFFFFF
    // selects row 7, Black.
    EXPECT_EQ(row_for_filling(0xFFFFFF, true), 7);
    EXPECT_EQ(row_for_filling(0x0101FF, true), kOtherColorsRow);
    EXPECT_EQ(row_for_filling(0x0101FF, false), std::nullopt);
    // After a choice a value that is no standard colour keeps the selection.
    EXPECT_EQ(row_after_choice(0x0000FF, kOtherColorsRow), 1);
    EXPECT_EQ(row_after_choice(0x000000, kOtherColorsRow), 0);
    EXPECT_EQ(row_after_choice(0x0101FF, kOtherColorsRow), kOtherColorsRow);
    // A data exchange takes a value of the host's colours as the custom colour.
    EXPECT_EQ(custom_color_of(0x0101FF), 0x0101FF);
    EXPECT_EQ(custom_color_of(0xFEFEFE), 0xFEFEFE);
    EXPECT_EQ(custom_color_of(0x0000FF), std::nullopt);
    EXPECT_EQ(custom_color_of(0x123456), std::nullopt);
    EXPECT_EQ(kNoCustomColor, 0xFFFFFFFF);
    // palette_relative replaces the whole top byte with 0x02, the Win32 palette-relative COLORREF
    // flag, so 0xFF123456 becomes 0x02123456.
    EXPECT_EQ(palette_relative(0x0101FF), 0x020101FFu);
    EXPECT_EQ(palette_relative(0xFF123456), 0x02123456u);
}

}  // namespace
