/*
 * Checks VT_String copying, concatenation, wide-text Format (including results longer than 5000
 * characters) and the UTF-8 narrow/widen conversions.
 */
#include <gtest/gtest.h>

#include "vexel/string.h"

namespace {

TEST(HostString, CopyAndConcatenate) {
    VT_String s(L"drv");
    VT_String t;
    t.copy(s);
    t.concatenate(L"/");
    t.concatenate(VT_String(L"QX_PENG56.DLL"));
    EXPECT_EQ(t, VT_String(L"drv/QX_PENG56.DLL"));
    EXPECT_EQ(s, VT_String(L"drv"));
    // Copying from a null pointer leaves the string empty.
    t.copy(static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(t.is_empty());
}

TEST(HostString, FormatReadsPercentSAsWideText) {
    VT_String s;
    s.Format(L" - by %s", L"VARNO");
    EXPECT_EQ(s, VT_String(L" - by VARNO"));
    s.Format(L"%d,%d,%d", 2, 6, 1);
    EXPECT_EQ(s, VT_String(L"2,6,1"));
    s.Format(L"%X,%X", 0x410u, 0x4E4u);
    EXPECT_EQ(s, VT_String(L"410,4E4"));
    // %% gives a literal percent sign, and %-3s pads "a" on the right to three characters.
    s.Format(L"100%% %-3s|", L"a");
    EXPECT_EQ(s, VT_String(L"100% a  |"));
}

TEST(HostString, FormatGrowsForLongResults) {
    VT_String s;
    const std::wstring long_text(5000, L'z');
    s.Format(L"<%s>", long_text.c_str());
    // 5000 characters plus the two angle brackets.
    EXPECT_EQ(s.length(), 5002u);
}

TEST(HostString, NarrowAndWidenRoundTrip) {
    // Includes a character outside the Basic Multilingual Plane, which UTF-8 writes as four bytes.
    const std::wstring text = L"Cián \u20ac \U0001F600";
    EXPECT_EQ(VT_widen(VT_narrow(text)), text);
    // á becomes the two UTF-8 bytes C3 A1.
    EXPECT_EQ(VT_narrow(L"Cián"), "Ci\xc3\xa1n");
}

}  // namespace
