#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "windows.h"

namespace {

TEST(WideFopen, OpensByWidePathInUtf8AndFailsCleanly) {
    const std::wstring wide = L"/tmp/win32_wfopen_\u00e9t\u00e9_" + std::to_wstring(getpid());
    const std::string narrow = "/tmp/win32_wfopen_\xc3\xa9t\xc3\xa9_" + std::to_string(getpid());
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
