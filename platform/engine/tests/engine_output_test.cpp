// The printer data of a job: pages of PWG Raster read back with libcups,
// their pixels and where the bands land on them.
#include <gtest/gtest.h>

#include <string>

#include "engine_harness.h"

namespace engine_test {
namespace {

using EngineOutput = EngineTest;

// Compares one page row with one image row across the page's full width: page column x takes image
// column x − column_offset, and columns with no image pixel must be white. For example, offset −3
// on a 6-wide image and a 4-wide page maps columns 0..2 to image columns 3..5, and column 3
// (source 6) must be white. It reads 3 channels, so it suits sRGB pages only.
void expect_rows_equal(const DecodedPage& page, int page_row, const Bitmap& image, int image_row,
                       int column_offset = 0) {
    for (int x = 0; x < static_cast<int>(page.header.cupsWidth); ++x) {
        const int source = x - column_offset;
        for (int c = 0; c < 3; ++c) {
            const int expected =
                source >= 0 && source < image.width ? image.pixel(source, image_row)[c] : 255;
            ASSERT_EQ(page.at(x, page_row, c), expected)
                << "page row " << page_row << " column " << x << " channel " << c;
        }
    }
}

// Checks raw bytes rather than pixels, so it works for grey pages as well as sRGB.
void expect_white_row(const DecodedPage& page, int row) {
    for (unsigned i = 0; i < page.header.cupsBytesPerLine; ++i)
        ASSERT_EQ(page.pixels[row * page.header.cupsBytesPerLine + i], 255) << "row " << row;
}

// InitJob writes the 4-byte "RaS2" sync word. InitPage adds nothing, because the page header waits
// for the first band.
TEST_F(EngineOutput, InitJobWritesTheSyncWordAndThePageHeaderWaitsForTheFirstBand) {
    int32_t handle = 0;
    ASSERT_EQ(engine.init_job(&handle, &records.job, &records.modules), ENGINE_OK);
    EXPECT_EQ(std::string(output.bytes().begin(), output.bytes().end()), "RaS2");
    ASSERT_EQ(engine.init_page(handle, &records.page), ENGINE_OK);
    EXPECT_EQ(output.bytes().size(), 4u);
    EXPECT_EQ(engine.terminate_page(handle), ENGINE_OK);
    EXPECT_EQ(engine.destroy_job(handle), ENGINE_OK);
}

// print_page sends the 4 rows in 2-row bands, and every pixel must come back unchanged under the
// factory tone settings.
TEST_F(EngineOutput, TwoBandPageRoundTripsWithTheExactPixels) {
    Bitmap image(7, 4);
    image.fill_pattern();
    set_page_size(7, 4);
    const DecodedPage page = print_page(image, 2);
    ASSERT_EQ(page.header.cupsWidth, 7u);
    ASSERT_EQ(page.header.cupsHeight, 4u);
    for (int y = 0; y < 4; ++y) expect_rows_equal(page, y, image, y);
}

// Five rows in 2-row bands leave a final band of one row, which must land on row 4.
TEST_F(EngineOutput, OddFinalOneRowBandLandsOnTheLastRow) {
    Bitmap image(5, 5);
    image.fill_pattern();
    set_page_size(5, 5);
    const DecodedPage page = print_page(image, 2);
    for (int y = 0; y < 5; ++y) expect_rows_equal(page, y, image, y);
}

// Three bands on a 6-row page: 2 rows at row 2, 3 rows at row 5 (only row 5 is on the page) and 1
// row at row 9 (wholly below it). All three are accepted; rows 0, 1 and 4 are never sent.
TEST_F(EngineOutput, RowsNeverSentAreWhiteAndRowsBeyondTheHeightAreDropped) {
    Bitmap image(4, 3);
    image.fill_pattern();
    set_page_size(4, 6);
    const int32_t handle = start_job();
    ASSERT_EQ(send_band(handle, image, 0, 2, 2), ENGINE_OK);  // rows 2, 3
    ASSERT_EQ(send_band(handle, image, 0, 3, 5), ENGINE_OK);  // row 5; 6 and 7 dropped
    ASSERT_EQ(send_band(handle, image, 0, 1, 9), ENGINE_OK);  // below the page
    finish_job(handle);
    const std::vector<DecodedPage> pages = decode_stream(output.bytes());
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].header.cupsHeight, 6u);
    for (int row : {0, 1, 4}) expect_white_row(pages[0], row);
    expect_rows_equal(pages[0], 2, image, 0);
    expect_rows_equal(pages[0], 3, image, 1);
    expect_rows_equal(pages[0], 5, image, 0);
}

