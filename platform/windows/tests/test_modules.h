#pragma once

// Where the test modules are, and helpers to place copies of them.

#include <filesystem>
#include <string>

#include "temp_folder.h"
#include "windows.h"

namespace win32_test {

namespace fs = std::filesystem;

// The folder the build puts the test modules into.
fs::path modules_folder();
fs::path app_module();
fs::path strings_library();
fs::path version_library();
fs::path dialogs_library();

std::wstring wide(const fs::path& path);

// Whether the dynamic loader still holds the library, asked without loading it.
bool is_loaded(const fs::path& path);

// The full path of a module, read as a driver reads its own: a buffer of 64
// characters, doubled until the answer leaves room for the terminator.
std::wstring module_file_name(HMODULE module);

}  // namespace win32_test
