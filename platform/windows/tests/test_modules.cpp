/*
 * Builds the test modules' paths under the folder the build defines as WIN32_TEST_MODULES and
 * provides loader helpers for the tests.
 */
#include "test_modules.h"

#include <dlfcn.h>

#include <vector>

namespace win32_test {

fs::path modules_folder() { return WIN32_TEST_MODULES; }

fs::path app_module() { return modules_folder() / "app_module.so"; }

fs::path strings_library() { return modules_folder() / "TestStringsRes.dll"; }

fs::path version_library() { return modules_folder() / "TestVersionRes.dll"; }

fs::path dialogs_library() { return modules_folder() / "TestDialogsRes.dll"; }

std::wstring wide(const fs::path& path) { return path.wstring(); }

bool is_loaded(const fs::path& path) {
    // RTLD_NOLOAD only finds a library already loaded, so asking never loads it; the reference the
    // found handle adds is dropped again by dlclose.
    void* const library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return false;
    dlclose(library);
    return true;
}

std::wstring module_file_name(HMODULE module) {
    std::vector<wchar_t> buffer(64);
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return L"";
        // A length that reaches the last slot counts as truncated: 63 in a buffer of 64 fails 64 <
        // 64, so the buffer doubles to 128.
        if (length + 1 < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace win32_test
