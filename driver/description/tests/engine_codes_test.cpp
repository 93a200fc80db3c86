/*
 * Checks MaskBitTable, whose entry i holds the single bit 0x80000000 >> i, and BitIndexTable, a
 * permutation of 0 to 31 that picks a MaskBitTable entry for each pixel. The last test joins the
 * two tables: it sets one pixel's bit in four bytes, reads them as a word and expects the mask
 * found through BitIndexTable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "description/tables.h"

namespace {

TEST(MaskBitTable, EntryIIsTheTopBitShiftedRightByI) {
    EXPECT_EQ(MaskBitTable[0], 0x80000000u);
    EXPECT_EQ(MaskBitTable[7], 0x01000000u);
    EXPECT_EQ(MaskBitTable[8], 0x00800000u);
    EXPECT_EQ(MaskBitTable[31], 0x00000001u);
}

TEST(BitIndexTable, RunsByteWiseFromTheLowByteOfTheWord) {
    // Pixels 0 to 7 map to positions 24 to 31, whose masks 0x80 down to 0x01 fill the word's low
    // byte. Pixel 8 starts the next byte at position 16.
    const std::int32_t start[] = {24, 25, 26, 27, 28, 29, 30, 31, 16, 17};
    EXPECT_TRUE(std::equal(std::begin(start), std::end(start), BitIndexTable.begin()));
    EXPECT_EQ(BitIndexTable[24], 0);
    EXPECT_EQ(BitIndexTable[31], 7);
    std::array<std::int32_t, 32> sorted = BitIndexTable;
    std::sort(sorted.begin(), sorted.end());
    for (std::int32_t i = 0; i < 32; ++i) {
        EXPECT_EQ(sorted[i], i) << "every bit position once";
    }
}

// Pixel i of a byte stream is bit 7 - i % 8 of byte i / 8; the mask found
// through BitIndexTable is that bit of a word read from the stream.
TEST(BitIndexTable, MaskAtEachIndexIsThePixelBitOfTheStoredWord) {
    for (std::size_t i = 0; i < 32; ++i) {
        SCOPED_TRACE(testing::Message() << "pixel " << i);
        const std::int32_t position = BitIndexTable[i];
        ASSERT_GE(position, 0);
        ASSERT_LT(position, 32);
        std::uint8_t bytes[4] = {};
        bytes[i / 8] = static_cast<std::uint8_t>(0x80u >> (i % 8));
        std::uint32_t word = 0;
        // memcpy keeps the host byte order. On a little-endian host byte 0 is the low byte, so
        // pixel 0 gives 0x80, which is MaskBitTable[24].
        std::memcpy(&word, bytes, sizeof word);
        EXPECT_EQ(MaskBitTable[position], word);
    }
    EXPECT_EQ(MaskBitTable[BitIndexTable[0]], 0x80u);
    EXPECT_EQ(MaskBitTable[BitIndexTable[1]], 0x40u);
    EXPECT_EQ(MaskBitTable[BitIndexTable[8]], 0x8000u);
}

}  // namespace
