// How tiles are held: uniform tiles without storage, the budget of plain
// tiles with compression beyond it, the tile a write context keeps in hand
// and the rows a reader takes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "image_test_support.h"
#include "pximaging/image.h"
#include "pximaging/image_context.h"
#include "pximaging/row_reader.h"
#include "pximaging/test_hooks.h"

namespace {

using namespace pximaging_test;
namespace hooks = Pixmo::test;

// Three tile rows and a part, more than two tiles across in every format.
constexpr int32_t kWidth = 2 * 2048 + 300;
constexpr int32_t kHeight = 3 * 32 + 5;
constexpr std::size_t kTileBytes = 32 * 256;

class TileStorageTest : public testing::TestWithParam<Format> {
protected:
    void TearDown() override { hooks::reset(); }

    // An image that holds at most `plainTiles` tiles uncompressed.
    void makePage(std::size_t plainTiles) {
        hooks::setPlainTileBudget(plainTiles * kTileBytes);
        m_image = makeImage(format(), kWidth, kHeight, format().clear);
        ASSERT_NE(m_image, nullptr);
        m_writer = makeWriter(*m_image);
        ASSERT_NE(m_writer, nullptr);
    }

    const Format& format() const { return GetParam(); }
    int bits() const { return format().bits; }
    uint32_t ink() const { return ~format().clear & maskFor(bits()); }
    std::size_t tileCount() const {
        const auto across = (kWidth + m_image->tileWidth() - 1) / m_image->tileWidth();
        const auto down = (kHeight + m_image->tileHeight() - 1) / m_image->tileHeight();
        return static_cast<std::size_t>(across * down);
    }

    void write(const std::function<uint32_t(int32_t, int32_t)>& value) {
        for (int32_t row = 0; row < kHeight; ++row) {
            for (int32_t column = 0; column < kWidth; ++column) {
                put(*m_writer, bits(), column, row, value(column, row));
            }
        }
    }

    // Every pixel through get() and every row through a reader.
    void expectPixels(const std::function<uint32_t(int32_t, int32_t)>& value) {
        for (int32_t row = 0; row < kHeight; ++row) {
            for (int32_t column = 0; column < kWidth; ++column) {
                ASSERT_EQ(m_image->get(column, row), value(column, row)) << column << "," << row;
            }
        }
        const auto reader = makeReader(*m_image, 0);
        ASSERT_NE(reader, nullptr);
        for (int32_t row = 0; row < kHeight; ++row) {
            std::vector<uint32_t> pixels(kWidth);
            for (int32_t column = 0; column < kWidth; ++column) {
                pixels[static_cast<std::size_t>(column)] = value(column, row);
            }
            const std::vector<uint8_t> want = packRow(pixels, bits());
            const uint8_t* got = reader->nextRow();
            ASSERT_NE(got, nullptr);
            ASSERT_EQ(std::vector<uint8_t>(got, got + want.size()), want) << "row " << row;
        }
    }

    std::unique_ptr<Pixmo::Image> m_image;
    std::unique_ptr<Pixmo::ImageContext> m_writer;
};

// Writing the value a uniform tile reads takes no storage; the first other
// value gives the tile its pixels, all of the old value but that one.
TEST_P(TileStorageTest, UniformTileGetsStorageOnTheFirstDifferingWrite) {
    makePage(64);
    put(*m_writer, bits(), 5, 5, format().clear);
    m_writer->putRow(7, 0, kWidth, packRow(std::vector<uint32_t>(kWidth, format().clear), bits()).data());
    EXPECT_EQ(m_image->allocatedTileCount(), 0u);

    put(*m_writer, bits(), 5, 5, ink());
    EXPECT_EQ(m_image->allocatedTileCount(), 1u);
    expectPixels([&](int32_t column, int32_t row) { return column == 5 && row == 5 ? ink() : format().clear; });
}

// Tiles beyond the budget are compressed, or kept as one value when all their
// pixels have become equal, and read back and take writes as before.
TEST_P(TileStorageTest, TilesBeyondTheBudgetReadBackAndTakeWrites) {
    struct Case {
        const char* name;
        std::function<uint32_t(int32_t, int32_t)> drawn;
        bool keepsStorage;  // whether tiles still hold pixels of their own
    };
    const Case cases[] = {
        {"pattern", [&](int32_t column, int32_t row) { return pattern(column, row, bits()); }, true},
        {"ink everywhere", [&](int32_t, int32_t) { return ink(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makePage(2);
        write(c.drawn);
        // One tile more makes the sweep pack all the others.
        put(*m_writer, bits(), 0, 0, c.drawn(0, 0) ^ 1u);
        put(*m_writer, bits(), 0, 0, c.drawn(0, 0));
        if (c.keepsStorage) {
            EXPECT_EQ(m_image->allocatedTileCount(), tileCount());
        } else {
            EXPECT_LE(m_image->allocatedTileCount(), 2u);
        }
        expectPixels(c.drawn);

        // A write into a packed or uniform tile keeps the rest of it.
        const int32_t column = kWidth - 2, row = kHeight - 40;
        const uint32_t other = c.drawn(column, row) ^ 1u;
        put(*m_writer, bits(), column, row, other);
        expectPixels([&](int32_t x, int32_t y) { return x == column && y == row ? other : c.drawn(x, y); });
        EXPECT_TRUE(m_image->isValid());
    }
}

// The tile a context keeps in hand is let go when the image drops or packs
// it: later puts land in the image as it is then.
TEST_P(TileStorageTest, ContextLetsGoOfTilesTheImageDropsOrPacks) {
    struct Case {
        const char* name;
        std::function<void()> between;
        bool firstKept;  // whether the pixel put before is still there
    };
    const Case cases[] = {
        {"clear", [&] { m_image->clear(); }, false},
        {"packed",
         [&] {
             for (int32_t tile = 1; tile < 4; ++tile) {
                 put(*m_writer, bits(), tile * m_image->tileWidth(), 0, ink());
             }
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makePage(1);
        put(*m_writer, bits(), 1, 1, ink());
        c.between();
        put(*m_writer, bits(), 2, 1, ink());
        EXPECT_EQ(m_image->get(1, 1), c.firstKept ? ink() : format().clear);
        EXPECT_EQ(m_image->get(2, 1), ink());
        EXPECT_EQ(m_image->get(3, 1), format().clear);
    }
}

// A reader takes its rows afresh after writes: pasting an image into itself
// one row down copies each row onto the next, so every row ends up as the
// first.
TEST_P(TileStorageTest, PasteIntoItselfReadsTheRowsItWrote) {
    makePage(64);
    write([&](int32_t column, int32_t row) { return pattern(column, row, bits()); });
    const auto reader = makeReader(*m_image, 0);
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(m_image->paste(*reader, 0, 1, true));
    expectPixels([&](int32_t column, int32_t) { return pattern(column, 0, bits()); });
}

INSTANTIATE_TEST_SUITE_P(Formats, TileStorageTest, testing::ValuesIn(kFormats), formatName);

}  // namespace
