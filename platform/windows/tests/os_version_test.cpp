/*
 * Checks that GetVersionExW reports the running kernel, as uname gives it, as an NT platform
 * version, and how the call treats larger, smaller and missing structures.
 */
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "windows.h"

namespace {

TEST(OsVersion, IsTheRunningKernelsAsAWindowsNtVersion) {
    utsname names;
    ASSERT_EQ(uname(&names), 0);
    unsigned major = 0, minor = 0, build = 0;
    // A release such as 6.8.12-generic parses to 6, 8 and 12; any part sscanf cannot read stays 0,
    // and the version answer is expected to match that.
    std::sscanf(names.release, "%u.%u.%u", &major, &minor, &build);
    const std::string text = std::string(names.sysname) + " " + names.release;

    OSVERSIONINFOW info;
    // Filled with a non-zero pattern so a field the call leaves unwritten fails its check instead
    // of passing as zero.
    std::memset(&info, 0xA5, sizeof info);
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwOSVersionInfoSize, sizeof info);
    EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    EXPECT_EQ(info.dwMajorVersion, major);
    EXPECT_EQ(info.dwMinorVersion, minor);
    EXPECT_EQ(info.dwBuildNumber, build);
    EXPECT_EQ(std::wstring(info.szCSDVersion), std::wstring(text.begin(), text.end()));
}

TEST(OsVersion, AcceptsLargerStructuresAndRefusesSmallerOnes) {
    struct {
        OSVERSIONINFOW info;
        DWORD more[4];
    } extended{};
    // Declaring the whole larger structure's size is accepted; only sizes below the structure are
    // refused.
    extended.info.dwOSVersionInfoSize = sizeof extended;
    EXPECT_TRUE(GetVersionExW(&extended.info));
    EXPECT_EQ(extended.info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));

    for (const DWORD size : {DWORD{0}, DWORD{sizeof(OSVERSIONINFOW) - 1}}) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        OSVERSIONINFOW info{};
        info.dwOSVersionInfoSize = size;
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(GetVersionExW(&info));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        // A refused call leaves the zeroed structure as it was.
        EXPECT_EQ(info.dwPlatformId, 0u);
        EXPECT_EQ(info.szCSDVersion[0], L'\0');
    }
    EXPECT_FALSE(GetVersionExW(nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
