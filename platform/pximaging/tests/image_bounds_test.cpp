// Refused sizes and parameters, and writes outside the image.
#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "image_test_support.h"
#include "pximaging/image.h"
#include "pximaging/image_context.h"

namespace {

using namespace pximaging_test;
using Pixmo::Image;

// Every case must be refused for every format. The last size passes the side limits but needs too
// many tiles at the smallest tile size.
TEST(ImageCreateTest, RefusesBadSizesAndTileSizes) {
    struct Case {
        int32_t width;
        int32_t height;
        int tileSize;
    };
    const Case cases[] = {
        {0, 10, 5},
        {10, 0, 5},
        {-1, 10, 5},
        {10, -5, 5},
        {INT32_MIN, INT32_MIN, 5},
        {Image::kMaxSide + 1, 10, 5},
        {10, Image::kMaxSide + 1, 5},
        {10, 10, Image::kMinTileSize - 1},
        {10, 10, Image::kMaxTileSize + 1},
        {23840, 33704, Image::kMinTileSize},  // too many tiles
    };
    for (const Format& format : kFormats) {
        for (const Case& c : cases) {
            EXPECT_EQ(makeImage(format, c.width, c.height, 0, c.tileSize), nullptr)
                << format.name << " " << c.width << " x " << c.height << ", tile size " << c.tileSize;
        }
    }
    const auto model = makeModel(kFormats[0]);
    // A null size array is refused even with a valid model and pixel.
    EXPECT_EQ(Image::create(nullptr, *model, model->makePixel(), kDriverTileSize), nullptr);
}

TEST(ImageCreateTest, AcceptsEveryTileSizeThatFits) {
    for (int tileSize = Image::kMinTileSize; tileSize <= Image::kMaxTileSize; ++tileSize) {
        for (const Format& format : kFormats) {
            SCOPED_TRACE(testing::Message() << format.name << ", tile size " << tileSize);
            // 300 x 70 crosses tile borders at the small tile sizes, so the round trip below also
            // covers pixels in edge tiles that lie partly outside the image.
            auto image = makeImage(format, 300, 70, format.clear, tileSize);
            ASSERT_NE(image, nullptr);
            // A tile row holds 8 << (tileSize + 3) bits whatever the format. For tile size 5 that
            // is 2048 bits: 2048 pixels at 1 bit, 256 at 8 bits or 64 at 32 bits, in 32 rows.
            EXPECT_EQ(static_cast<int64_t>(image->tileWidth()) * format.bits, int64_t{8} << (tileSize + 3));
            EXPECT_EQ(image->tileHeight(), 1 << tileSize);
            auto writer = makeWriter(*image);
            for (int32_t row = 0; row < 70; ++row) {
                for (int32_t column = 0; column < 300; ++column) {
                    put(*writer, format.bits, column, row, pattern(column, row, format.bits));
                }
            }
            for (int32_t row = 0; row < 70; ++row) {
                for (int32_t column = 0; column < 300; ++column) {
                    ASSERT_EQ(image->get(column, row), pattern(column, row, format.bits));
                }
            }
        }
    }
}

TEST(ImageCreateTest, ClearPixelIsKeptToTheImageWidth) {
    const auto model = makeModel(kFormats[1]);
    Pixmo::Pixel wide;  // a 32-bit pixel for an 8-bit image
    wide.setValue(0x12345678u);
    const int32_t size[2] = {4, 4};
    // The clear pixel is wider than the image: 0x12345678 is kept to its low 8 bits, so every
    // pixel reads 0x78.
    std::unique_ptr<Image> image(Image::create(size, *model, wide, kDriverTileSize));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->get(3, 3), 0x78u);
}

TEST(ImageWriteContextTest, OffersOnlyDirectWriteAccess) {
    auto image = makeImage(kFormats[2], 8, 8, 0);
    ASSERT_NE(image, nullptr);
    struct Case {
        int access;
        int value;
        bool offered;
    };
    // Only access 1 with value 4 yields a context. Each other pair, including the negative ones,
    // yields null.
    const Case cases[] = {{1, 4, true}, {0, 4, false}, {2, 4, false}, {1, 0, false}, {1, 3, false}, {-1, -1, false}};
    for (const Case& c : cases) {
        std::unique_ptr<Pixmo::ImageContext> context(image->makeWriteContext(c.access, c.value));
        EXPECT_EQ(context != nullptr, c.offered) << "access " << c.access << ", value " << c.value;
        if (context) {
            EXPECT_EQ(&context->image(), image.get());
        }
    }
}

constexpr int32_t kWidth = 70;
constexpr int32_t kHeight = 40;

