#include <gtest/gtest.h>

#include <filesystem>

#include "output/engine_folder.h"

namespace {

TEST(EngineFolder, IsTheExecutablesFolderFollowedByDrv) {
    EXPECT_EQ(engine_folder_of(L"/opt/mervane/bin/plothost"), L"/opt/mervane/bin/drv/");
    // Longer than the 256 characters a folder had on Windows: kept whole.
    const std::wstring deep = L"/" + std::wstring(300, L'f') + L"/bin/";
    EXPECT_EQ(engine_folder_of((deep + L"plothost").c_str()), deep + L"drv/");
}

TEST(EngineFolder, SetFromTheRunningProgram) {
    set_engine_folder();
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(engine_folder(), program.parent_path().wstring() + L"/drv/");
}

TEST(EngineFolder, FilePathsAreNarrowInCodePage1252) {
    set_engine_folder();
    const std::string folder = std::filesystem::path(engine_folder()).string();
    EXPECT_EQ(engine_file_path(L"QX_MODA61.DLL"), folder + "QX_MODA61.DLL");
    // Latin-1 letters keep their code, the Euro sign is 0x80, and a character
    // outside the code page becomes '?'.
    EXPECT_EQ(engine_file_path(L"\u00E9\u20AC\u0178\u4E2D.DLL"), folder + "\xE9\x80\x9F?.DLL");
}

}  // namespace
