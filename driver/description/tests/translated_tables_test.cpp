// Checks of a translated build of the tables, against the texts its test
// program instantiates them with.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "description/tables.h"
#include "table_test_support.h"
#include "translated_texts.h"

namespace {

// English names by list position. They are used only to check that each translated name differs
// from the English one at the same index.
const std::vector<std::wstring> kEnglishPaperKinds = {
    L"Uncoated Paper",       L"Uncoated Paper (line drawing)", L"Uncoated Paper (draft)",  L"Translucent Paper",
    L"Coated Inkjet Paper",  L"Matte Paper Heavy",             L"Matte Paper Archive",     L"Matte Paper Light",
    L"Photo Paper Gloss",    L"Photo Paper Satin",             L"Photo Paper Gloss (170)", L"Photo Paper Satin (170)",
};

TEST_P(TranslatedTables, PaperKindListsHoldEightAndTwelveTranslatedNames) {
    const std::vector<std::wstring> matte = names_until_empty<NameRecord>(PaperKindList_mk);
    const std::vector<std::wstring> photo = names_until_empty<NameRecord>(PaperKindList_pk);
    ASSERT_EQ(matte.size(), 8u);
    ASSERT_EQ(photo.size(), 12u);
    // The size asserts above guarantee that photo has at least the eight elements std::equal
    // reads.
    EXPECT_TRUE(std::equal(matte.begin(), matte.end(), photo.begin())) << "photo-black list starts with the matte-black one";
    // A set drops duplicates, so equal sizes mean no two names coincide.
    EXPECT_EQ(std::set<std::wstring>(photo.begin(), photo.end()).size(), photo.size()) << "names are distinct";
    for (std::size_t i = 0; i < photo.size(); ++i) {
        EXPECT_NE(photo[i], kEnglishPaperKinds[i]) << "row " << i << " is translated";
    }
}

// Copies a list of C strings into wstrings so that it compares with the result of
// names_until_empty.
std::vector<std::wstring> texts(std::span<const wchar_t* const> list) {
    return {list.begin(), list.end()};
}

// Unlike names_until_empty, this keeps every row, so the value of the empty end row is compared
// too.
std::vector<std::int32_t> values_of(std::span<const NamedValue> list) {
    std::vector<std::int32_t> values;
    for (const NamedValue& row : list) {
        values.push_back(row.value);
    }
    return values;
}

TEST_P(TranslatedTables, ValueListsTranslateTheNamesAndKeepTheValues) {
    // Gamma names are expected to stay the same in every translated build.
    EXPECT_EQ(names_until_empty<NamedValue>(GammaModeList), (std::vector<std::wstring>{L"1.5", L"1.8", L"2.2"}));
    EXPECT_EQ(names_until_empty<NamedValue>(ColorCorrectModeList), texts(expected().color_correct_modes));
    EXPECT_EQ(names_until_empty<NamedValue>(CutAdjustModeList), texts(expected().cut_adjust_modes));
    EXPECT_EQ(names_until_empty<NamedValue>(PlatenGapModeList), texts(expected().platen_gap_modes));
    // Values of every row, the end row's 0 included.
    EXPECT_EQ(values_of(GammaModeList), (std::vector<std::int32_t>{150, 180, 220, 0}));
    EXPECT_EQ(values_of(ColorCorrectModeList), (std::vector<std::int32_t>{0, 2, 0}));
    EXPECT_EQ(values_of(CutAdjustModeList), (std::vector<std::int32_t>{0, 1, 2, 3, 0}));
    EXPECT_EQ(values_of(PlatenGapModeList), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 0}));
}

TEST_P(TranslatedTables, MediaSizeTablesKeepTheEnglishNames) {
    // Size names stay untranslated; only their candidates change.
    EXPECT_EQ(std::wstring(MediaSizeTable(DeviceNarrow, MediaSourceRoll)[0].name), L"A4 Roll Paper Portrait");
    EXPECT_EQ(std::wstring(MediaSizeTable(DeviceWide, MediaSourceManualFeed)[4].name), L"A0 Manual Feed");
}

// The candidate of a row is the English size part with underscores, followed
// by the translated ending that replaces the English one.
std::wstring expected_candidate(const std::wstring& english_name, const TranslatedTexts& texts) {
    // Order matters here: index i pairs with candidate_endings[i] of the translated texts.
    const wchar_t* const english_endings[] = {
        L" Roll Paper Portrait",      L" Roll Paper Landscape",      L" Save Roll Paper",
        L" Roll Borderless Portrait", L" Roll Borderless Landscape", L" Manual Feed",
    };
    for (std::size_t i = 0; i < std::size(english_endings); ++i) {
        const std::wstring ending = english_endings[i];
        if (english_name.ends_with(ending)) {
            // For example, ARCH D Roll Paper Landscape matches index 1, which leaves ARCH D. That
            // becomes ARCH_D followed by the second translated ending, such as _Rotolo_larghezza
            // in the Italian build.
            std::wstring size = english_name.substr(0, english_name.size() - ending.size());
            std::replace(size.begin(), size.end(), L' ', L'_');
            return size + texts.candidate_endings[i];
        }
    }
    return english_name;   // "UserDefined"
}

TEST_P(TranslatedTables, CandidatesTranslateTheEndingOfEveryRowInTableOrder) {
    for (std::int32_t device : {DeviceNarrow, DeviceWide}) {
        for (std::int32_t source = 0; source < kMediaSourceCount; ++source) {
            SCOPED_TRACE(testing::Message() << "device " << device << ", " << kSourceNames[source]);
            // Expected names are derived from the untranslated size table, so each translated
            // build is checked over every row of all eight tables.
            std::vector<std::wstring> wanted = all_names(MediaSizeTable(device, source));
            for (std::wstring& name : wanted) {
                name = expected_candidate(name, expected());
            }
            const std::vector<std::wstring> candidates = all_names(MediaSizeCandidates(device, source));
            EXPECT_EQ(candidates, wanted);
            // Asserted before back(), which must not be called on an empty vector.
            ASSERT_FALSE(candidates.empty());
            EXPECT_EQ(candidates.back(), L"UserDefined");
        }
    }
}

TEST_P(TranslatedTables, CandidatesSitAtTheRowsOfTheirSizes) {
    // Spot checks taken from the texts, with row numbers into the candidate list, which has one
    // entry per MediaSizeTable row.
    for (const CandidateAt& c : expected().candidates) {
        const auto candidates = MediaSizeCandidates(c.device, c.source);
        // Stops the case before it indexes past a short list.
        ASSERT_LT(c.row, candidates.size()) << c.name;
        EXPECT_EQ(std::wstring(candidates[c.row].name), c.name);
    }
}

}  // namespace
