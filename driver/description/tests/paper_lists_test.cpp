/*
 * Checks the paper-kind name lists and the value lists, each of which ends with a row whose name
 * is empty. The names and values before that row are compared with fixed English expectations. The
 * end row must be the last element and must carry value 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "description/tables.h"
#include "table_test_support.h"

namespace {

// The PaperKindList_mk names in order. PaperKindList_pk repeats them and adds four more.
const std::vector<std::wstring> kMatteBlackNames = {
    L"Uncoated Paper",      L"Uncoated Paper (line drawing)", L"Uncoated Paper (draft)", L"Translucent Paper",
    L"Coated Inkjet Paper", L"Matte Paper Heavy",             L"Matte Paper Archive",    L"Matte Paper Light",
};

TEST(PaperKindList, MatteBlackListYieldsItsEightNamesUpToTheEmptyName) {
    EXPECT_EQ(names_until_empty<NameRecord>(PaperKindList_mk), kMatteBlackNames);
    // Checks that the empty name is the last element, so nothing follows the end row.
    EXPECT_EQ(PaperKindList_mk.back().name[0], L'\0');
}

TEST(PaperKindList, PhotoBlackListAddsTheFourPhotoPapers) {
    std::vector<std::wstring> expected = kMatteBlackNames;
    expected.insert(expected.end(), {L"Photo Paper Gloss", L"Photo Paper Satin", L"Photo Paper Gloss (170)",
                                     L"Photo Paper Satin (170)"});
    EXPECT_EQ(names_until_empty<NameRecord>(PaperKindList_pk), expected);
    EXPECT_EQ(PaperKindList_pk.back().name[0], L'\0');
}

TEST(PaperKindList, DraftPaperHasTheDraftIndexInBothLists) {
    // kDraftPaperIndex must name the same entry in both lists, which holds because the photo-black
    // list begins with the matte-black names.
    EXPECT_EQ(std::wstring(PaperKindList_mk[kDraftPaperIndex].name), L"Uncoated Paper (draft)");
    EXPECT_EQ(std::wstring(PaperKindList_pk[kDraftPaperIndex].name), L"Uncoated Paper (draft)");
}

struct ValueRow {
    std::wstring name;
    std::int32_t value;
    // The defaulted == compares name and value, which EXPECT_EQ on vectors of rows needs.
    bool operator==(const ValueRow&) const = default;
};

// Stops at the first empty name and requires that row's value to be 0. Rows after it are never
// read.
std::vector<ValueRow> rows_until_empty(std::span<const NamedValue> list) {
    std::vector<ValueRow> rows;
    for (const NamedValue& row : list) {
        if (row.name[0] == L'\0') {
            EXPECT_EQ(row.value, 0) << "end row of a value list";
            break;
        }
        rows.push_back({row.name, row.value});
    }
    return rows;
}

// gtest finds this through argument-dependent lookup, so a failing comparison prints each row as
// name -> value.
void PrintTo(const ValueRow& row, std::ostream* out) {
    *out << testing::PrintToString(row.name) << " -> " << row.value;
}

TEST(ValueLists, RowsPairDisplayNamesWithEngineValues) {
    struct Case {
        const char* list_name;
        std::span<const NamedValue> list;
        std::vector<ValueRow> rows;
    };
    const Case cases[] = {
        {"GammaModeList", GammaModeList, {{L"1.5", 150}, {L"1.8", 180}, {L"2.2", 220}}},
        // Vivid is engine mode 2, not 1.
        {"ColorCorrectModeList", ColorCorrectModeList, {{L"Photo-realistic", 0}, {L"Vivid", 2}}},
        {"CutAdjustModeList",
         CutAdjustModeList,
         {{L"Standard", 0}, {L"Thin Paper", 1}, {L"Thick Paper, Fast", 2}, {L"Thick Paper, Slow", 3}}},
        {"PlatenGapModeList",
         PlatenGapModeList,
         {{L"Auto", 0}, {L"Wider", 1}, {L"Wide", 2}, {L"Standard", 3}, {L"Narrow", 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list_name);
        EXPECT_EQ(rows_until_empty(c.list), c.rows);
        // Because rows_until_empty stops at the first empty name, this size check means the end
        // row is the only one and is the last.
        EXPECT_EQ(c.list.size(), c.rows.size() + 1) << "one end row";
    }
}

}  // namespace
