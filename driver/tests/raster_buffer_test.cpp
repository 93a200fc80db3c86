/*
 * Checks the page buffer that the raster device draws into: the pixel format made for each raster
 * kind, reallocation and release, row and index writes, dots that wait to be merged, failures
 * injected into the imaging library, and the memory used by a large untouched page. Each test
 * makes its own Raster_Buffer. With allocate_image, kind 0 gives 1-bit pixels, kind 3 gives 32-bit
 * pixels and kind 2 gives no image; allocate_palette_image makes an 8-bit page with a 256-entry
 * palette. Pixels are read back through the image or a row reader, so the checks also show that
 * waiting writes reach the page before it is read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "pximaging/row_reader.h"
#include "pximaging/test_hooks.h"
#include "raster/raster_driver.h"

namespace {

// Resident memory of the process in bytes.
std::size_t resident_bytes() {
    // Reads the Linux statm file: its first field is the total size and its second the resident
    // size, both in pages, so the result is resident pages times the page size.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::array<uint32_t, 256> grey_palette() {
    std::array<uint32_t, 256> palette{};
    // Entry i is grey level i in each of the three colour bytes, with the top byte at 0xFF; for
    // example, entry 0x80 is 0xFF808080.
    for (uint32_t i = 0; i < 256; ++i) palette[i] = i | i << 8 | i << 16 | 0xFF000000u;
    return palette;
}

TEST(RasterBuffer, NewPagesReadZeroInAllThreeFormats) {
    struct Case {
        int32_t kind;
        int bits;
    };
    for (const Case c : {Case{0, 1}, Case{3, 32}}) {
        Raster_Buffer buffer;
        buffer.allocate_image(40, 7, c.kind, c.kind, 3);
        ASSERT_NE(buffer.image(), nullptr);
        ASSERT_NE(buffer.context(), nullptr);
        EXPECT_EQ(buffer.image()->bitsPerPixel(), c.bits);
        for (int32_t row = 0; row < 7; ++row)
            for (int32_t column = 0; column < 40; ++column) ASSERT_EQ(buffer.image()->get(column, row), 0u);
    }
    Raster_Buffer indexed;
    const auto palette = grey_palette();
    indexed.allocate_palette_image(9, 4, palette.data());
    ASSERT_NE(indexed.image(), nullptr);
    EXPECT_EQ(indexed.image()->bitsPerPixel(), 8);
    // The last pixel of the 9 by 4 page, at column 8 and row 3, also reads zero.
    EXPECT_EQ(indexed.image()->get(8, 3), 0u);
}

// A second allocation replaces the page. The pixel written before reads zero again, and both the
// image and size() report the new 20 by 5 size.
TEST(RasterBuffer, AllocatingTwiceLeavesOneImageOfTheNewSize) {
    Raster_Buffer buffer;
    buffer.allocate_image(10, 10, 3, 3, 3);
    buffer.put32(1, 1, 0x11223344u);
    buffer.allocate_image(20, 5, 3, 3, 3);
    ASSERT_NE(buffer.image(), nullptr);
    EXPECT_EQ(buffer.image()->width(), 20);
    EXPECT_EQ(buffer.image()->height(), 5);
    EXPECT_EQ(buffer.size()[0], 20);
    EXPECT_EQ(buffer.size()[1], 5);
    EXPECT_EQ(buffer.image()->get(1, 1), 0u);
}

TEST(RasterBuffer, ReleaseIsSafeOnAnEmptyBufferAndEmptiesIt) {
    Raster_Buffer buffer;
    // A release before any allocation, and a second release after one, must both leave the buffer
    // empty without failing.
    buffer.release_image();
    EXPECT_EQ(buffer.image(), nullptr);
    buffer.allocate_image(4, 4, 0, 0, 3);
    buffer.release_image();
    EXPECT_EQ(buffer.image(), nullptr);
    EXPECT_EQ(buffer.context(), nullptr);
    buffer.release_image();
}

TEST(RasterBuffer, WritesReadBackRowByRow) {
    Raster_Buffer buffer;
    buffer.allocate_image(16, 3, 0, 0, 3);
    const uint8_t bits[] = {0x80, 0x01};
    buffer.putRow(1, 0, 16, bits);
    buffer.put1(3, 2, 1);
    std::unique_ptr<Pixmo::RowReader> reader(buffer.image()->makeRowReader(1));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->rowWidth(), 16);
    const uint8_t* row = reader->nextRow();
    EXPECT_EQ(row[0], 0x80);
    EXPECT_EQ(row[1], 0x01);
    row = reader->nextRow();
    // 1-bit rows are packed most significant bit first, so the dot at column 3 reads back as 0x80
    // >> 3 = 0x10.
    EXPECT_EQ(row[0], 0x10);

    Raster_Buffer indexed;
    const auto palette = grey_palette();
    indexed.allocate_palette_image(8, 2, palette.data());
    const uint8_t run[] = {5, 6, 7};
    // Writes three indexes from column 4 of row 1, covering columns 4 to 6, while column 3 stays
    // 0.
    indexed.write_index_run(4, 1, 3, run);
    EXPECT_EQ(indexed.image()->get(3, 1), 0u);
    EXPECT_EQ(indexed.image()->get(4, 1), 5u);
    EXPECT_EQ(indexed.image()->get(6, 1), 7u);
}

// Dots wait in the buffer until something else writes or reads the page, or
// a dot of another value comes: every write keeps its place in the order.
TEST(RasterBuffer, WaitingDotsKeepTheirPlaceAmongTheWrites) {
    Raster_Buffer buffer;
    buffer.allocate_image(8, 4, 3, 3, 3);
    buffer.cover(0, 3, 0, 1, 0xA);
    buffer.put32(1, 1, 0xB);  // after the dots: it stays
    buffer.cover(3, 9, 1, 1, 0xA);  // cut at the right edge
    buffer.cover(1, 1, 0, 0, 0xC);  // another value: the waiting dots first
    const uint8_t row[] = {0xD, 0, 0, 0};
    buffer.putRow(0, 2, 1, row);
    buffer.cover(-2, 0, 2, 2, 0xE);
    buffer.release_image();  // drops the waiting dots
    buffer.cover(0, 0, 3, 3, 0xF);  // no page: nothing
    EXPECT_EQ(buffer.image(), nullptr);

    buffer.allocate_image(8, 4, 3, 3, 3);
    buffer.cover(0, 3, 0, 1, 0xA);
    buffer.put32(1, 1, 0xB);
    buffer.cover(3, 9, 1, 1, 0xA);
    buffer.cover(1, 1, 0, 0, 0xC);
    buffer.putRow(0, 2, 1, row);
    buffer.cover(-2, 0, 2, 2, 0xE);
    // Traced: the A block covers rows 0 and 1, columns 0 to 3. Pixel (1,1) becomes B because the
    // put follows the waiting A dots. Row 1 then gets A up to column 7, cut from 9. C at (1,0)
    // first flushes the waiting A dots. The row write puts D at (2,0). E from column -2 is clipped
    // to column 0 of row 2.
    const std::vector<std::vector<uint32_t>> expected{
        {0xA, 0xC, 0xD, 0xA, 0, 0, 0, 0}, {0xA, 0xB, 0xA, 0xA, 0xA, 0xA, 0xA, 0xA}, {0xE, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0}};
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 8; ++c)
            EXPECT_EQ(buffer.image()->get(c, r), expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                << c << ", " << r;

    // Dots one pixel apart join; dots with a gap between them do not.
    buffer.image()->clear();
    // Dots (5,0), (6,0) and (7,0) are one pixel apart and join. (1,3) and (3,3) have column 2
    // between them, and (5,2) has row 1 above it; those gap pixels must stay zero.
    const std::pair<int32_t, int32_t> dots[] = {{5, 0}, {5, 2}, {1, 3}, {3, 3}, {6, 0}, {7, 0}};
    for (const auto& [c, r] : dots) buffer.cover(c, c, r, r, 0xA);
    for (const auto& [c, r] : dots) EXPECT_EQ(buffer.image()->get(c, r), 0xAu) << c << ", " << r;
    EXPECT_EQ(buffer.image()->get(5, 1), 0u);
    EXPECT_EQ(buffer.image()->get(2, 3), 0u);
}

// More separate runs than the buffer holds back are written on the way; none
// is lost, in any of the three pixel widths.
TEST(RasterBuffer, AFullCoverIsWrittenAndGatheringGoesOn) {
    struct Case {
        int32_t kind;
        uint32_t value;
    };
    // Each row sets every other pixel, starting at column r % 2, so no two dots join: 2048 × 600 /
    // 2 = 614400 separate runs, far more than the buffer holds back.
    constexpr int32_t width = 2048, height = 600;  // every other pixel: 614400 runs
    for (const Case c : {Case{0, 1}, Case{1, 0x5A}, Case{3, 0x00C0FFEEu}}) {
        SCOPED_TRACE(c.kind);
        Raster_Buffer buffer;
        const auto palette = grey_palette();
        // Kind 1 is the 8-bit palette page, so its value 0x5A is a palette index, not a colour.
        if (c.kind == 1)
            buffer.allocate_palette_image(width, height, palette.data());
        else
            buffer.allocate_image(width, height, c.kind, c.kind, 3);
        for (int32_t r = 0; r < height; ++r)
            for (int32_t col = r % 2; col < width; col += 2) buffer.cover(col, col, r, r, c.value);
        std::size_t wrong = 0;
        for (int32_t r = 0; r < height; ++r)
            for (int32_t col = 0; col < width; ++col)
                wrong += buffer.image()->get(col, r) != ((col + r) % 2 == 0 ? c.value : 0u);
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(RasterBuffer, UnknownRasterKindBuildsNoImage) {
    Raster_Buffer buffer;
    // Kind 2 builds neither an image nor a write context.
    buffer.allocate_image(4, 4, 2, 2, 3);
    EXPECT_EQ(buffer.image(), nullptr);
    EXPECT_EQ(buffer.context(), nullptr);
}

TEST(RasterBuffer, ImagingFailuresLeaveTheBufferInAState) {
    Raster_Buffer buffer;
    // Three injected failures in turn: image creation fails, so there is no image; the write
    // context fails, so there is an image without a context; the next image is marked invalid.
    // reset clears the hooks for later tests.
    Pixmo::test::failImageCreation(1);
    buffer.allocate_image(4, 4, 3, 3, 3);
    EXPECT_EQ(buffer.image(), nullptr);
    Pixmo::test::failWriteContext(1);
    buffer.allocate_image(4, 4, 3, 3, 3);
    EXPECT_NE(buffer.image(), nullptr);
    EXPECT_EQ(buffer.context(), nullptr);
    Pixmo::test::markNextImageInvalid();
    buffer.allocate_image(4, 4, 3, 3, 3);
    EXPECT_FALSE(buffer.image()->isValid());
    Pixmo::test::reset();
}

TEST(RasterBuffer, UntouchedA0PageAt720DpiCostsAlmostNothing) {
    const std::size_t before = resident_bytes();
    Raster_Buffer buffer;
    // 23840 × 33704 = 803503360 pixels at 4 bytes each is 3214013440 bytes. Only the last pixel is
    // touched.
    buffer.allocate_image(23840, 33704, 3, 3, 3);  // 3.2 GB if it were stored
    ASSERT_NE(buffer.context(), nullptr);
    buffer.put32(23839, 33703, 0xFFFFFFFFu);
    // The limit applies to the whole resident size, 50 << 20 = 52428800 bytes, not to its growth;
    // the earlier value is only reported.
    EXPECT_LT(resident_bytes(), 50u << 20) << "resident before: " << before;
}

}  // namespace
