// Behaviour shared by every pixel format: clear value, round trips, row
// readers, putRow, clear() and tile allocation.
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "image_test_support.h"
#include "pximaging/image.h"
#include "pximaging/image_context.h"
#include "pximaging/row_reader.h"

namespace {

using namespace pximaging_test;

// Wide and tall enough to cross tile borders in every format.
constexpr int32_t kWidth = 2 * 2048 + 13;
// The extra 13 columns and 7 rows leave partial tiles at the right and bottom edges when tiles are
// 2048 wide and 32 tall.
constexpr int32_t kHeight = 2 * 32 + 7;

class ImageFormatTest : public testing::TestWithParam<Format> {
protected:
    void SetUp() override {
        m_image = makeImage(format(), kWidth, kHeight, format().clear);
        ASSERT_NE(m_image, nullptr);
        m_writer = makeWriter(*m_image);
        ASSERT_NE(m_writer, nullptr);
    }

    const Format& format() const { return GetParam(); }
    int bits() const { return format().bits; }

    // Writes every pixel with one put call each, so tile allocation happens pixel by pixel.
    void writePattern() {
        for (int32_t row = 0; row < kHeight; ++row) {
            for (int32_t column = 0; column < kWidth; ++column) {
                put(*m_writer, bits(), column, row, pattern(column, row, bits()));
            }
        }
    }

    // Packs the pattern of one row in the same layout that row readers return, for byte-wise
    // comparison.
    std::vector<uint8_t> expectedPatternRow(int32_t row) const {
        std::vector<uint32_t> pixels(kWidth);
        for (int32_t column = 0; column < kWidth; ++column) {
            pixels[static_cast<std::size_t>(column)] = pattern(column, row, bits());
        }
        return packRow(pixels, bits());
    }

    // Reads the rows from startRow on and compares each with `expected`.
    template <typename ExpectedRow>
    void expectRows(int32_t startRow, ExpectedRow expected) {
        const auto reader = makeReader(*m_image, startRow);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->rowWidth(), kWidth);
        // rowBytes is compared with rowBytesFor, so the padding is checked as well as the width.
        ASSERT_EQ(static_cast<std::size_t>(reader->rowBytes()), rowBytesFor(kWidth, bits()));
        for (int32_t row = startRow; row < kHeight; ++row) {
            // rowsLeft counts down from kHeight - startRow to 1 before each read. After the last
            // row it is 0 and nextRow returns null.
            ASSERT_EQ(reader->rowsLeft(), kHeight - row);
            const uint8_t* bytes = reader->nextRow();
            ASSERT_NE(bytes, nullptr);
            const std::vector<uint8_t> want = expected(row);
            // Only the first want.size() bytes of the returned row are compared.
            ASSERT_EQ(std::vector<uint8_t>(bytes, bytes + want.size()), want) << "row " << row;
        }
        EXPECT_EQ(reader->rowsLeft(), 0);
        EXPECT_EQ(reader->nextRow(), nullptr);
    }

    std::unique_ptr<Pixmo::Image> m_image;
    std::unique_ptr<Pixmo::ImageContext> m_writer;
};

TEST_P(ImageFormatTest, NewImageReadsTheClearValueEverywhere) {
    EXPECT_TRUE(m_image->isValid());
    EXPECT_EQ(m_image->bitsPerPixel(), bits());
    EXPECT_EQ(m_image->width(), kWidth);
    EXPECT_EQ(m_image->height(), kHeight);
    EXPECT_EQ(m_image->model().hasPalette(), format().palette);
    for (int32_t row = 0; row < kHeight; ++row) {
        for (int32_t column = 0; column < kWidth; ++column) {
            ASSERT_EQ(m_image->get(column, row), format().clear) << column << "," << row;
        }
    }
    const std::vector<uint8_t> clearRow =
        packRow(std::vector<uint32_t>(kWidth, format().clear), bits());
    expectRows(0, [&](int32_t) { return clearRow; });
    // Reading every pixel and row allocates no tile: clear rows come from tiles that are never
    // allocated.
    EXPECT_EQ(m_image->allocatedTileCount(), 0u);
}

