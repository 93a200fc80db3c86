#include "test_modules.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace win32_test {

fs::path modules_folder() { return WIN32_TEST_MODULES; }

fs::path app_module() { return modules_folder() / "app_module.so"; }

fs::path strings_library() { return modules_folder() / "TestStringsRes.dll"; }

fs::path version_library() { return modules_folder() / "TestVersionRes.dll"; }

std::wstring wide(const fs::path& path) { return path.wstring(); }

bool is_loaded(const fs::path& path) {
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
        if (length + 1 < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "win32_tests.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

fs::path TempFolder::copy(const fs::path& file, const fs::path& folder) const {
    const fs::path target = m_path / folder;
    fs::create_directories(target);
    fs::copy_file(file, target / file.filename());
    return target / file.filename();
}

}  // namespace win32_test
