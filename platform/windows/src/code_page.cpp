// Wide text to the narrow text of code page 1252.
#include <array>
#include <cwchar>

#include "windows.h"

namespace {

// Characters of code page 1252 at 0x80 .. 0x9F; 0 where the page has none.
constexpr std::array<char32_t, 32> kWindowsLatin1Specials = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The page's byte for a character; false when the page lacks it.
bool to_windows_latin_1(wchar_t character, char& byte) {
    const auto code = static_cast<char32_t>(character);
    // Below 0x80, and from 0xA0 to 0xFF, the page's byte equals the code point, so for example
    // U+00E9 becomes byte 0xE9. A code of 0 is caught here and never reaches the table's empty
    // slots.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        byte = static_cast<char>(code);
        return true;
    }
    for (std::size_t i = 0; i < kWindowsLatin1Specials.size(); ++i)
        if (kWindowsLatin1Specials[i] == code) {
            // Slot i of the table holds the character for byte 0x80 + i.
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    return false;
}

}  // namespace

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, char* narrow, int narrowSize,
                        LPCSTR defaultChar, BOOL* usedDefault) {
    if (codePage != CP_WINDOWS_LATIN_1 || flags != 0 || !wide || wideCount < -1 || narrowSize < 0 ||
        (narrowSize > 0 && !narrow)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A count of -1 means the text is null-terminated, and the terminator is converted and counted
    // too, so L"ab" gives 3.
    const std::size_t count = wideCount == -1 ? std::wcslen(wide) + 1 : static_cast<std::size_t>(wideCount);
    // A buffer size of zero only asks for the size needed, and nothing is written.
    if (narrowSize == 0) return static_cast<int>(count);
    // The output is never truncated: a buffer that is too small fails the whole call.
    if (count > static_cast<std::size_t>(narrowSize)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const char fallback = defaultChar ? *defaultChar : '?';
    if (usedDefault) *usedDefault = FALSE;
    for (std::size_t i = 0; i < count; ++i) {
        // Each character the page lacks becomes the fallback, '?' unless the caller passes one,
        // and sets *usedDefault.
        if (to_windows_latin_1(wide[i], narrow[i])) continue;
        narrow[i] = fallback;
        if (usedDefault) *usedDefault = TRUE;
    }
    return static_cast<int>(count);
}