// finish_job ends the page after rows 0 and 1 only, and the engine fills rows 2 to 4 with white so
// the page keeps its height of 5.
TEST_F(EngineOutput, CancelledPageIsPaddedWithWhiteRowsToItsHeight) {
    Bitmap image(3, 2);
    image.fill_pattern();
    set_page_size(3, 5);
    const int32_t handle = start_job();
    ASSERT_EQ(send_band(handle, image, 0, 2, 0), ENGINE_OK);
    finish_job(handle);
    const std::vector<DecodedPage> pages = decode_stream(output.bytes());
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].header.cupsHeight, 5u);
    expect_rows_equal(pages[0], 1, image, 1);
    for (int row : {2, 3, 4}) expect_white_row(pages[0], row);
}

// Once a band arrives, the printable width of 99 no longer counts. The first band is 4 wide, so
// the header says 4, and the 6-wide bands after it lose whatever falls outside columns 0..3.
TEST_F(EngineOutput, PageWidthIsTheFirstBandsWidthAndLaterBandsAreClippedToIt) {
    Bitmap first(4, 1);
    first.fill_pattern();
    Bitmap wide(6, 1);
    wide.fill_pattern();
    set_page_size(99, 3);
    const int32_t handle = start_job();
    ASSERT_EQ(send_band(handle, first, 0, 1, 0), ENGINE_OK);
    // With left 1, page columns 1..3 take wide columns 0..2 and column 0 stays white.
    ASSERT_EQ(send_band(handle, wide, 0, 1, 1, 1), ENGINE_OK);   // columns 1..6 of 0..3
    // With left −3, page columns 0..2 take wide columns 3..5, and column 3 has no source pixel, so
    // it is white.
    ASSERT_EQ(send_band(handle, wide, 0, 1, 2, -3), ENGINE_OK);  // columns -3..2
    finish_job(handle);
    const std::vector<DecodedPage> pages = decode_stream(output.bytes());
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].header.cupsWidth, 4u);
    expect_rows_equal(pages[0], 0, first, 0);
    expect_rows_equal(pages[0], 1, wide, 0, 1);
    expect_rows_equal(pages[0], 2, wide, 0, -3);
}

// Rows that repeat the pixels of the row before go out unchanged, yet a row
// lands where its own band puts it, and white rows in between count.
TEST_F(EngineOutput, RepeatedRowsLandWhereTheirBandsPutThem) {
    // Row 1 is made a pixel-by-pixel copy of row 0, and pixel 5 of row 2 is set to 1,2,3.
    Bitmap image(6, 3);
    image.fill_pattern();
    for (int x = 0; x < 6; ++x) {
        const uint8_t* p = image.pixel(x, 0);
        image.set(x, 1, p[0], p[1], p[2]);  // row 1 repeats row 0
    }
    image.set(5, 2, 1, 2, 3);
    struct Send {
        int image_row;
        int page_row;
        int left;
    };
    const Send sends[] = {
        {0, 0, 0}, {1, 1, 0},  // repeated pixels, same place
        {0, 2, 0}, {2, 3, 0},  // then a row that differs in its last pixel only
        {0, 4, 0}, {0, 5, 2},  // the same pixels two columns further right
        {0, 6, -9},            // wholly left of the page: white
        {0, 7, 0}, {0, 9, 0},  // the same row again after the white row 8
    };
    // Row 8 gets no send, so it lies white between the equal rows 7 and 9.
    const int page_rows = 10;
    set_page_size(6, page_rows);
    const int32_t handle = start_job();
    for (const Send& send : sends)
        ASSERT_EQ(send_band(handle, image, send.image_row, 1, send.page_row, send.left), ENGINE_OK);
    finish_job(handle);
    const std::vector<DecodedPage> pages = decode_stream(output.bytes());
    ASSERT_EQ(pages.size(), 1u);
    for (const Send& send : sends) {
        SCOPED_TRACE("page row " + std::to_string(send.page_row));
        // A band with left −9 on the 6-wide image ends at column −3, wholly left of the page, so
        // its row must be white. Every other row is compared using its own offset.
        if (send.left + image.width <= 0)
            expect_white_row(pages[0], send.page_row);
        else
            expect_rows_equal(pages[0], send.page_row, image, send.image_row, send.left);
    }
    expect_white_row(pages[0], 8);
}

