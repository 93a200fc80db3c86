/*
 * Tests the version resource calls on the probe application module and the resource-only
 * libraries: the size-then-read sequence through GetFileVersionInfoSizeW and GetFileVersionInfoW,
 * lookups with VerQueryValueW, buffer and argument checks, and that reading a version never runs a
 * module's start-up or exit. Two helpers read a whole block and then one text from it. The fixture
 * clears the probe's events and resets its start-up answer before each test, so events from one
 * test never reach the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "probe.h"
#include "test_modules.h"
#include "windows.h"

namespace {

using namespace win32_test;

// The version block of a file, read as the driver reads its own: the size,
// then the block into a buffer of that size. Empty when there is none.
std::vector<std::byte> version_block(const fs::path& file) {
    // Pre-set to a non-zero value so the check proves the call writes 0 into it.
    DWORD handle = 0xFFFF;
    const DWORD size = GetFileVersionInfoSizeW(wide(file).c_str(), &handle);
    EXPECT_EQ(handle, 0u);
    std::vector<std::byte> block(size);
    // A missing resource and a failed read both give an empty vector, which the tests treat as no
    // version.
    if (size == 0 || !GetFileVersionInfoW(wide(file).c_str(), handle, size, block.data())) return {};
    return block;
}

// A text of the block, checked to end with the terminator its length counts.
std::optional<std::wstring> version_text(const void* block, LPCWSTR sub_block) {
    LPVOID data = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block, sub_block, &data, &length)) return std::nullopt;
    const auto* const text = static_cast<const wchar_t*>(data);
    // The answered length counts the terminator, so the 4 characters of 1.00 answer 5 with L'\0'
    // last.
    if (length == 0 || text[length - 1] != L'\0') {
        ADD_FAILURE() << "length " << length << " does not end at the terminator";
        return std::nullopt;
    }
    return std::wstring(text, length - 1);
}

class VersionInfo : public testing::Test {
protected:
    void SetUp() override {
        probe_events().clear();
        probe_set_init_answer(TRUE);
    }
};

TEST_F(VersionInfo, TranslationListsReadBackAsOneDwordPerTranslation) {
    // Each translation reads as one DWORD with the code page in the high word and the language in
    // the low word: 0x04B00410 is code page 0x04B0 (1200) over language 0x0410, and in memory the
    // language word comes first.
    const struct {
        fs::path file;
        std::vector<DWORD> values;
        std::vector<std::pair<WORD, WORD>> pairs;  // language, code page, as they lie in memory
    } cases[] = {
        {version_library(), {0x04B00410}, {{0x0410, 1200}}},
        {app_module(), {0x04B00409, 0x04E40C0A}, {{0x0409, 1200}, {0x0C0A, 1252}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.filename());
        const std::vector<std::byte> block = version_block(c.file);
        ASSERT_FALSE(block.empty());
        LPVOID data = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &data, &length));
        // The length is in bytes, 4 per translation.
        ASSERT_EQ(length, c.values.size() * sizeof(DWORD));
        const auto* const values = static_cast<const DWORD*>(data);
        EXPECT_EQ(std::vector<DWORD>(values, values + c.values.size()), c.values);
        const auto* const words = static_cast<const WORD*>(data);
        for (std::size_t i = 0; i < c.pairs.size(); ++i)
            EXPECT_EQ(std::make_pair(words[2 * i], words[2 * i + 1]), c.pairs[i]) << "translation " << i;
    }
}

TEST_F(VersionInfo, TextsAreFoundByTranslationAndName) {
    const std::vector<std::byte> app = version_block(app_module());
    const std::vector<std::byte> resources = version_block(version_library());
    ASSERT_FALSE(app.empty());
    ASSERT_FALSE(resources.empty());
    // Keys are eight hex digits, language then code page; paths match regardless of case, as the
    // lower-case path shows, and any path that names no text, whether too short, too long or
    // malformed, is a miss.
    const struct {
        const std::vector<std::byte>& block;
        LPCWSTR sub_block;
        std::optional<std::wstring> text;
    } cases[] = {
        {app, L"\\StringFileInfo\\040904B0\\FileDescription", L"Probe module"},
        {app, L"\\StringFileInfo\\0C0A04E4\\FileDescription", L"M\u00f3dulo de prueba"},
        {app, L"\\StringFileInfo\\0C0A04E4\\FileVersion", L"1.00"},
        {app, L"\\stringfileinfo\\0c0a04e4\\FILEVERSION", L"1.00"},
        {resources, L"\\StringFileInfo\\041004B0\\FileDescription", L"Risorse di prova: \u00e0\u00e8\u00ec"},
        {resources, L"\\StringFileInfo\\041004B0\\ProductName", L"Varno"},
        // Only in the other module, or only in another translation.
        {app, L"\\StringFileInfo\\040904B0\\ProductName", std::nullopt},
        {app, L"\\StringFileInfo\\041004B0\\FileDescription", std::nullopt},
        {resources, L"\\StringFileInfo\\040904B0\\ProductName", std::nullopt},
        // The language comes first: swapped halves are another translation.
        {app, L"\\StringFileInfo\\04B00409\\FileDescription", std::nullopt},
        {app, L"\\StringFileInfo\\0409\\FileDescription", std::nullopt},
        {app, L"\\StringFileInfo\\040904BG\\FileDescription", std::nullopt},
        {app, L"\\StringFileInfo\\040904B0", std::nullopt},
        {app, L"\\StringFileInfo\\040904B0\\FileDescription\\More", std::nullopt},
        {app, L"\\VarFileInfo", std::nullopt},
        {app, L"\\", std::nullopt},  // no fixed information
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-block '" << c.sub_block << "'");
        // Cleared first so a stale error cannot satisfy the check on a miss.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(version_text(c.block.data(), c.sub_block), c.text);
        if (!c.text) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
        }
    }
}

TEST_F(VersionInfo, FilesWithoutVersionResourceAnswerZeroWithAnError) {
    const TempFolder folder;
    const fs::path not_a_library = folder.path() / "notes.dll";
    std::ofstream(not_a_library) << "not a library\n";
    // All five report ERROR_RESOURCE_TYPE_NOT_FOUND alike, whether the file lacks a version, lacks
    // resources, is missing or is not a library at all.
    const std::wstring cases[] = {
        wide(strings_library()),                     // a resource table without version resource
        wide(modules_folder() / "libwin32_probe.so"),  // no resource table
        wide(modules_folder() / "Missing.dll"),
        wide(not_a_library),
        L"",
    };
    for (const std::wstring& path : cases) {
        SCOPED_TRACE(testing::Message() << "path '" << path << "'");
        // Pre-set so the check proves that even a failed size query writes 0 to the handle.
        DWORD handle = 0xFFFF;
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetFileVersionInfoSizeW(path.c_str(), &handle), 0u);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
        EXPECT_EQ(handle, 0u);
        std::vector<std::byte> buffer(4096);
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(GetFileVersionInfoW(path.c_str(), 0, 4096, buffer.data()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    }
    // A null path is refused as a bad argument rather than as having no version.
    EXPECT_EQ(GetFileVersionInfoSizeW(nullptr, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(VersionInfo, BlockNeedsABufferOfItsSize) {
    const std::wstring path = wide(app_module());
    // A null handle pointer is accepted when only the size is wanted.
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    // One DWORD more than needed, so that an aligned buffer can start one byte in.
    std::vector<DWORD> storage(size / sizeof(DWORD) + 2, 0xA5A5A5A5);
    // Kept to prove that refused calls write nothing at all, not even part of a block.
    const std::vector<DWORD> untouched = storage;
    // The byte view lets the last refused case start one byte past the DWORD-aligned storage.
    const auto bytes = reinterpret_cast<std::byte*>(storage.data());
    const struct {
        DWORD size;
        void* data;
        DWORD error;
    } refused[] = {
        {size - 1, bytes, ERROR_INSUFFICIENT_BUFFER},
        {0, bytes, ERROR_INSUFFICIENT_BUFFER},
        {size, nullptr, ERROR_INVALID_PARAMETER},
        {size, bytes + 1, ERROR_INVALID_PARAMETER},  // not aligned for the values it answers
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << "buffer of " << c.size << " at " << c.data);
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(GetFileVersionInfoW(path.c_str(), 0, c.size, c.data));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(storage, untouched);
    }
    // A buffer larger than the block is accepted; storage holds at least size + 5 bytes, for a
    // size of 10 four DWORDs or 16 bytes, so size + 4 fits.
    EXPECT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size + sizeof(DWORD), bytes));
    EXPECT_EQ(version_text(bytes, L"\\StringFileInfo\\040904B0\\FileVersion"), L"1.00");
}

TEST_F(VersionInfo, BlockIsSelfContainedAndCheckedBeforeUse) {
    // The copy is queried after the original is zeroed, so an answer taken from the first buffer
    // would fail the check.
    std::vector<std::byte> original = version_block(app_module());
    ASSERT_FALSE(original.empty());
    const std::vector<std::byte> moved = original;
    std::fill(original.begin(), original.end(), std::byte{0});
    EXPECT_EQ(version_text(moved.data(), L"\\StringFileInfo\\040904B0\\FileDescription"), L"Probe module");

    LPVOID data = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(moved.data(), L"\\VarFileInfo\\Translation", &data, &length));
    // The returned pointer and its length must lie inside the block that was passed in.
    EXPECT_GE(static_cast<const std::byte*>(data), moved.data());
    EXPECT_LE(static_cast<const std::byte*>(data) + length, moved.data() + moved.size());

    // The zeroed buffer is refused as not being a version block, with the same error as each null
    // argument.
    const struct {
        LPCVOID block;
        LPCWSTR sub_block;
        LPVOID* buffer;
        UINT* length;
    } refused[] = {
        {original.data(), L"\\VarFileInfo\\Translation", &data, &length},  // not a version block
        {nullptr, L"\\VarFileInfo\\Translation", &data, &length},
        {moved.data(), nullptr, &data, &length},
        {moved.data(), L"\\VarFileInfo\\Translation", nullptr, &length},
        {moved.data(), L"\\VarFileInfo\\Translation", &data, nullptr},
    };
    for (const auto& c : refused) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(VerQueryValueW(c.block, c.sub_block, c.buffer, c.length));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

TEST_F(VersionInfo, ReadingTheVersionDoesNotStartTheModule) {
    // An event starting with init, or an exit, would mean the module's start-up or exit code ran.
    const auto started_or_stopped = [](const std::wstring& event) {
        return event.starts_with(L"init") || event == L"exit";
    };
    // The module must start out unloaded, so reading its version is the only thing that could load
    // it.
    ASSERT_FALSE(is_loaded(app_module()));
    ASSERT_FALSE(version_block(app_module()).empty());
    EXPECT_TRUE(std::ranges::none_of(probe_events(), started_or_stopped));
    // The module's start-up would have loaded its resource library.
    EXPECT_FALSE(is_loaded(strings_library()));
    EXPECT_FALSE(is_loaded(app_module()));

    // A loaded module is read as it is and stays loaded, started once.
    const HMODULE module = LoadLibraryW(wide(app_module()).c_str());
    ASSERT_NE(module, nullptr);
    // Cleared after loading so only events from the version read, and then from the unload, are
    // counted.
    probe_events().clear();
    EXPECT_FALSE(version_block(app_module()).empty());
    EXPECT_TRUE(probe_events().empty());
    EXPECT_TRUE(is_loaded(app_module()));
    EXPECT_TRUE(FreeLibrary(module));
    // Freeing the module is the first time its exit runs, recording exit and then destroy.
    EXPECT_EQ(probe_events(), (std::vector<std::wstring>{L"exit", L"destroy"}));
    EXPECT_FALSE(is_loaded(app_module()));
}

}  // namespace
