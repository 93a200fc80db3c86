#include "output/engine_folder.h"

#include <array>
#include <cstdint>
#include <cwchar>
#include <vector>

#include "windows.h"

namespace {

// Room for the executable's full path.
constexpr DWORD kExecutablePathLength = 2048;
constexpr wchar_t kEngineSubfolder[] = L"drv/";

std::wstring g_engine_folder;

// Characters of code page 1252 at 0x80 .. 0x9F; 0 where the page has none.
constexpr std::array<char32_t, 32> kWindowsLatin1Specials = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char to_code_page_1252(wchar_t character) {
    const auto code = static_cast<char32_t>(character);
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (std::size_t i = 0; i < kWindowsLatin1Specials.size(); ++i)
        if (kWindowsLatin1Specials[i] == code) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

// The folder part gets room for the whole path: a folder longer than the
// 256 characters of Windows would otherwise not split, and the engine would
// be looked for in a "drv/" relative to the working directory.
std::wstring engine_folder_of(const wchar_t* executable_path) {
    const std::size_t room = std::wcslen(executable_path) + 1;
    wchar_t drive[_MAX_DRIVE] = L"";
    std::vector<wchar_t> folder(room, L'\0');
    _wsplitpath_s(executable_path, drive, _MAX_DRIVE, folder.data(), room, nullptr, 0, nullptr, 0);
    return std::wstring(drive) + folder.data() + kEngineSubfolder;
}

void set_engine_folder() {
    std::vector<wchar_t> path(kExecutablePathLength, L'\0');
    GetModuleFileNameW(nullptr, path.data(), kExecutablePathLength);
    g_engine_folder = engine_folder_of(path.data());
}

const std::wstring& engine_folder() { return g_engine_folder; }

std::string engine_file_path(const wchar_t* file_name) {
    const std::wstring path = g_engine_folder + file_name;
    std::string narrow;
    narrow.reserve(path.size());
    for (wchar_t character : path) narrow += to_code_page_1252(character);
    return narrow;
}
