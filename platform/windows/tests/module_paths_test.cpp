/*
 * Tests GetModuleFileNameW and GetModuleHandleExW against the results Windows gives: buffer sizes,
 * truncation and last-error codes, long and non-ASCII paths, the null handle, unknown handles, and
 * finding the module that holds a code or data address, with and without a reference. Libraries
 * come from the win32_test helpers and are loaded through LoadedModule, so each test frees what it
 * loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_modules.h"
#include "windows.h"

namespace {

using namespace win32_test;

// A module loaded for the length of a test.
class LoadedModule {
public:
    // The handle is null if loading fails, and callers assert on it. Copying is deleted so that
    // each LoadLibraryW is matched by exactly one FreeLibrary.
    explicit LoadedModule(const std::wstring& path) : m_handle(LoadLibraryW(path.c_str())) {}
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    ~LoadedModule() {
        if (m_handle != nullptr) FreeLibrary(m_handle);
    }
    HMODULE handle() const { return m_handle; }

private:
    HMODULE m_handle;
};

// By default the lookup takes no reference, so the library still unloads when its LoadedModule
// frees it.
HMODULE module_at(const void* address, DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                                     GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) {
    HMODULE module = reinterpret_cast<HMODULE>(0x1);
    return GetModuleHandleExW(flags, static_cast<LPCWSTR>(address), &module) ? module : nullptr;
}

TEST(ModuleFileName, AnswersLikeWindowsForEveryBufferSize) {
    const LoadedModule library(wide(strings_library()));
    ASSERT_NE(library.handle(), nullptr);
    const std::wstring path = wide(strings_library());
    const DWORD length = static_cast<DWORD>(path.size());
    // A sentinel placed in the last error before each call; cases expecting it check that the call
    // left the error alone.
    constexpr DWORD untouched = 0xC0FFEE;
    // A buffer of size n holds at most n-1 characters and a terminator. When the path does not
    // fit, the call returns n and sets ERROR_INSUFFICIENT_BUFFER. A size of 2 therefore yields one
    // character and returns 2, and a size of 0 writes nothing.
    const struct {
        DWORD size;
        DWORD answer;
        std::wstring text;
        DWORD error;
    } cases[] = {
        {length + 10, length, path, untouched},
        {length + 1, length, path, untouched},
        {length, length, path.substr(0, length - 1), ERROR_INSUFFICIENT_BUFFER},
        {2, 2, path.substr(0, 1), ERROR_INSUFFICIENT_BUFFER},
        {1, 1, L"", ERROR_INSUFFICIENT_BUFFER},
        {0, 0, L"", ERROR_INSUFFICIENT_BUFFER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "buffer of " << c.size);
        // Guard characters after the buffer show any write beyond its size.
        std::vector<wchar_t> buffer(c.size + 4, L'#');
        SetLastError(untouched);
        EXPECT_EQ(GetModuleFileNameW(library.handle(), buffer.data(), c.size), c.answer);
        EXPECT_EQ(GetLastError(), c.error);
        // With a size of 0, the buffer is only guard characters with no terminator, so it is not
        // read as a string.
        if (c.size > 0) {
            EXPECT_EQ(std::wstring(buffer.data()), c.text);
        }
        EXPECT_EQ(std::wstring(buffer.end() - 4, buffer.end()), L"####");
    }
}

TEST(ModuleFileName, GrowingBufferReadsALongNonAsciiPath) {
    const TempFolder folder;
    const fs::path deep = fs::path(std::string(120, 'a')) / std::string(120, 'b') / u8"D\u00e9p\u00f4t";
    folder.copy(strings_library(), deep);
    // Made of wide literals: the file only loads when the path reaches the
    // system as the UTF-8 of `deep`.
    const std::wstring path = wide(folder.path()) + L"/" + std::wstring(120, L'a') + L"/" + std::wstring(120, L'b') +
                              L"/D\u00e9p\u00f4t/TestStringsRes.dll";
    const LoadedModule library(path);
    ASSERT_NE(library.handle(), nullptr);
    ASSERT_GT(path.size(), 256u);
    // module_file_name must grow its buffer to read this path.
    EXPECT_EQ(module_file_name(library.handle()), path);
}

TEST(ModuleFileName, GrowingBufferReadsPathsAroundEachBufferSize) {
    // 64 characters, then 128: paths that just fit, fill or overflow each.
    const TempFolder folder;
    const std::wstring file_name = L"/" + wide(strings_library().filename());
    for (const std::size_t length : {63u, 64u, 65u, 127u, 128u, 129u}) {
        SCOPED_TRACE(testing::Message() << "path of " << length << " characters");
        // The file_name part already starts with "/", and the 1 counts the slash before the
        // sub-folder. For a 30-character folder and a 19-character file_name, fixed is 50, so a
        // length of 63 needs a 13-character sub-folder.
        const std::size_t fixed = wide(folder.path()).size() + 1 + file_name.size();
        ASSERT_LT(fixed, length) << "the temporary folder is too long for this test";
        const std::string sub_folder(length - fixed, 'p');
        // Each length gets its own sub-folder of 'p's, so copies for earlier lengths stay in
        // place.
        folder.copy(strings_library(), sub_folder);
        const std::wstring path =
            wide(folder.path()) + L"/" + std::wstring(sub_folder.begin(), sub_folder.end()) + file_name;
        ASSERT_EQ(path.size(), length);
        const LoadedModule library(path);
        ASSERT_NE(library.handle(), nullptr);
        EXPECT_EQ(module_file_name(library.handle()), path);
    }
}

TEST(ModuleFileName, NullIsTheExecutableAndUnknownHandlesFail) {
    // A null handle names the test executable.
    EXPECT_TRUE(fs::equivalent(fs::path(module_file_name(nullptr)), fs::path(WIN32_TESTS_EXE)));
    wchar_t buffer[16] = L"untouched";
    // A handle of no loaded module fails with 0 and ERROR_INVALID_HANDLE.
    EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(0x1234), buffer, 16), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(ModuleFromAddress, FindsTheModuleOfCodeAndData) {
    const LoadedModule library(wide(strings_library()));
    ASSERT_NE(library.handle(), nullptr);
    const FARPROC accessor = GetProcAddress(library.handle(), "Win32Resources");
    ASSERT_NE(accessor, nullptr);
    // The accessor's result points into the library's data, so both a code address and a data
    // address are looked up below.
    const void* const table = reinterpret_cast<const void* (*)()>(accessor)();
    EXPECT_EQ(module_at(reinterpret_cast<const void*>(accessor)), library.handle());
    EXPECT_EQ(module_at(table), library.handle());
}

TEST(ModuleFromAddress, FindsTheExecutableAndLinkedLibraries) {
    // Static storage places this object inside the executable's image; a local would live on the
    // stack.
    static const int in_executable = 0;
    const HMODULE executable = module_at(&in_executable);
    ASSERT_NE(executable, nullptr);
    EXPECT_EQ(module_file_name(executable), module_file_name(nullptr));

    const HMODULE windows_library = module_at(reinterpret_cast<const void*>(&GetLastError));
    ASSERT_NE(windows_library, nullptr);
    EXPECT_TRUE(fs::equivalent(fs::path(module_file_name(windows_library)), fs::path(WIN32_LIBRARY)));
    // GetLastError and SetLastError belong to the same library.
    EXPECT_EQ(module_at(reinterpret_cast<const void*>(&SetLastError)), windows_library);
}

// Without UNCHANGED_REFCOUNT, the found handle holds its own reference. The first FreeLibrary
// therefore leaves the library loaded, and only the second unloads it.
TEST(ModuleFromAddress, WithoutUnchangedRefcountTheAnswerHoldsAReference) {
    HMODULE library = LoadLibraryW(wide(strings_library()).c_str());
    ASSERT_NE(library, nullptr);
    const FARPROC accessor = GetProcAddress(library, "Win32Resources");
    HMODULE found = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                   reinterpret_cast<LPCWSTR>(accessor), &found));
    EXPECT_EQ(found, library);
    EXPECT_TRUE(FreeLibrary(library));
    EXPECT_TRUE(is_loaded(strings_library()));
    EXPECT_TRUE(FreeLibrary(found));
    EXPECT_FALSE(is_loaded(strings_library()));
}

TEST(ModuleFromAddress, FailsClearly) {
    int on_the_stack = 0;
    HMODULE module = reinterpret_cast<HMODULE>(0x1);
    EXPECT_FALSE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                    reinterpret_cast<LPCWSTR>(&on_the_stack), &module));
    // On failure, the output handle is set to null.
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

    static const int in_executable = 0;
    // Without FROM_ADDRESS, the same pointer is refused with ERROR_INVALID_PARAMETER, as is a null
    // output pointer below.
    EXPECT_FALSE(GetModuleHandleExW(0, reinterpret_cast<LPCWSTR>(&in_executable), &module));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                    reinterpret_cast<LPCWSTR>(&in_executable), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
