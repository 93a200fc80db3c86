// GetVersionExW: the running kernel's version in the shape of Windows'.

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "wide_text.h"
#include "windows.h"

namespace {

// The first three numbers of a release such as "6.1.0-18-amd64"; numbers it
// does not have are 0.
std::array<DWORD, 3> release_numbers(std::string_view release) {
    std::array<DWORD, 3> numbers{};
    const char* next = release.data();
    const char* const end = release.data() + release.size();
    for (DWORD& number : numbers) {
        // Parsing stops at the first failure, or at a number not followed by '.'. The number read
        // just before the stop is kept. For "6.1.0-18-amd64" the third read stops at '-' after
        // storing 0, which gives 6, 1, 0; a failed read leaves its number at 0.
        const auto [stop, error] = std::from_chars(next, end, number);
        if (error != std::errc() || stop == end || *stop != '.') break;
        next = stop + 1;
    }
    return numbers;
}

}  // namespace

BOOL GetVersionExW(OSVERSIONINFOW* info) {
    if (info == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The caller must set the size field first. A larger size, such as that of an extended
    // structure, is accepted, and only these base fields are filled.
    if (info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOW)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    utsname names;
    if (uname(&names) != 0) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    const std::array<DWORD, 3> numbers = release_numbers(names.release);
    info->dwMajorVersion = numbers[0];
    info->dwMinorVersion = numbers[1];
    info->dwBuildNumber = numbers[2];
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    // The text holds the kernel name and release. It is cut to fit the fixed array with room for
    // the terminator, and a longer text is truncated without an error.
    const std::wstring text = win32::from_utf8(std::string(names.sysname) + " " + names.release);
    const std::size_t length = std::min(text.size(), std::size(info->szCSDVersion) - 1);
    std::copy_n(text.begin(), length, info->szCSDVersion);
    info->szCSDVersion[length] = L'\0';
    return TRUE;
}