class OutsideWritesTest : public testing::TestWithParam<Format> {
protected:
    void SetUp() override {
        m_image = makeImage(GetParam(), kWidth, kHeight, GetParam().clear);
        ASSERT_NE(m_image, nullptr);
        m_writer = makeWriter(*m_image);
        ASSERT_NE(m_writer, nullptr);
    }

    // Nothing was written: no tile, every pixel still clear.
    void expectUntouched() const {
        // A count of zero shows that no ignored write allocated a tile on its way to being
        // dropped.
        EXPECT_EQ(m_image->allocatedTileCount(), 0u);
        EXPECT_TRUE(m_image->isValid());
        for (int32_t row = 0; row < kHeight; ++row) {
            for (int32_t column = 0; column < kWidth; ++column) {
                ASSERT_EQ(m_image->get(column, row), GetParam().clear) << column << "," << row;
            }
        }
    }

    std::unique_ptr<Image> m_image;
    std::unique_ptr<Pixmo::ImageContext> m_writer;
};

TEST_P(OutsideWritesTest, PixelsOutsideTheImageAreIgnored) {
    // The points lie just past each edge, at the extreme int32 values (where an offset that wraps
    // would land inside the image) and a tile beyond the right and bottom edges.
    const int32_t points[][2] = {
        {-1, 0}, {0, -1}, {kWidth, 0}, {0, kHeight}, {kWidth, kHeight}, {-1, -1},
        {INT32_MIN, 0}, {0, INT32_MIN}, {INT32_MAX, 0}, {0, INT32_MAX}, {INT32_MAX, INT32_MAX},
        {kWidth + 64, 3}, {3, kHeight + 32},
    };
    const int bits = GetParam().bits;
    for (const auto& point : points) {
        // The ink differs from the clear value in every bit of the pixel width, so any write that
        // landed would show in expectUntouched().
        put(*m_writer, bits, point[0], point[1], ~GetParam().clear & maskFor(bits));
        // A get outside the image reads 0, whatever the clear value.
        EXPECT_EQ(m_image->get(point[0], point[1]), 0u) << point[0] << "," << point[1];
    }
    expectUntouched();
}

TEST_P(OutsideWritesTest, RowsOutsideTheImageAreIgnored) {
    struct Case {
        int32_t row;
        int32_t firstColumn;
        int32_t count;
    };
    // These are rows outside the image, runs that start at the right edge or end at the left (-64
    // + 64 = 0), zero and negative counts, and column and count pairs whose sum overflows int32
    // (INT32_MAX + INT32_MAX) or ends before column 0 (INT32_MIN + INT32_MAX = -1).
    const Case cases[] = {
        {-1, 0, 64}, {kHeight, 0, 64}, {INT32_MIN, 0, 8}, {INT32_MAX, 0, 8},
        {0, kWidth, 64}, {0, -64, 64}, {0, 0, 0}, {0, 0, -5},
        {0, INT32_MIN, INT32_MAX}, {0, INT32_MAX, INT32_MAX}, {0, INT32_MIN, 64},
    };
    const int bits = GetParam().bits;
    // The buffer holds 64 pixels: none of these rows lands, so none may be
    // read, and a read past the buffer shows up under the address sanitizer.
    const std::vector<uint8_t> ink = packRow(std::vector<uint32_t>(64, ~GetParam().clear & maskFor(bits)), bits);
    for (const Case& c : cases) {
        m_writer->putRow(c.row, c.firstColumn, c.count, ink.data());
    }
    // A null buffer is ignored even for a row that lies fully inside.
    m_writer->putRow(0, 0, kWidth, nullptr);
    expectUntouched();
}

TEST_P(OutsideWritesTest, RowsPartlyOutsideAreClipped) {
    const int bits = GetParam().bits;
    const uint32_t inkValue = ~GetParam().clear & maskFor(bits);
    const std::vector<uint8_t> ink = packRow(std::vector<uint32_t>(kWidth + 20, inkValue), bits);
    // The run covers columns -10 to kWidth + 9. Clipping writes only columns 0 to kWidth - 1,
    // taking buffer pixels 10 onwards; every buffer pixel is ink, so only the extent is checked
    // here.
    m_writer->putRow(2, -10, kWidth + 20, ink.data());
    for (int32_t column = 0; column < kWidth; ++column) {
        ASSERT_EQ(m_image->get(column, 2), inkValue) << "column " << column;
    }
    // The rows above and below the written row keep the clear value.
    EXPECT_EQ(m_image->get(0, 1), GetParam().clear);
    EXPECT_EQ(m_image->get(0, 3), GetParam().clear);
}

// formatName gives each instance a readable name in the test output.
INSTANTIATE_TEST_SUITE_P(Formats, OutsideWritesTest, testing::ValuesIn(kFormats), formatName);

}  // namespace