TEST_P(ImageFormatTest, WrittenPixelsReadBackThroughGetAndRows) {
    writePattern();
    for (int32_t row = 0; row < kHeight; ++row) {
        for (int32_t column = 0; column < kWidth; ++column) {
            ASSERT_EQ(m_image->get(column, row), pattern(column, row, bits())) << column << "," << row;
        }
    }
    // Readers start at the top, one row in, partway down and at the last row, where only one row
    // is left to read.
    for (const int32_t startRow : {0, 1, 33, kHeight - 1}) {
        SCOPED_TRACE(testing::Message() << "start row " << startRow);
        expectRows(startRow, [&](int32_t row) { return expectedPatternRow(row); });
    }
    EXPECT_TRUE(m_image->isValid());
}

TEST_P(ImageFormatTest, RowReaderOnlyStartsInsideTheImage) {
    for (const int32_t startRow : {-1, kHeight, kHeight + 100}) {
        EXPECT_EQ(makeReader(*m_image, startRow), nullptr) << "start row " << startRow;
    }
}

TEST_P(ImageFormatTest, PutRowWritesTheClippedPartOfTheRow) {
    struct Case {
        int32_t firstColumn;
        int32_t count;
    };
    // The runs are: aligned at column 0, long enough to cross a tile border, clipped on the left
    // (-3 for 20 pixels), clipped on the right, and clipped on both sides.
    const Case cases[] = {{0, 40}, {5, 2100}, {-3, 20}, {kWidth - 10, 30}, {-9, kWidth + 20}};
    int32_t row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first column " << c.firstColumn << ", count " << c.count);
        std::vector<uint32_t> pixels(static_cast<std::size_t>(c.count));
        for (int32_t i = 0; i < c.count; ++i) {
            pixels[static_cast<std::size_t>(i)] = pattern(i, row, bits());
        }
        m_writer->putRow(row, c.firstColumn, c.count, packRow(pixels, bits()).data());
        for (int32_t column = 0; column < kWidth; ++column) {
            // Buffer pixel i lands at column firstColumn + i, so with firstColumn -3 column 0 gets
            // pixel 3. Columns outside the run keep the clear value.
            const int32_t index = column - c.firstColumn;
            const uint32_t expected = index >= 0 && index < c.count
                                          ? pixels[static_cast<std::size_t>(index)]
                                          : format().clear;
            ASSERT_EQ(m_image->get(column, row), expected) << "column " << column;
        }
        // Rows 3 apart keep each case's run from overlapping the others.
        row += 3;
    }
}

TEST_P(ImageFormatTest, PutsOfAnotherWidthAreIgnored) {
    for (const int width : {1, 8, 32}) {
        if (width != bits()) {
            // OR-ing in 1 makes the value non-zero, so a put that wrongly landed would change the
            // pixel even when the clear value is 0.
            put(*m_writer, width, 10, 10, pattern(10, 10, width) | 1u);
        }
    }
    EXPECT_EQ(m_image->get(10, 10), format().clear);
    EXPECT_EQ(m_image->allocatedTileCount(), 0u);
}

TEST_P(ImageFormatTest, EachWriteAllocatesOnlyItsTile) {
    const int32_t tileWidth = m_image->tileWidth();
    const int32_t tileHeight = m_image->tileHeight();
    // The ink differs from the clear value in every bit, so the tile cannot stay uniform after a
    // put.
    const uint32_t ink = ~format().clear & maskFor(bits());
    put(*m_writer, bits(), 1, 1, ink);
    EXPECT_EQ(m_image->allocatedTileCount(), 1u);
    // This is the last pixel of the first tile, so the count stays 1. The next two puts sit just
    // right of and just below it, each in a new tile.
    put(*m_writer, bits(), tileWidth - 1, tileHeight - 1, ink);
    EXPECT_EQ(m_image->allocatedTileCount(), 1u);
    put(*m_writer, bits(), tileWidth, tileHeight - 1, ink);
    put(*m_writer, bits(), tileWidth - 1, tileHeight, ink);
    EXPECT_EQ(m_image->allocatedTileCount(), 3u);
    // The rest of an allocated tile keeps the clear value.
    EXPECT_EQ(m_image->get(0, 0), format().clear);
    EXPECT_EQ(m_image->get(tileWidth - 2, tileHeight - 1), format().clear);
    EXPECT_EQ(m_image->get(1, 1), ink);
}

