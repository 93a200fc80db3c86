/*
 * Checks extract_compound_str_ex, which splits a string at its first '|' into two outputs and
 * returns whether it found a bar. Without a bar it returns false and leaves both outputs as they
 * were. Another case checks that the compound may also be its own first output.
 */
#include <gtest/gtest.h>

#include "pm/compound_string.h"

namespace {

struct Split_Case {
    const wchar_t* compound;
    bool splits;
    const wchar_t* first;
    const wchar_t* second;
};

TEST(CompoundString, SplitsAtTheFirstBar) {
    const Split_Case cases[] = {
        {L"VARNO Large Format|VARNO QM305164", true, L"VARNO Large Format", L"VARNO QM305164"},
        {L"A|B|C", true, L"A", L"B|C"},
        {L"|model", true, L"", L"model"},
        {L"family|", true, L"family", L""},
        {L"|", true, L"", L""},
        {L"Ci\u00e1n|\u00dcber", true, L"Ci\u00e1n", L"\u00dcber"},
        {L"no bar", false, L"unchanged", L"unchanged"},
        {L"", false, L"unchanged", L"unchanged"},
        {L"broken\u00a6bar", false, L"unchanged", L"unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(VT_narrow(c.compound));
        // The "unchanged" starting value makes it visible when a failed split leaves the outputs
        // untouched.
        VT_String first(L"unchanged");
        VT_String second(L"unchanged");
        EXPECT_EQ(extract_compound_str_ex(c.compound, first, second), c.splits);
        EXPECT_EQ(first, VT_String(c.first));
        EXPECT_EQ(second, VT_String(c.second));
    }
}

TEST(CompoundString, AnOutputMayBeTheCompoundItself) {
    VT_String text(L"family|model");
    VT_String second;
    // The input and the first output are the same object, so the split must read the whole
    // compound before assigning first.
    ASSERT_TRUE(extract_compound_str_ex(text, text, second));
    EXPECT_EQ(text, VT_String(L"family"));
    EXPECT_EQ(second, VT_String(L"model"));
}

}  // namespace
