// Pages beyond the documented limits, or larger than the page size they
// declare, are refused at once instead of being decoded for hours.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "preview.h"
#include "preview_error.h"
#include "pwg_framing.h"
#include "pwg_test_data.h"
#include "temp_folder.h"

namespace preview_test {
namespace {

namespace fs = std::filesystem;
using plothost::preview::frame_streams;
using plothost::preview::PreviewError;

// One framing case: name is given to SCOPED_TRACE, and the sizes and resolution feed
// white_page_stream.
struct PageCase {
    const char* name;
    unsigned width, height, dpi, points_wide, points_high;
    const char* error;  // empty: the page is read
};

TEST(PreviewLimits, PagesAreCheckedAgainstTheLimitsAndTheirPageSize) {
    // By the limits in the bomb test's message, a side may reach 1000000 pixels and a page
    // 1000000000: 40000 x 40000 is 1600000000 and is refused, while 1000000 x 1000 equals the page
    // limit and is read. 5000 pixels at 360 dpi cover 1000 points, more than 595.
    const PageCase cases[] = {
        {"a million pixels a side", 1000000, 1000000, 360, 200000, 200000, "is too large"},
        {"wider than a PNG", 1000001, 1, 360, 200001, 1, "is too large"},
        {"taller than a PNG", 1, 1000001, 360, 1, 200001, "is too large"},
        {"more pixels than a page may hold", 40000, 40000, 360, 8000, 8000, "is too large"},
        {"pixels beyond the page size", 5000, 5000, 360, 595, 842, "do not fit the page size of 595 x 842 points"},
        {"no resolution", 10, 10, 0, 595, 842, "unsupported resolution 0 x 0 dpi"},
        {"resolution beyond any printer", 10, 10, 100000, 595, 842, "unsupported resolution"},
        {"no page size", 10, 10, 360, 0, 0, "no page size (0 x 0 points)"},
        // Borderless printing reaches 84 dots (at 360 dpi) beyond the paper.
        {"A4 with borderless overspray", 2976 + 84, 4209 + 84, 360, 595, 842, ""},
        {"ARCH E at 720 dpi", 25920, 34560, 720, 2592, 3456, ""},
        {"a million pixels wide on a long roll", 1000000, 1000, 720, 100000, 100, ""},
    };
    // Accepted data must frame as one stream of one page of the declared size; refused data must
    // throw PreviewError whose message holds both "stream 1, page 1: " and the case's text.
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> data = white_page_stream(c.width, c.height, c.dpi, c.points_wide, c.points_high);
        if (c.error[0] == '\0') {
            const auto streams = frame_streams(data);
            ASSERT_EQ(streams.size(), 1u);
            ASSERT_EQ(streams[0].pages.size(), 1u);
            EXPECT_EQ(streams[0].pages[0].width, c.width);
            EXPECT_EQ(streams[0].pages[0].height, c.height);
            continue;
        }
        try {
            frame_streams(data);
            ADD_FAILURE() << "the page was accepted";
        } catch (const PreviewError& error) {
            EXPECT_NE(std::string(error.what()).find("stream 1, page 1: "), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

TEST(PreviewLimits, ACompressionBombIsRefusedAtOnceNamingTheFile) {
    const TempFolder folder("preview_limits");
    // 9.6 KB that declare a page of a million by a million white pixels.
    const std::vector<uint8_t> bomb = white_page_stream(1000000, 1000000, 360, 200000, 200000);
    // white_page_stream writes the 4-byte sync word, a 1796-byte header and two bytes per group of
    // up to 256 rows: 3907 groups for a million rows, 9614 bytes in all.
    EXPECT_LT(bomb.size(), 10000u);
    write_file(folder / "bomb.pwg", bomb);
    std::ostringstream out, err;
    // Exit code 1, and the message names the file before the stream and page.
    EXPECT_EQ(run_preview({(folder / "bomb.pwg").string()}, out, err), 1);
    EXPECT_EQ(err.str(), "plothost: " + (folder / "bomb.pwg").string() +
                             ": stream 1, page 1: page of 1000000 x 1000000 pixels is too large (at most 1000000 "
                             "pixels a side and 1000000000 pixels a page)\n");
    EXPECT_EQ(out.str(), "");
    // The folder holds only bomb.pwg: neither a PNG nor a temporary file was made.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace preview_test
