/*
 * Checks PrintModeTable, which returns a table for a colour or monochrome printer and for the
 * 8-type or 12-type paper list. Row i belongs to paper index i / 2, at 360 dpi when i is even and
 * at 720 dpi when i is odd. kTables gives each table's size and the column values shared by all
 * its rows, and the later tests check the columns that vary by paper.
 */
#include <gtest/gtest.h>

#include "description/tables.h"

namespace {

// One table's arguments, its expected row count (two per paper type), and the c2, c3 and c10
// values expected in every row.
struct Table {
    const char* name;
    bool color;
    bool twelve;
    std::size_t rows;
    std::int32_t c2;
    std::int32_t c3;
    std::int32_t c10;
};

const Table kTables[] = {
    {"colour, 8 types", true, false, 16, 1, 1, 2},
    {"colour, 12 types", true, true, 24, 9, 9, 2},
    {"monochrome, 8 types", false, false, 16, 1, 0, 0},
    {"monochrome, 12 types", false, true, 24, 9, 0, 0},
};

// Compares c6 to c9 of a row with the four given values, in that order.
void expect_passes(const PrintModeRecord& row, std::int32_t c6, std::int32_t c7, std::int32_t c8, std::int32_t c9) {
    EXPECT_EQ(row.c6, c6);
    EXPECT_EQ(row.c7, c7);
    EXPECT_EQ(row.c8, c8);
    EXPECT_EQ(row.c9, c9);
}

TEST(PrintModeTable, EachTableHasTwoRowsPerPaperTypeWithItsFixedColumns) {
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.name);
        const auto table = PrintModeTable(t.color, t.twelve);
        ASSERT_EQ(table.size(), t.rows);
        for (std::size_t i = 0; i < table.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i);
            // Even rows are the 360 line of their paper and odd rows the 720 line; for example,
            // row 0 is 360 and row 23 is 720.
            const std::int32_t resolution = i % 2 == 0 ? 360 : 720;
            EXPECT_EQ(table[i].c1, 7);
            EXPECT_EQ(table[i].c2, t.c2);
            EXPECT_EQ(table[i].c3, t.c3);
            EXPECT_EQ(table[i].c4, resolution);
            EXPECT_EQ(table[i].c5, resolution);
            EXPECT_EQ(table[i].c10, t.c10);
            // Only the 720 rows share c6 to c9 across papers. The 360 rows vary and are checked
            // case by case in the last test.
            if (resolution == 720) {
                expect_passes(table[i], 720, 720, 3, 2);
            }
        }
    }
}

TEST(PrintModeTable, BothRowsOfAPaperTypeCarryItsEngineMediaCode) {
    // Indexed by paper number i / 2. The 8-type tables use only the first eight entries.
    const std::int32_t media_codes[kPhotoBlackPaperCount] = {1, 332, 1, 305, 318, 306, 274, 330, 281, 275, 281, 275};
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.name);
        const auto table = PrintModeTable(t.color, t.twelve);
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].c0, media_codes[i / 2]) << "row " << i;
        }
    }
}

TEST(PrintModeTable, PhotoPaperSatin170At720DpiIsRow23) {
    for (bool color : {true, false}) {
        SCOPED_TRACE(color ? "colour" : "monochrome");
        // Row 23 is paper 11 at 720, the last row of a 12-type table.
        const PrintModeRecord& row = PrintModeTable(color, true)[23];
        EXPECT_EQ(row.c0, 275);
        EXPECT_EQ(row.c1, 7);
        EXPECT_EQ(row.c2, 9);
        EXPECT_EQ(row.c3, color ? 9 : 0);
        EXPECT_EQ(row.c4, 720);
        EXPECT_EQ(row.c5, 720);
        expect_passes(row, 720, 720, 3, 2);
        EXPECT_EQ(row.c10, color ? 2 : 0);
    }
}

TEST(PrintModeTable, PassesAt360DpiDependOnPaperTypeAndTable) {
    struct Case {
        bool color;
        bool twelve;
        std::size_t row;   // 2 x paper index
        std::int32_t c6, c7, c8, c9;
    };
    // Each row is twice the paper index, so every case is a 360 row; for example, row 8 is paper
    // 4.
    const Case cases[] = {
        // Uncoated Paper
        {true, false, 0, 720, 360, 3, 2},
        {true, true, 0, 360, 360, 1, 2},
        {false, false, 0, 720, 360, 3, 2},
        {false, true, 0, 360, 360, 1, 2},
        // Uncoated Paper (line drawing)
        {true, true, 2, 720, 360, 3, 2},
        {false, true, 2, 720, 360, 3, 2},
        // Uncoated Paper (draft)
        {true, false, 4, 360, 360, 0, 1},
        {false, true, 4, 360, 360, 0, 1},
        // Translucent Paper
        {false, false, 6, 360, 360, 1, 2},
        {true, true, 6, 360, 360, 1, 2},
        // Coated Inkjet Paper, Matte Paper Heavy, Archive, Light
        {true, false, 8, 360, 720, 3, 2},
        {true, true, 10, 720, 360, 3, 2},
        {false, false, 12, 360, 720, 3, 2},
        {false, true, 14, 720, 720, 3, 2},
        // Photo papers
        {true, true, 16, 720, 720, 3, 2},
        {false, true, 22, 720, 720, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.color ? "colour " : "monochrome ") << (c.twelve ? 12 : 8)
                                        << " types, row " << c.row);
        expect_passes(PrintModeTable(c.color, c.twelve)[c.row], c.c6, c.c7, c.c8, c.c9);
    }
}

}  // namespace
