/*
 * Checks that _wfopen writes and reads a file by a wide path whose UTF-8 spelling names the same
 * file, and that it answers null for a missing folder or a null path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"
#include "windows.h"

namespace {

TEST(WideFopen, OpensByWidePathInUtf8AndFailsCleanly) {
    const TempFolder folder("win32_wfopen");
    const std::wstring wide = folder.path().wstring() + L"/\u00e9t\u00e9";
    // The name of `wide` spelled in UTF-8 bytes; exists and remove on it prove that both paths
    // name one file.
    const std::string narrow = folder.path().string() + "/\xc3\xa9t\xc3\xa9";
    std::FILE* out = _wfopen(wide.c_str(), L"wb");
    ASSERT_NE(out, nullptr);
    std::fputs("x", out);
    std::fclose(out);
    ASSERT_TRUE(std::filesystem::exists(narrow));
    std::FILE* in = _wfopen(wide.c_str(), L"rb");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(std::fgetc(in), 'x');
    std::fclose(in);
    EXPECT_TRUE(std::filesystem::remove(narrow));

    EXPECT_EQ(_wfopen(L"/nonexistent-folder/file", L"rb"), nullptr);
    EXPECT_EQ(_wfopen(nullptr, L"rb"), nullptr);
}

}  // namespace
