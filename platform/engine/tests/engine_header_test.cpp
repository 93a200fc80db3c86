// The PWG Raster page header: every field the engine sets carries the value
// of its record field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_harness.h"

namespace engine_test {
namespace {

// Fixture for header checks: each test sets record fields, prints one page and reads the fields of
// its decoded PWG Raster header.
class EngineHeader : public EngineTest {
protected:
    // The header of a one-band page printed with the current records.
    cups_page_header2_t print_header() {
        // The band is 3 pixels by 1 row while set_page_size makes the page 3 by 2, so the band
        // covers only row 0 and the header still has to describe the whole page.
        Bitmap band(3, 1);
        set_page_size(3, 2);
        return print_page(band, 1).header;
    }
};

// Fields these tests expect however the records are set: 8 bits per colour, chunked order and both
// transforms 1. cupsHeight is 2 from set_page_size, not the 1 row of the band.
TEST_F(EngineHeader, FixedFieldsOfEveryPage) {
    const cups_page_header2_t header = print_header();
    EXPECT_STREQ(header.MediaClass, "PwgRaster");
    EXPECT_EQ(header.cupsBitsPerColor, 8u);
    EXPECT_EQ(header.cupsColorOrder, CUPS_ORDER_CHUNKED);
    EXPECT_EQ(header.cupsInteger[1], 1u) << "CrossFeedTransform";
    EXPECT_EQ(header.cupsInteger[2], 1u) << "FeedTransform";
    EXPECT_EQ(header.cupsHeight, 2u) << "printable height";
}

// Resolution in dpi and paper size in dots, as the job record takes them, with the PageSize in
// points the header must show.
struct GeometryCase {
    int32_t resolution_x, resolution_y, paper_width, paper_height;
    unsigned points_x, points_y;
};

TEST_F(EngineHeader, ResolutionAndPageSizeInPoints) {
    // PageSize is dots × 72 / dpi rounded to the nearest point: 2976 × 72 / 360 = 595.2 gives 595,
    // and 4209 × 72 / 360 = 841.8 gives 842. In the last case 15 × 72 / 720 = 1.5 goes up to 2 and
    // 7 × 72 / 360 = 1.4 goes down to 1.
    const GeometryCase cases[] = {
        {360, 360, 2976, 4209, 595, 842},  // A4 at 360 dpi
        {720, 720, 5952, 8418, 595, 842},  // A4 at 720 dpi
        {360, 720, 3600, 7200, 720, 720},  // 10 inches each way
        {720, 360, 15, 7, 2, 1},           // 1.5 points round up, 1.4 down
    };
    for (const GeometryCase& c : cases) {
        records.job.resolution_x = c.resolution_x;
        records.job.resolution_y = c.resolution_y;
        records.job.paper_width = c.paper_width;
        records.job.paper_height = c.paper_height;
        // Clearing the captured output before each print keeps the previous case's job out of the
        // bytes this case's header is read from.
        output.clear();
        const cups_page_header2_t header = print_header();
        // Labels any failure inside the loop with the resolution of the case that failed.
        SCOPED_TRACE(std::to_string(c.resolution_x) + "x" + std::to_string(c.resolution_y));
        EXPECT_EQ(header.HWResolution[0], static_cast<unsigned>(c.resolution_x));
        EXPECT_EQ(header.HWResolution[1], static_cast<unsigned>(c.resolution_y));
        EXPECT_EQ(header.PageSize[0], c.points_x);
        EXPECT_EQ(header.PageSize[1], c.points_y);
    }
}

// Colour modes 1 and 7 expect sRGB with 3 colours and mode 0 expects one-channel SW. The band is 3
// pixels wide, so bytes per line is 3 × colours: 9 for sRGB, 3 for grey.
TEST_F(EngineHeader, ColourSpaceFollowsTheJobsColourMode) {
    const struct {
        int32_t color_mode;
        cups_cspace_t space;
        unsigned colours;
    } cases[] = {{1, CUPS_CSPACE_SRGB, 3}, {7, CUPS_CSPACE_SRGB, 3}, {0, CUPS_CSPACE_SW, 1}};
    for (const auto& c : cases) {
        records.job.color_mode = c.color_mode;
        output.clear();
        const cups_page_header2_t header = print_header();
        SCOPED_TRACE("job colour mode " + std::to_string(c.color_mode));
        EXPECT_EQ(header.cupsColorSpace, c.space);
        EXPECT_EQ(header.cupsNumColors, c.colours);
        EXPECT_EQ(header.cupsBitsPerPixel, 8 * c.colours);
        EXPECT_EQ(header.cupsBytesPerLine, 3 * c.colours);
    }
}

// Page quality 3 gives PrintQuality 3, while 0 and 1 give 4. Page colour mode 0 expects
// Perceptual, 2 Saturation and 1 no intent text. The mixed pairs show each field depends only on
// its own record field.
TEST_F(EngineHeader, PrintQualityAndRenderingIntentFollowThePageRecord) {
    const struct {
        int32_t quality, color_mode;
        unsigned print_quality;
        const char* intent;
    } cases[] = {{3, 0, 3, "Perceptual"},
                 {1, 2, 4, "Saturation"},
                 {0, 0, 4, "Perceptual"},
                 {3, 2, 3, "Saturation"},
                 {1, 1, 4, ""}};
    for (const auto& c : cases) {
        records.page.quality = c.quality;
        records.page.color_mode = c.color_mode;
        output.clear();
        const cups_page_header2_t header = print_header();
        SCOPED_TRACE("quality " + std::to_string(c.quality) + ", colour mode " +
                     std::to_string(c.color_mode));
        EXPECT_EQ(header.cupsInteger[8], c.print_quality) << "PrintQuality";
        EXPECT_STREQ(header.cupsRenderingIntent, c.intent);
    }
}

// Each media code of the job record maps to one PWG media-type keyword; a code not in the list,
// 999, expects "other".
TEST_F(EngineHeader, MediaTypeKeywordOfEachMediaCode) {
    const struct {
        int32_t code;
        const char* keyword;
    } cases[] = {{1, "stationery"},
                 {332, "stationery-fine"},
                 {305, "transparency"},
                 {318, "stationery-inkjet"},
                 {306, "stationery-heavyweight-coated"},
                 {274, "photographic-archival"},
                 {330, "photographic-matte"},
                 {281, "photographic-glossy"},
                 {275, "photographic-satin"},
                 {999, "other"}};
    for (const auto& c : cases) {
        records.job.media_code = c.code;
        output.clear();
        // print_header runs once per code, so each code gets its own job and page.
        EXPECT_STREQ(print_header().MediaType, c.keyword) << "media code " << c.code;
    }
}

}  // namespace
}  // namespace engine_test
