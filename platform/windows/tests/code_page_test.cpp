#include <gtest/gtest.h>

#include <string>

#include "windows.h"

namespace {

std::string convert(const wchar_t* text, BOOL* used_default = nullptr) {
    const int size = WideCharToMultiByte(CP_WINDOWS_LATIN_1, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    EXPECT_EQ(WideCharToMultiByte(CP_WINDOWS_LATIN_1, 0, text, -1, narrow.data(), size, nullptr, used_default),
              size);
    narrow.pop_back();  // the terminator
    return narrow;
}

TEST(CodePage1252, LatinLettersKeepTheirCodeAndTheSpecialsTakeTheirPlaces) {
    BOOL used_default = TRUE;
    // Latin-1 letters keep their code; the Euro sign is 0x80, the Y with
    // diaeresis 0x9F.
    EXPECT_EQ(convert(L"drv/\u00E9\u20AC\u0178.DLL", &used_default), "drv/\xE9\x80\x9F.DLL");
    EXPECT_FALSE(used_default);
    // A character outside the page, and the C1 controls the page leaves
    // empty, become the default character.
    EXPECT_EQ(convert(L"\u4E2D\u0081x", &used_default), "??x");
    EXPECT_TRUE(used_default);
}

TEST(CodePage1252, ACountedTextAndItsErrors) {
    char buffer[4] = "zzz";
    const char dash = '-';
    EXPECT_EQ(WideCharToMultiByte(CP_WINDOWS_LATIN_1, 0, L"a\u4E2Dbc", 2, buffer, 4, &dash, nullptr), 2);
    EXPECT_EQ(std::string(buffer, 3), "a-z");

    EXPECT_EQ(WideCharToMultiByte(CP_WINDOWS_LATIN_1, 0, L"abcde", -1, buffer, 4, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(WideCharToMultiByte(65001, 0, L"a", -1, buffer, 4, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
