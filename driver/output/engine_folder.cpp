#include "output/engine_folder.h"

#include <vector>

#include "frame/path_parts.h"
#include "output/print_path_state.h"
#include "windows.h"

namespace {

// Room for the executable's full path.
constexpr DWORD kExecutablePathLength = 2048;
constexpr wchar_t kEngineSubfolder[] = L"drv/";

}  // namespace

// The folder part gets room for the whole path: a folder longer than the
// 256 characters of Windows would otherwise not split, and the engine would
// be looked for in a "drv/" relative to the working directory.
std::wstring engine_folder_of(const wchar_t* executable_path) {
    return join_path({split_path(executable_path).folder.c_str(), kEngineSubfolder}).str();
}

void set_engine_folder() {
    std::vector<wchar_t> path(kExecutablePathLength, L'\0');
    GetModuleFileNameW(nullptr, path.data(), kExecutablePathLength);
    print_path_state().engine_folder = engine_folder_of(path.data());
}

const std::wstring& engine_folder() { return print_path_state().engine_folder; }

std::string engine_file_path(const wchar_t* file_name) {
    const std::wstring path = engine_folder() + file_name;
    const int size = WideCharToMultiByte(CP_WINDOWS_LATIN_1, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_WINDOWS_LATIN_1, 0, path.c_str(), -1, narrow.data(), size, nullptr, nullptr);
    narrow.pop_back();  // the terminator, which std::string keeps itself
    return narrow;
}
