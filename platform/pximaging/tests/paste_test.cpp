// Pasting the rows of a reader into another image, clipped to it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image_test_support.h"
#include "pximaging/image.h"
#include "pximaging/row_reader.h"

namespace {

using namespace pximaging_test;

// The source crosses a tile border in every format.
constexpr int32_t kSourceWidth = 2048 + 60;
// The reader starts at kStartRow, so it hands out 40 - 6 = 34 rows; the entirely-above offset
// below, -(40 - 6) = -34, puts the last of them just above row 0.
constexpr int32_t kSourceHeight = 40;
// The target is 40 columns wider and 10 rows taller than the source. At offset (0,0) the 34 pasted
// rows fill target rows 0 to 33, rows 34 to 49 stay clear, and so do columns 2108 to 2147.
constexpr int32_t kTargetWidth = 2048 + 100;
constexpr int32_t kTargetHeight = 50;
constexpr int32_t kStartRow = 6;  // the reader starts here; rows above it are not pasted

// Where the reader's first row and first column land in the target; either may be negative or lie
// past the target's edge.
struct Offset {
    int32_t column;
    int32_t row;
};

// Prints an offset as (column,row), so a failing parameterised case shows which offset it ran.
std::ostream& operator<<(std::ostream& out, const Offset& offset) {
    return out << "(" << offset.column << "," << offset.row << ")";
}

// Combine below pairs each of the 4 formats with each of the 8 offsets, making 32 cases.
class PasteTest : public testing::TestWithParam<std::tuple<Format, Offset>> {
protected:
    // The source is made with clear 0 and then has every pixel overwritten with pattern(), so a
    // pixel pasted to the wrong place differs from what is expected there.
    void SetUp() override {
        m_source = makeImage(format(), kSourceWidth, kSourceHeight, 0);
        ASSERT_NE(m_source, nullptr);
        auto writer = makeWriter(*m_source);
        for (int32_t row = 0; row < kSourceHeight; ++row) {
            for (int32_t column = 0; column < kSourceWidth; ++column) {
                put(*writer, format().bits, column, row, pattern(column, row, format().bits));
            }
        }
        // For the 1, 8 and 32-bit formats the clear value is nonzero, so a target pixel that was
        // never pasted can be told apart from one pasted as 0.
        m_target = makeImage(format(), kTargetWidth, kTargetHeight, format().clear);
        ASSERT_NE(m_target, nullptr);
    }

    const Format& format() const { return std::get<0>(GetParam()); }
    const Offset& offset() const { return std::get<1>(GetParam()); }

    std::unique_ptr<Pixmo::Image> m_source;
    std::unique_ptr<Pixmo::Image> m_target;
};

TEST_P(PasteTest, PastesTheRemainingRowsClippedToTheTarget) {
    auto reader = makeReader(*m_source, kStartRow);
    ASSERT_NE(reader, nullptr);
    // The paste must take every remaining row, even rows that land wholly outside the target, as
    // the two checks after it show for the offsets that miss the target.
    ASSERT_TRUE(m_target->paste(*reader, offset().column, offset().row, false));
    EXPECT_EQ(reader->rowsLeft(), 0);
    EXPECT_EQ(reader->nextRow(), nullptr);
    for (int32_t row = 0; row < kTargetHeight; ++row) {
        for (int32_t column = 0; column < kTargetWidth; ++column) {
            // Maps a target pixel back to the source pixel pasted there. Target row r holds reader
            // row r - offset.row, which is source row kStartRow further down. For example, offset
            // (3,5) sends target (10,7) to source (7,8).
            const int32_t sourceColumn = column - offset().column;
            const int32_t sourceRow = row - offset().row + kStartRow;
            // Source rows above kStartRow were never handed out by the reader, so they count as
            // outside, and the target must keep its clear value there.
            const bool fromSource = sourceColumn >= 0 && sourceColumn < kSourceWidth &&
                                    sourceRow >= kStartRow && sourceRow < kSourceHeight;
            const uint32_t expected = fromSource ? pattern(sourceColumn, sourceRow, format().bits)
                                                 : format().clear;
            // ASSERT stops the test at the first wrong pixel, so a bad paste does not flood the
            // log with thousands of failures.
            ASSERT_EQ(m_target->get(column, row), expected) << column << "," << row;
        }
    }
    EXPECT_TRUE(m_target->isValid());
}

// Covers full overlap, clipping on each side, and a corner where only 5 columns and 3 rows land.
// The last four offsets miss the target entirely, so nothing lands but the reader must still be
// emptied.
const Offset kOffsets[] = {
    {0, 0},                          // top left, rows and columns clipped right and below
    {3, 5},                          // 1-bit pixels off byte boundaries
    {-7, -2},                        // clipped left and above
    {kTargetWidth - 5, kTargetHeight - 3},
    {kTargetWidth, 0},               // entirely right of the target
    {-kSourceWidth, 0},              // entirely left
    {0, kTargetHeight},              // entirely below
    {0, -(kSourceHeight - kStartRow)},  // entirely above
};

// Builds names such as OneBit_at_minus7_minus2, because test names cannot hold '-'. Widening to
// int64_t before negating keeps INT32_MIN from overflowing.
std::string caseName(const testing::TestParamInfo<PasteTest::ParamType>& info) {
    const auto name = [](int32_t value) {
        return value < 0 ? "minus" + std::to_string(-int64_t{value}) : std::to_string(value);
    };
    const Offset& offset = std::get<1>(info.param);
    return std::string(std::get<0>(info.param).name) + "_at_" + name(offset.column) + "_" + name(offset.row);
}

INSTANTIATE_TEST_SUITE_P(FormatsAndOffsets, PasteTest,
                         testing::Combine(testing::ValuesIn(kFormats), testing::ValuesIn(kOffsets)),
                         caseName);

// Covers every ordered pair of formats with different bit depths; Palette and EightBits are
// skipped because both are 8 bits. Both copy modes must be refused before any row is taken or any
// tile is made.
TEST(PasteFormatTest, ReaderOfAnotherFormatPastesNothing) {
    for (const Format& from : kFormats) {
        for (const Format& to : kFormats) {
            if (from.bits == to.bits) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << from.name << " into " << to.name);
            auto source = makeImage(from, 16, 4, from.clear);
            auto target = makeImage(to, 16, 4, to.clear);
            ASSERT_NE(source, nullptr);
            ASSERT_NE(target, nullptr);
            // Starting at row 1 of 4 leaves 3 rows, so rowsLeft staying 3 shows that a refused
            // paste took no row.
            auto reader = makeReader(*source, 1);
            EXPECT_FALSE(target->paste(*reader, 0, 0, true));
            EXPECT_FALSE(target->paste(*reader, 0, 0, false));
            EXPECT_EQ(reader->rowsLeft(), 3);
            EXPECT_EQ(target->allocatedTileCount(), 0u);
            EXPECT_EQ(target->get(0, 0), to.clear);
        }
    }
}

