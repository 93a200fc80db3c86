/*
 * Checks MediaSizeTable, which returns the paper-size rows for a printer width (DeviceNarrow or
 * DeviceWide) and a media source. kTableNames fixes the row names and their order for all eight
 * tables. The next tests check the final UserDefined row, the lengths and paper codes of chosen
 * rows, and that each narrow row equals the wide row of the same name. Out-of-range arguments give
 * an empty table. Rows are found by name with row_of, because the same size sits at different row
 * numbers in different tables.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "description/tables.h"
#include "table_test_support.h"

namespace {

// Expected row names of one printer width and source, in table order.
struct TableNames {
    std::int32_t device;
    std::int32_t source;
    std::vector<std::wstring> names;
};

// The narrow model's lists are those of the wide model without the A0, ANSI E and ARCH E sizes
// and, in the roll and borderless lists, without some landscape rows. Every list ends with
// UserDefined.
const std::vector<TableNames> kTableNames = {
    {DeviceNarrow, MediaSourceRoll,
     {L"A4 Roll Paper Portrait", L"A4 Roll Paper Landscape", L"A3 Roll Paper Portrait", L"A3 Roll Paper Landscape",
      L"A2 Roll Paper Portrait", L"A2 Roll Paper Landscape", L"A1 Roll Paper Portrait", L"ANSI B Roll Paper Portrait",
      L"ANSI B Roll Paper Landscape", L"ANSI C Roll Paper Portrait", L"ANSI C Roll Paper Landscape",
      L"ANSI D Roll Paper Portrait", L"ARCH A Roll Paper Portrait", L"ARCH A Roll Paper Landscape",
      L"ARCH B Roll Paper Portrait", L"ARCH B Roll Paper Landscape", L"ARCH C Roll Paper Portrait",
      L"ARCH C Roll Paper Landscape", L"ARCH D Roll Paper Portrait", L"UserDefined"}},
    {DeviceNarrow, MediaSourceSaveRoll,
     {L"A4 Save Roll Paper", L"A3 Save Roll Paper", L"A2 Save Roll Paper", L"A1 Save Roll Paper",
      L"ANSI B Save Roll Paper", L"ANSI C Save Roll Paper", L"ANSI D Save Roll Paper", L"ARCH A Save Roll Paper",
      L"ARCH B Save Roll Paper", L"ARCH C Save Roll Paper", L"ARCH D Save Roll Paper", L"UserDefined"}},
    {DeviceNarrow, MediaSourceBorderless,
     {L"A2 Roll Borderless Landscape", L"A1 Roll Borderless Portrait", L"ANSI B Roll Borderless Landscape",
      L"ANSI C Roll Borderless Portrait", L"ARCH C Roll Borderless Landscape", L"ARCH D Roll Borderless Portrait",
      L"UserDefined"}},
    {DeviceNarrow, MediaSourceManualFeed,
     {L"A4 Manual Feed", L"A3 Manual Feed", L"A2 Manual Feed", L"A1 Manual Feed", L"ANSI B Manual Feed",
      L"ANSI C Manual Feed", L"ANSI D Manual Feed", L"ARCH A Manual Feed", L"ARCH B Manual Feed",
      L"ARCH C Manual Feed", L"ARCH D Manual Feed", L"UserDefined"}},
    {DeviceWide, MediaSourceRoll,
     {L"A4 Roll Paper Portrait", L"A4 Roll Paper Landscape", L"A3 Roll Paper Portrait", L"A3 Roll Paper Landscape",
      L"A2 Roll Paper Portrait", L"A2 Roll Paper Landscape", L"A1 Roll Paper Portrait", L"A1 Roll Paper Landscape",
      L"A0 Roll Paper Portrait", L"ANSI B Roll Paper Portrait", L"ANSI B Roll Paper Landscape",
      L"ANSI C Roll Paper Portrait", L"ANSI C Roll Paper Landscape", L"ANSI D Roll Paper Portrait",
      L"ANSI D Roll Paper Landscape", L"ANSI E Roll Paper Portrait", L"ANSI E Roll Paper Landscape",
      L"ARCH A Roll Paper Portrait", L"ARCH A Roll Paper Landscape", L"ARCH B Roll Paper Portrait",
      L"ARCH B Roll Paper Landscape", L"ARCH C Roll Paper Portrait", L"ARCH C Roll Paper Landscape",
      L"ARCH D Roll Paper Portrait", L"ARCH D Roll Paper Landscape", L"ARCH E Roll Paper Portrait", L"UserDefined"}},
    {DeviceWide, MediaSourceSaveRoll,
     {L"A4 Save Roll Paper", L"A3 Save Roll Paper", L"A2 Save Roll Paper", L"A1 Save Roll Paper",
      L"A0 Save Roll Paper", L"ANSI B Save Roll Paper", L"ANSI C Save Roll Paper", L"ANSI D Save Roll Paper",
      L"ANSI E Save Roll Paper", L"ARCH A Save Roll Paper", L"ARCH B Save Roll Paper", L"ARCH C Save Roll Paper",
      L"ARCH D Save Roll Paper", L"ARCH E Save Roll Paper", L"UserDefined"}},
    {DeviceWide, MediaSourceBorderless,
     {L"A2 Roll Borderless Landscape", L"A1 Roll Borderless Portrait", L"ANSI B Roll Borderless Landscape",
      L"ANSI C Roll Borderless Portrait", L"ANSI E Roll Borderless Landscape", L"ARCH C Roll Borderless Landscape",
      L"ARCH D Roll Borderless Portrait", L"ARCH D Roll Borderless Landscape", L"ARCH E Roll Borderless Portrait",
      L"UserDefined"}},
    {DeviceWide, MediaSourceManualFeed,
     {L"A4 Manual Feed", L"A3 Manual Feed", L"A2 Manual Feed", L"A1 Manual Feed", L"A0 Manual Feed",
      L"ANSI B Manual Feed", L"ANSI C Manual Feed", L"ANSI D Manual Feed", L"ANSI E Manual Feed",
      L"ARCH A Manual Feed", L"ARCH B Manual Feed", L"ARCH C Manual Feed", L"ARCH D Manual Feed",
      L"ARCH E Manual Feed", L"UserDefined"}},
};

TEST(MediaSizeTable, ListsEverySizeOfEachPrinterWidthAndSourceInOrder) {
    for (const TableNames& expected : kTableNames) {
        SCOPED_TRACE(testing::Message() << "device " << expected.device << ", " << kSourceNames[expected.source]);
        // Comparing whole vectors catches a row that is absent, extra or out of order.
        EXPECT_EQ(all_names(MediaSizeTable(expected.device, expected.source)), expected.names);
    }
}

TEST(MediaSizeTable, EndsWithTheUserDefinedRowAtItsLastRowNumber) {
    struct Case {
        std::int32_t device;
        std::int32_t source;
        std::size_t last_row;
    };
    // Each last_row is one less than the number of names kTableNames gives for the same pair; for
    // example, the 20 narrow roll names give 19.
    const Case cases[] = {
        {DeviceNarrow, MediaSourceRoll, 19},       {DeviceNarrow, MediaSourceSaveRoll, 11},
        {DeviceNarrow, MediaSourceBorderless, 6},  {DeviceNarrow, MediaSourceManualFeed, 11},
        {DeviceWide, MediaSourceRoll, 26},         {DeviceWide, MediaSourceSaveRoll, 14},
        {DeviceWide, MediaSourceBorderless, 9},    {DeviceWide, MediaSourceManualFeed, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "device " << c.device << ", " << kSourceNames[c.source]);
        const auto table = MediaSizeTable(c.device, c.source);
        // The size check runs first so that table[c.last_row] never indexes past the end. It also
        // proves that UserDefined is the final row.
        ASSERT_EQ(table.size(), c.last_row + 1);
        const MediaSizeRecord& last = table[c.last_row];
        EXPECT_EQ(std::wstring(last.name), L"UserDefined");
        EXPECT_EQ(last.paper_code, 256);
        EXPECT_EQ(last.width, 0);
        EXPECT_EQ(last.height, 0);
        EXPECT_EQ(last.printable_width, 0);
        EXPECT_EQ(last.printable_height, 0);
    }
}

// Expected contents of one named row: its paper code, its nominal width and height, and its
// printable width and height.
struct Geometry {
    std::int32_t device;
    std::int32_t source;
    const wchar_t* name;
    std::int32_t paper_code;
    std::int32_t width;
    std::int32_t height;
    std::int32_t printable_width;
    std::int32_t printable_height;
};

// One or more rows of every kind, worked out by hand from the sizes.
TEST(MediaSizeTable, RowsHoldTheLengthsOfTheirSizeAndKind) {
    // In these cases the rows follow fixed offsets. Roll rows lose 84 from each length. Save-roll
    // rows lose 84 from the width only. Manual-feed rows lose 84 from the width and 240 from the
    // height. Borderless rows gain 84 in width and take the nominal height plus 28. For example,
    // ARCH E is 12960 by 17280, so its borderless row is 13044 by 17308.
    const Geometry cases[] = {
        {DeviceNarrow, MediaSourceRoll, L"A4 Roll Paper Portrait", 9, 2976, 4209, 2892, 4125},
        {DeviceNarrow, MediaSourceManualFeed, L"A1 Manual Feed", 606, 8419, 11920, 8335, 11680},
        {DeviceWide, MediaSourceBorderless, L"ARCH E Roll Borderless Portrait", 256, 12960, 17308, 13044, 17308},
        {DeviceNarrow, MediaSourceRoll, L"A2 Roll Paper Landscape", 256, 8419, 5953, 8335, 5869},
        {DeviceWide, MediaSourceRoll, L"A3 Roll Paper Portrait", 8, 4209, 5953, 4125, 5869},
        {DeviceWide, MediaSourceRoll, L"ARCH D Roll Paper Landscape", 256, 12960, 8640, 12876, 8556},
        {DeviceNarrow, MediaSourceSaveRoll, L"ANSI D Save Roll Paper", 611, 7920, 12240, 7836, 12240},
        {DeviceWide, MediaSourceSaveRoll, L"A0 Save Roll Paper", 605, 11920, 16852, 11836, 16852},
        {DeviceNarrow, MediaSourceBorderless, L"A1 Roll Borderless Portrait", 256, 8419, 11948, 8503, 11948},
        {DeviceWide, MediaSourceBorderless, L"ANSI E Roll Borderless Landscape", 256, 15840, 12268, 15924, 12268},
        {DeviceNarrow, MediaSourceManualFeed, L"ARCH A Manual Feed", 256, 3240, 4320, 3156, 4080},
    };
    for (const Geometry& c : cases) {
        SCOPED_TRACE(testing::Message() << "device " << c.device << ", " << std::wstring(c.name));
        const auto table = MediaSizeTable(c.device, c.source);
        // Rows are found by name rather than by number, so each case holds wherever the row sits
        // in its table.
        const auto row = row_of(table, c.name);
        // Stops the case before *row is read when no row has the name.
        ASSERT_TRUE(row.has_value());
        const MediaSizeRecord& record = table[*row];
        EXPECT_EQ(record.paper_code, c.paper_code);
        EXPECT_EQ(record.width, c.width);
        EXPECT_EQ(record.height, c.height);
        EXPECT_EQ(record.printable_width, c.printable_width);
        EXPECT_EQ(record.printable_height, c.printable_height);
    }
}

// The manual-feed table of the wide model lists every size: its rows show
// each size's nominal lengths and paper code.
TEST(MediaSizeTable, EverySizeHasItsNominalLengthsAndPaperCode) {
    struct Case {
        const wchar_t* name;
        std::int32_t paper_code;
        std::int32_t width;
        std::int32_t height;
    };
    // These are the nominal lengths that the printable lengths in the previous test are derived
    // from. Every ARCH size carries 256 here, while the A and ANSI sizes each have their own code;
    // A2 has 257 here but 256 in its landscape roll row.
    const Case cases[] = {
        {L"A4 Manual Feed", 9, 2976, 4209},          {L"A3 Manual Feed", 8, 4209, 5953},
        {L"A2 Manual Feed", 257, 5953, 8419},        {L"A1 Manual Feed", 606, 8419, 11920},
        {L"A0 Manual Feed", 605, 11920, 16852},      {L"ANSI B Manual Feed", 262, 3960, 6120},
        {L"ANSI C Manual Feed", 261, 6120, 7920},    {L"ANSI D Manual Feed", 611, 7920, 12240},
        {L"ANSI E Manual Feed", 610, 12240, 15840},  {L"ARCH A Manual Feed", 256, 3240, 4320},
        {L"ARCH B Manual Feed", 256, 4320, 6480},    {L"ARCH C Manual Feed", 256, 6480, 8640},
        {L"ARCH D Manual Feed", 256, 8640, 12960},   {L"ARCH E Manual Feed", 256, 12960, 17280},
    };
    const auto table = MediaSizeTable(DeviceWide, MediaSourceManualFeed);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.name));
        const auto row = row_of(table, c.name);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(table[*row].paper_code, c.paper_code);
        EXPECT_EQ(table[*row].width, c.width);
        EXPECT_EQ(table[*row].height, c.height);
    }
}

TEST(MediaSizeTable, LandscapeAndBorderlessRowsCarryTheGenericPaperCode) {
    for (std::int32_t device : {DeviceNarrow, DeviceWide}) {
        for (std::int32_t source = 0; source < kMediaSourceCount; ++source) {
            // Covers every row of all eight tables. A landscape row of any source, such as A2 Roll
            // Paper Landscape, and every borderless row, portrait ones included, must carry 256.
            for (const MediaSizeRecord& record : MediaSizeTable(device, source)) {
                const std::wstring name = record.name;
                // std::wstring::ends_with is a C++20 member.
                if (source == MediaSourceBorderless || name.ends_with(L"Landscape")) {
                    EXPECT_EQ(record.paper_code, 256) << "device " << device << ": " << name;
                }
            }
        }
    }
}

// The narrow model's rows are the wide model's rows of the same name.
TEST(MediaSizeTable, NarrowRowsEqualTheWideRowsOfTheSameName) {
    for (std::int32_t source = 0; source < kMediaSourceCount; ++source) {
        SCOPED_TRACE(kSourceNames[source]);
        // Narrow names are looked up in the wide table because row numbers differ between the
        // models: ANSI B Save Roll Paper is narrow row 4 and wide row 5.
        const auto wide = MediaSizeTable(DeviceWide, source);
        for (const MediaSizeRecord& narrow_row : MediaSizeTable(DeviceNarrow, source)) {
            const auto row = row_of(wide, narrow_row.name);
            // Fails when a narrow row has no counterpart, so every narrow name must also appear in
            // the wide table of the same source.
            ASSERT_TRUE(row.has_value()) << narrow_row.name;
            const MediaSizeRecord& wide_row = wide[*row];
            EXPECT_EQ(narrow_row.paper_code, wide_row.paper_code);
            EXPECT_EQ(narrow_row.width, wide_row.width);
            EXPECT_EQ(narrow_row.height, wide_row.height);
            EXPECT_EQ(narrow_row.printable_width, wide_row.printable_width);
            EXPECT_EQ(narrow_row.printable_height, wide_row.printable_height);
        }
    }
}

TEST(MediaSizeTable, OutOfRangePrinterWidthOrSourceGivesNoTable) {
    // Covers values just outside each valid range as well as the int32 extremes, so both bounds of
    // each argument are exercised.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {-1, MediaSourceRoll}, {2, MediaSourceRoll}, {INT32_MIN, MediaSourceRoll},
        {DeviceNarrow, -1},    {DeviceWide, 4},      {DeviceWide, INT32_MAX},
    };
    for (const auto& [device, source] : cases) {
        EXPECT_TRUE(MediaSizeTable(device, source).empty()) << "device " << device << ", source " << source;
    }
}

}  // namespace
