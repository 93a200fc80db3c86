/*
 * Tests LoadStringW on the string-table library the fixture loads: copying, truncation to the
 * buffer, the answered length, and the errors for a missing string, a missing table, an unknown
 * handle and a zero-sized buffer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_modules.h"
#include "windows.h"

namespace {

using namespace win32_test;

class StringResources : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(m_library, nullptr); }
    void TearDown() override { FreeLibrary(m_library); }

    // Loaded by the member initializer before SetUp runs, so SetUp only checks the handle and
    // TearDown frees it.
    HMODULE m_library = LoadLibraryW(wide(strings_library()).c_str());
};

// Loads into a buffer pre-filled with 'x', so a missing terminator shows.
std::pair<int, std::wstring> load(HINSTANCE module, UINT id, int buffer_max) {
    std::vector<wchar_t> buffer(static_cast<std::size_t>(buffer_max), L'x');
    const int answer = LoadStringW(module, id, buffer.data(), buffer_max);
    // The text is read up to the first terminator, so any 'x' after the copied characters shows a
    // terminator that was never written.
    return {answer, std::wstring(buffer.data())};
}

TEST_F(StringResources, CopiesTruncatesAndAnswersTheLength) {
    const std::wstring memory = L"INTERNAL ERROR - Memory allocation";
    // Buffer sizes count the terminator: a buffer exactly the text's length holds all but its last
    // character, answering the length minus one, and 9 slots give the 8 characters INTERNAL.
    const struct {
        UINT id;
        int buffer_max;
        int answer;
        std::wstring text;
    } cases[] = {
        {1, 4096, 5, L"White"},
        {7, 4096, 4, L"Ci\u00e1n"},
        {100, 4096, static_cast<int>(memory.size()), memory},
        {100, static_cast<int>(memory.size()) + 1, static_cast<int>(memory.size()), memory},
        {100, static_cast<int>(memory.size()), static_cast<int>(memory.size()) - 1, memory.substr(0, memory.size() - 1)},
        {100, 9, 8, L"INTERNAL"},
        {1, 1, 0, L""},
        {2, 4096, 0, L""},   // no such string
        {12, 4096, 0, L""},  // an empty string is no string
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "string " << c.id << ", buffer of " << c.buffer_max);
        const auto [answer, text] = load(m_library, c.id, c.buffer_max);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(StringResources, MissingStringsAndTablesLeaveAnEmptyTextAndAnError) {
    // Only the error is checked here; the missing string's text is covered above.
    load(m_library, 2, 64);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));

    // A library without table, the executable (no table either), a made-up handle.
    const HMODULE without_table = LoadLibraryW(wide(modules_folder() / "libwin32_probe.so").c_str());
    ASSERT_NE(without_table, nullptr);
    const struct {
        HINSTANCE module;
        DWORD error;
    } cases[] = {
        {without_table, ERROR_RESOURCE_DATA_NOT_FOUND},
        {nullptr, ERROR_RESOURCE_DATA_NOT_FOUND},
        {reinterpret_cast<HINSTANCE>(0x1234), ERROR_INVALID_HANDLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "module " << c.module);
        // All three answer 0 with an empty text and differ only in the error.
        EXPECT_EQ(load(c.module, 1, 64), std::make_pair(0, std::wstring()));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_TRUE(FreeLibrary(without_table));

    wchar_t untouched[4] = L"abc";
    // A zero-sized buffer is refused without being written.
    EXPECT_EQ(LoadStringW(m_library, 1, untouched, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(std::wstring(untouched), L"abc");
}

}  // namespace