TEST_P(ImageFormatTest, ClearDropsWrittenPixelsAndAppliesTheNewClearValue) {
    writePattern();
    Pixmo::Pixel newClear = m_image->model().makePixel();
    // Flipping the lowest bit gives a clear value that differs from the old one in every format.
    newClear.setValue(format().clear ^ 1u);
    m_image->setClearValue(newClear);
    // The new clear value waits for clear().
    EXPECT_EQ(m_image->get(7, 9), pattern(7, 9, bits()));

    m_image->clear();
    EXPECT_EQ(m_image->allocatedTileCount(), 0u);
    for (int32_t row = 0; row < kHeight; row += 5) {
        for (int32_t column = 0; column < kWidth; column += 3) {
            ASSERT_EQ(m_image->get(column, row), newClear.value()) << column << "," << row;
        }
    }
    // A tile allocated after clear() starts from the new clear value.
    put(*m_writer, bits(), 0, 0, format().clear);
    EXPECT_EQ(m_image->get(0, 0), format().clear);
    EXPECT_EQ(m_image->get(1, 0), newClear.value());
    const std::vector<uint8_t> clearRow = packRow(std::vector<uint32_t>(kWidth, newClear.value()), bits());
    // Rows from 1 onwards hold no write, so they read wholly as the new clear value.
    expectRows(1, [&](int32_t) { return clearRow; });
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageFormatTest, testing::ValuesIn(kFormats), formatName);

// 1-bit rows: packing and padding as the readers of 1-bit rows expect them.
TEST(OneBitRowsTest, FirstPixelIsTheMostSignificantBitAndRowsArePaddedToFourBytes) {
    struct Case {
        int32_t width;
        uint32_t clear;
        std::vector<uint8_t> row;  // the row after a 1 at column 0 and the clear value elsewhere
    };
    // Rows are padded to multiples of 4 bytes: width 33 needs 5 bytes and gets 8. Width 37 with
    // clear 1 is 4 bytes of ones and then 0xF8 (5 ones), with the padding bits left 0.
    const Case cases[] = {
        {1, 0, {0x80, 0, 0, 0}},
        {32, 0, {0x80, 0, 0, 0}},
        {33, 0, {0x80, 0, 0, 0, 0, 0, 0, 0}},
        {37, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xF8, 0, 0, 0}},
        {64, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {3009, 1, {}},  // all ones, then padding bits and bytes past a tile border
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << ", clear " << c.clear);
        auto image = makeImage(kFormats[0], c.width, 2, c.clear);
        ASSERT_NE(image, nullptr);
        auto writer = makeWriter(*image);
        writer->put1(0, 1, 1);
        auto reader = makeReader(*image, 1);
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(static_cast<std::size_t>(reader->rowBytes()), rowBytesFor(c.width, 1));
        const uint8_t* row = reader->nextRow();
        ASSERT_NE(row, nullptr);
        const std::vector<uint8_t> want =
            c.row.empty() ? packRow(std::vector<uint32_t>(static_cast<std::size_t>(c.width), 1), 1) : c.row;
        EXPECT_EQ(std::vector<uint8_t>(row, row + reader->rowBytes()), want);
    }
}

TEST(OneBitRowsTest, PutRowTakesBitsMostSignificantFirstAtAnyColumn) {
    auto image = makeImage(kFormats[0], 40, 1, 0);
    ASSERT_NE(image, nullptr);
    auto writer = makeWriter(*image);
    const uint8_t bytes[2] = {0xA5, 0x0F};  // 1010 0101 0000 1111
    // The 16 bits 1010 0101 0000 1111 land on columns 3 to 18, most significant bit first.
    writer->putRow(0, 3, 16, bytes);
    writer->put1(30, 0, 2);  // any non-zero bit writes 1
    const std::vector<uint32_t> expected = {0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1};
    for (std::size_t column = 0; column < expected.size(); ++column) {
        EXPECT_EQ(image->get(static_cast<int32_t>(column), 0), expected[column]) << "column " << column;
    }
    EXPECT_EQ(image->get(19, 0), 0u);
    EXPECT_EQ(image->get(30, 0), 1u);
    auto reader = makeReader(*image, 0);
    const uint8_t* row = reader->nextRow();
    // Columns 0-7 give 0001 0100 = 0x14, columns 8-15 give 1010 0001 = 0xA1, columns 16-18 give
    // 0xE0 and column 30 gives 0x02. Width 40 needs 5 bytes, padded with zeros to 8.
    EXPECT_EQ(std::vector<uint8_t>(row, row + 8),
              (std::vector<uint8_t>{0x14, 0xA1, 0xE0, 0x02, 0x00, 0, 0, 0}));
}

}  // namespace
