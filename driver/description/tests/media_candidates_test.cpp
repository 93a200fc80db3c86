/*
 * Checks the English build's MediaSizeCandidates lists against MediaSizeTable. Each list has one
 * entry per table row, in the same order, and an out-of-range printer width or source gives an
 * empty list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "description/tables.h"
#include "table_test_support.h"

namespace {

// In the English build a candidate is the row's display name with blanks
// written as underscores.
TEST(MediaSizeCandidates, EnglishCandidatesAreTheDisplayNamesWithUnderscores) {
    for (std::int32_t device : {DeviceNarrow, DeviceWide}) {
        for (std::int32_t source = 0; source < kMediaSourceCount; ++source) {
            SCOPED_TRACE(testing::Message() << "device " << device << ", " << kSourceNames[source]);
            // The expected names come from the table itself, so a row added to MediaSizeTable
            // needs no change here. For example, A4 Roll Paper Portrait becomes
            // A4_Roll_Paper_Portrait.
            std::vector<std::wstring> expected = all_names(MediaSizeTable(device, source));
            for (std::wstring& name : expected) {
                std::replace(name.begin(), name.end(), L' ', L'_');
            }
            EXPECT_EQ(all_names(MediaSizeCandidates(device, source)), expected);
        }
    }
}

TEST(MediaSizeCandidates, CandidatesSitAtTheRowsOfTheirSizes) {
    struct Case {
        std::int32_t device;
        std::int32_t source;
        std::size_t row;
        const wchar_t* name;
    };
    // Row numbers follow each printer width's own table. ANSI B Save Roll Paper is row 4 for the
    // narrow model but row 5 for the wide one, whose list has A0 at row 4.
    const Case cases[] = {
        {DeviceNarrow, MediaSourceRoll, 0, L"A4_Roll_Paper_Portrait"},
        {DeviceNarrow, MediaSourceSaveRoll, 4, L"ANSI_B_Save_Roll_Paper"},
        {DeviceWide, MediaSourceSaveRoll, 5, L"ANSI_B_Save_Roll_Paper"},
        {DeviceNarrow, MediaSourceBorderless, 5, L"ARCH_D_Roll_Borderless_Portrait"},
        {DeviceWide, MediaSourceBorderless, 6, L"ARCH_D_Roll_Borderless_Portrait"},
        {DeviceWide, MediaSourceManualFeed, 4, L"A0_Manual_Feed"},
        {DeviceNarrow, MediaSourceManualFeed, 11, L"UserDefined"},
    };
    for (const Case& c : cases) {
        const auto candidates = MediaSizeCandidates(c.device, c.source);
        // Stops this case before it indexes past a short list.
        ASSERT_LT(c.row, candidates.size()) << c.name;
        EXPECT_EQ(std::wstring(candidates[c.row].name), c.name);
    }
}

// Device 2 and source 4 lie just past the last valid value of each argument.
TEST(MediaSizeCandidates, OutOfRangePrinterWidthOrSourceGivesNoList) {
    EXPECT_TRUE(MediaSizeCandidates(-1, MediaSourceRoll).empty());
    EXPECT_TRUE(MediaSizeCandidates(2, MediaSourceRoll).empty());
    EXPECT_TRUE(MediaSizeCandidates(DeviceNarrow, -1).empty());
    EXPECT_TRUE(MediaSizeCandidates(DeviceWide, 4).empty());
}

}  // namespace
