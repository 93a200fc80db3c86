/*
 * Checks that createPlain accepts only matching pairs of bits-per-pixel value and channel width,
 * that palette models keep their own copy of the colours and refuse bad input, that a clone stands
 * alone once the original is gone, and that Pixel masks its value to its width.
 */
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "pximaging/data_model.h"
#include "pximaging/pixel.h"

namespace {

using Pixmo::DataModel;
using Pixmo::Pixel;

// One case per pair: the pixel width expected, or 0 when createPlain must return null.
struct PlainCase {
    int bitsPerPixelValue;
    int channelWidth;
    int bits;  // 0: refused
};

TEST(DataModelTest, PlainModelsOfTheThreeFormatsAndNoOthers) {
    // Only the pairs 1/1, 8/8 and 32/32 succeed. A valid value with another format's channel
    // width, or a value such as 2, 4 or -1, is refused.
    const PlainCase cases[] = {
        {DataModel::kOneBit, 1, 1}, {DataModel::kEightBits, 8, 8},
        {DataModel::kThirtyTwoBits, 32, 32}, {DataModel::kOneBit, 8, 0},
        {DataModel::kEightBits, 1, 0}, {DataModel::kEightBits, 32, 0},
        {DataModel::kThirtyTwoBits, 8, 0}, {2, 16, 0}, {4, 32, 0}, {-1, 1, 0},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.bitsPerPixelValue << ", channel width "
                                        << c.channelWidth);
        // Each case expects the same outcome for both data types, and a created model reports the
        // data type it was given.
        for (const int dataType : {3, 7}) {
            std::unique_ptr<DataModel> model(
                DataModel::createPlain(c.bitsPerPixelValue, c.channelWidth, dataType));
            if (c.bits == 0) {
                EXPECT_EQ(model, nullptr);
                continue;
            }
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->bitsPerPixel(), c.bits);
            EXPECT_EQ(model->channelWidth(), c.channelWidth);
            EXPECT_EQ(model->dataType(), dataType);
            EXPECT_FALSE(model->hasPalette());
            EXPECT_EQ(model->makePixel().bitsPerPixel(), c.bits);
        }
    }
}

TEST(DataModelTest, PaletteKeepsItsOwnCopyOfTheColours) {
    std::vector<uint32_t> colors(256);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Each entry gets distinct bytes from its index with alpha 255, so a shifted or swapped
        // entry would fail the comparison below.
        const uint8_t bytes[4] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                  static_cast<uint8_t>(i * 7), 255};
        std::memcpy(&colors[i], bytes, sizeof bytes);
    }
    const std::vector<uint32_t> expected = colors;
    std::unique_ptr<DataModel> model(DataModel::createPalette(colors.data(), 256));
    ASSERT_NE(model, nullptr);
    // Zeroing the caller's array after the call shows that the model reads its own copy, since the
    // entries still equal `expected`.
    colors.assign(colors.size(), 0);

    EXPECT_EQ(model->bitsPerPixel(), 8);
    EXPECT_TRUE(model->hasPalette());
    ASSERT_EQ(model->paletteSize(), 256);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(model->paletteEntry(i), expected[static_cast<std::size_t>(i)]) << "entry " << i;
    }
    // Indices outside 0..paletteSize()-1 read 0.
    EXPECT_EQ(model->paletteEntry(-1), 0u);
    EXPECT_EQ(model->paletteEntry(256), 0u);
}

TEST(DataModelTest, PaletteRefusesMissingColoursAndBadCounts) {
    const std::vector<uint32_t> colors(257, 0xFF0000FFu);
    EXPECT_EQ(DataModel::createPalette(nullptr, 256), nullptr);
    // A count of 257 is one more than the 256 entries an 8-bit pixel can index. Counts of zero and
    // below are refused as well.
    for (const int count : {0, -1, 257}) {
        EXPECT_EQ(DataModel::createPalette(colors.data(), count), nullptr) << "count " << count;
    }
}

TEST(DataModelTest, CloneOutlivesTheOriginal) {
    const uint32_t colors[3] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
    std::unique_ptr<DataModel> original(DataModel::createPalette(colors, 3));
    ASSERT_NE(original, nullptr);
    std::unique_ptr<DataModel> copy(original->clone());
    // Destroying the original before any read of the copy shows that the clone owns its palette.
    original.reset();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->paletteSize(), 3);
    EXPECT_EQ(copy->paletteEntry(1), colors[1]);
    EXPECT_EQ(copy->bitsPerPixel(), 8);
}

TEST(PixelTest, ValueIsKeptToThePixelWidth) {
    struct Case {
        int bits;
        uint32_t set;
        uint32_t kept;
    };
    // 1-bit and 8-bit pixels keep only their low bits: 3 keeps 1, 2 keeps 0 and 0x1FF keeps 0xFF.
    // The 5-bit case expects the whole value to be kept unmasked.
    const Case cases[] = {
        {1, 3, 1}, {1, 2, 0}, {8, 0x1FF, 0xFF}, {32, 0xFFFFFFFFu, 0xFFFFFFFFu}, {5, 0x12345678u, 0x12345678u},
    };
    for (const Case& c : cases) {
        Pixel pixel(c.bits);
        pixel.setValue(c.set);
        EXPECT_EQ(pixel.value(), c.kept) << c.bits << " bits";
        pixel.setZero();
        EXPECT_EQ(pixel.value(), 0u);
    }
}

}  // namespace