// Pasting palette indices into a plain 8-bit target is accepted only in the index-copying mode
// (true), and then the raw index 200 is stored as it is.
TEST(PasteFormatTest, PaletteIndicesPasteIntoAPlainEightBitImageOnlyWhenCopiedAsIndices) {
    auto source = makeImage(kFormats[3], 4, 1, 0);
    auto target = makeImage(kFormats[1], 4, 1, 0);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    makeWriter(*source)->put8(2, 0, 200);
    auto reader = makeReader(*source, 0);
    // A refused paste must leave the single row in the reader, which is what lets the same reader
    // be used again in the accepted paste below.
    EXPECT_FALSE(target->paste(*reader, 0, 0, false));
    EXPECT_EQ(reader->rowsLeft(), 1);
    EXPECT_EQ(target->get(2, 0), 0u);
    EXPECT_TRUE(target->paste(*reader, 0, 0, true));
    EXPECT_EQ(target->get(2, 0), 200u);
}

TEST(PasteFormatTest, IndicesOfAnotherPaletteAreRefusedUnlessCopiedAsIndices) {
    auto source = makeImage(kFormats[3], 4, 1, 0);
    ASSERT_NE(source, nullptr);
    makeWriter(*source)->put8(1, 0, 7);
    // A one-entry palette, so the source index 7 has no entry in it; copying as indices still
    // stores 7.
    const uint32_t red[1] = {0xFF0000FFu};
    const std::unique_ptr<Pixmo::DataModel> model(Pixmo::DataModel::createPalette(red, 1));
    const Pixmo::Pixel clear = model->makePixel();
    const int32_t size[2] = {4, 1};
    const std::unique_ptr<Pixmo::Image> target(Pixmo::Image::create(size, *model, clear, kDriverTileSize));
    ASSERT_NE(target, nullptr);
    // Two readers are needed because an accepted paste empties its reader; the refused paste is
    // tried first, on its own reader.
    auto strict = makeReader(*source, 0);
    EXPECT_FALSE(target->paste(*strict, 0, 0, false));
    auto indices = makeReader(*source, 0);
    EXPECT_TRUE(target->paste(*indices, 0, 0, true));
    EXPECT_EQ(target->get(1, 0), 7u);
}

// Rows written with putRow land whole, whatever their offset within the
// tiles and, for 1-bit rows, within a byte; an offset of the source that
// differs from the target's within a byte takes the bit-by-bit path.
TEST(PutRowTest, RowsCrossingTilesLandPixelForPixel) {
    // Column -5 clips the row's start, and 3 and 8 put 1-bit pixels off and on byte boundaries. At
    // 250, 250 + 4036 = 4286 overruns the 4136-pixel width, so the last 150 pixels are clipped.
    for (const Format& format : kFormats) {
        for (const int32_t column : {-5, 0, 3, 8, 250}) {
            SCOPED_TRACE(testing::Message() << format.name << " from " << column);
            constexpr int32_t kWidth = 2048 * 2 + 40;
            auto image = makeImage(format, kWidth, 2, format.clear);
            ASSERT_NE(image, nullptr);
            std::vector<uint32_t> pixels(kWidth - 100);
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                pixels[i] = pattern(static_cast<int32_t>(i), 1, format.bits);
            }
            const std::vector<uint8_t> bytes = packRow(pixels, format.bits);
            // Writes row 1 only; checking that row 0 stays clear catches writes that spill into
            // the wrong row.
            makeWriter(*image)->putRow(1, column, static_cast<int32_t>(pixels.size()), bytes.data());
            for (int32_t x = 0; x < kWidth; ++x) {
                // Widening to int64_t keeps x - column exact when column is negative.
                const int64_t i = int64_t{x} - column;
                const uint32_t expected = i >= 0 && i < static_cast<int64_t>(pixels.size())
                                              ? pixels[static_cast<std::size_t>(i)]
                                              : format.clear;
                ASSERT_EQ(image->get(x, 1), expected) << x;
                ASSERT_EQ(image->get(x, 0), format.clear) << x;
            }
        }
    }
}

}  // namespace