// With no band to set the width, the header takes the printable width 6 and height 3, and every
// row is white.
TEST_F(EngineOutput, PageWithoutBandsGetsItsHeaderWithThePrintableWidth) {
    set_page_size(6, 3);
    finish_job(start_job());
    const std::vector<DecodedPage> pages = decode_stream(output.bytes());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].header.cupsWidth, 6u);
    EXPECT_EQ(pages[0].header.cupsHeight, 3u);
    for (int row = 0; row < 3; ++row) expect_white_row(pages[0], row);
}

// TerminatePage then InitPage on the same handle starts a second page in the same stream. The
// second page gets no band, so it is white. Its PrintQuality 3 follows the page quality set
// between the pages, while the first page keeps the factory 4.
TEST_F(EngineOutput, EveryPageOfAJobIsAPageOfOneStream) {
    Bitmap image(3, 2);
    image.fill_pattern();
    set_page_size(3, 2);
    const int32_t handle = start_job();
    ASSERT_EQ(send_band(handle, image, 0, 2, 0), ENGINE_OK);
    ASSERT_EQ(engine.terminate_page(handle), ENGINE_OK);
    records.page.quality = 3;
    ASSERT_EQ(engine.init_page(handle, &records.page), ENGINE_OK);
    finish_job(handle);
    const std::vector<DecodedPage> pages = decode_stream(output.bytes());
    ASSERT_EQ(pages.size(), 2u);
    expect_rows_equal(pages[0], 1, image, 1);
    expect_white_row(pages[1], 0);
    EXPECT_EQ(pages[0].header.cupsInteger[8], 4u);
    EXPECT_EQ(pages[1].header.cupsInteger[8], 3u);
}

// Grey is (30 R + 59 G + 11 B) / 100 with the remainder dropped, as the per-pixel comments trace;
// for example 255 × 30 / 100 = 76.5 gives 76.
TEST_F(EngineOutput, GreyscaleJobsWriteSGrayPagesOfTheDriversGrey) {
    Bitmap image(4, 1);
    image.set(0, 0, 255, 0, 0);    // 76
    image.set(1, 0, 0, 255, 0);    // 150
    image.set(2, 0, 10, 20, 250);  // (300 + 1180 + 2750) / 100 = 42
    image.set(3, 0, 99, 99, 99);   // 99
    set_page_size(4, 1);
    records.job.color_mode = 0;
    const DecodedPage page = print_page(image, 1);
    // Job colour mode 0 turns the page into one 8-bit SW channel.
    EXPECT_EQ(page.header.cupsColorSpace, CUPS_CSPACE_SW);
    EXPECT_EQ(page.header.cupsNumColors, 1u);
    EXPECT_EQ(page.header.cupsBitsPerPixel, 8u);
    const int expected[] = {76, 150, 42, 99};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(page.at(x, 0, 0), expected[x]) << "column " << x;
}

}  // namespace
}  // namespace engine_test
