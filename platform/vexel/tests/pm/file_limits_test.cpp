// What a file may be: a regular file of bounded size, read in time that
// grows with its size, not with its square.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "pm_test_support.h"

namespace {

using pm_test::host_path;
using pm_test::load_failure;
using pm_test::Temp_Folder;

TEST(FileLimits, WhatIsNotARegularFileIsRefusedAtOnce) {
    Temp_Folder folder;
    // A pipe nobody writes to: waited for without end before.
    const auto pipe = folder / "plotter.cfg";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::filesystem::path& file : {pipe, std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(file.string());
        auto model = pm_test::new_model();
        const auto error = load_failure(*model, file, PM_FILE_PLOTTER_CONFIGURATION);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->id(), 103);
        EXPECT_EQ(error->detail().str(), host_path(file).str() + L": is not a regular file");
    }
}

TEST(FileLimits, AFileLargerThanTheLimitIsRefused) {
    Temp_Folder folder;
    const auto file = folder / "huge.DRC";
    std::ofstream(file) << "integer x = 1\n";
    ASSERT_EQ(truncate(file.c_str(), 32 * 1024 * 1024 + 1), 0);
    auto model = pm_test::new_model();
    const auto error = load_failure(*model, file);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->detail().str(),
              host_path(file).str() + L": holds more than 33554432 bytes, the most a property-model file may hold");
}

// A node of 50,000 media sizes, each size's printable area read by its
// path as the capabilities loader reads it: this took over half a minute
// when every lookup walked the node's children from the start.
// Reading used to be quadratic in the number of children; the benchmark, not
// this test, measures the time.
TEST(FileLimits, ManyChildrenAreReadByName) {
    Temp_Folder folder;
    constexpr int kChildren = 50000;
    const wchar_t* const corners[] = {L"x1", L"x2", L"y1", L"y2"};
    std::string text = "node sizes\n";
    for (int i = 0; i < kChildren; ++i) {
        text += "  node size" + std::to_string(i) + "\n";
        for (const wchar_t* corner : corners)
            text += "    real " + VT_narrow(corner) + " = " + std::to_string(i) + "\n";
        text += "  end\n";
    }
    text += "end\n";
    const auto file = folder.write("many.DRC", text);

    auto model = pm_test::new_model();
    model->Load(host_path(file), PM_FILE_MODEL_DESCRIPTION, L"\\");
    double sum = 0;
    for (int i = 0; i < kChildren; ++i) {
        for (const wchar_t* corner : corners) {
            double value = 0;
            ASSERT_TRUE(model->get_real(VT_String(L"\\sizes\\size" + std::to_wstring(i) + L"\\" + corner), value));
            sum += value;
        }
    }
    EXPECT_EQ(sum, 4.0 * kChildren * (kChildren - 1) / 2);
}

}  // namespace
