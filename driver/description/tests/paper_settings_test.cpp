/*
 * Checks the binary layout of PaperSettingRecord and the PaperSettingDefaults table of 64 records.
 * The table holds two blocks of 32 rows: rows 0 to 19 of each block hold factory values for the
 * paper types, and rows 20 to 31 are all zero.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "description/tables.h"

namespace {

// The record is stored as it is in the advanced definitions file, so the field
// order is part of that file's format.
TEST(PaperSettingRecord, FieldsAreNineInt32InTheirFixedOrder) {
    // Nine fields at 4-byte steps with a total size of 36 mean the record has no padding and no
    // extra members.
    EXPECT_EQ(sizeof(PaperSettingRecord), 9 * sizeof(std::int32_t));
    EXPECT_EQ(offsetof(PaperSettingRecord, gamma), 0u);
    EXPECT_EQ(offsetof(PaperSettingRecord, bidirectional), 4u);
    EXPECT_EQ(offsetof(PaperSettingRecord, color_density), 8u);
    EXPECT_EQ(offsetof(PaperSettingRecord, drying_time), 12u);
    EXPECT_EQ(offsetof(PaperSettingRecord, feed_adjustment), 16u);
    EXPECT_EQ(offsetof(PaperSettingRecord, suction), 20u);
    EXPECT_EQ(offsetof(PaperSettingRecord, cut_method), 24u);
    EXPECT_EQ(offsetof(PaperSettingRecord, paper_thickness), 28u);
    EXPECT_EQ(offsetof(PaperSettingRecord, platen_gap), 32u);
}

// Row of a paper: block (0 at 360 dpi, 32 at 720 dpi) + index in the
// matte-black list, or + 8 + index in the photo-black list.
TEST(PaperSettingDefaults, EveryPaperRowHoldsTheFactoryValuesWithItsThickness) {
    // Thickness by index of the photo-black list.
    const std::int32_t thickness[kPhotoBlackPaperCount] = {1, 1, 1, 1, 1, 2, 2, 1, 3, 3, 3, 3};
    struct Row {
        std::size_t row;
        std::int32_t thickness;
    };
    std::vector<Row> rows;
    // Matte-black rows reuse the first eight thicknesses, since the photo-black list begins with
    // the same papers. For example, row 32 + 8 + 11 = 51, Photo Paper Satin (170) at 720 dpi,
    // expects thickness 3.
    for (std::size_t block : {std::size_t{0}, std::size_t{32}}) {
        for (std::size_t mk = 0; mk < kMatteBlackPaperCount; ++mk) {
            rows.push_back({block + mk, thickness[mk]});
        }
        for (std::size_t pk = 0; pk < kPhotoBlackPaperCount; ++pk) {
            rows.push_back({block + 8 + pk, thickness[pk]});
        }
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << r.row);
        // .at() throws if the table has fewer rows than the computed index, and gtest reports that
        // as a failure instead of reading past the end.
        const PaperSettingRecord& record = PaperSettingDefaults.at(r.row);
        EXPECT_EQ(record.gamma, 1);
        EXPECT_EQ(record.bidirectional, 1);
        EXPECT_EQ(record.color_density, 0);
        EXPECT_EQ(record.drying_time, 0);
        EXPECT_EQ(record.feed_adjustment, 0);
        EXPECT_EQ(record.suction, 0);
        EXPECT_EQ(record.cut_method, 0);
        EXPECT_EQ(record.paper_thickness, r.thickness);
        EXPECT_EQ(record.platen_gap, 0);
    }
}

TEST(PaperSettingDefaults, RowsAfterThePaperTypesOfEachBlockAreZero) {
    ASSERT_EQ(PaperSettingDefaults.size(), 64u);
    // Value-initialised, so every field is 0, and memcmp compares the whole record at once.
    const PaperSettingRecord zero{};
    for (std::size_t block : {std::size_t{0}, std::size_t{32}}) {
        for (std::size_t row = block + 20; row < block + 32; ++row) {
            EXPECT_EQ(std::memcmp(&PaperSettingDefaults[row], &zero, sizeof zero), 0) << "row " << row;
        }
    }
}

TEST(PaperSettingDefaults, BothResolutionBlocksAreEqual) {
    // Fails at compile time if the block size changes, since the comparison below hardcodes 32
    // rows.
    static_assert(kPaperSettingBlockRows == 32);
    EXPECT_EQ(std::memcmp(&PaperSettingDefaults[0], &PaperSettingDefaults[32], 32 * sizeof(PaperSettingRecord)), 0);
}

}  // namespace
