// What the tests of a translated build expect of its tables. Each translated
// test program instantiates the TranslatedTables tests with its language's
// texts.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

struct CandidateAt {
    std::int32_t device;
    std::int32_t source;
    std::size_t row;
    const wchar_t* name;
};

struct TranslatedTexts {
    const char* language;
    std::array<const wchar_t*, 2> color_correct_modes;
    std::array<const wchar_t*, 4> cut_adjust_modes;
    std::array<const wchar_t*, 5> platen_gap_modes;
    // Candidate endings replacing " Roll Paper Portrait", " Roll Paper Landscape",
    // " Save Roll Paper", " Roll Borderless Portrait", " Roll Borderless Landscape"
    // and " Manual Feed" of the English display names, in this order.
    std::array<const wchar_t*, 6> candidate_endings;
    // A few whole candidate names at their rows.
    std::vector<CandidateAt> candidates;
};

inline void PrintTo(const TranslatedTexts& texts, std::ostream* out) {
    *out << texts.language;
}

class TranslatedTables : public testing::TestWithParam<TranslatedTexts> {
protected:
    const TranslatedTexts& expected() const { return GetParam(); }
};
