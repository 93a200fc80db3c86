// A save that cannot be completed answers false and keeps the old file.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "pm_test_support.h"

namespace {

using pm_test::host_path;
using pm_test::read_bytes;
using pm_test::Temp_Folder;

std::size_t files_in(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class SaveFailure : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(model->set_text(L"\\n\\big", VT_String(std::wstring(100000, L'x')))); }

    Temp_Folder folder;
    std::unique_ptr<PM_Property_Model> model = pm_test::new_model();
};

TEST_F(SaveFailure, AnUnwritablePlaceAnswersFalse) {
    EXPECT_FALSE(model->Save(host_path(folder / "missing-folder" / "plotter.cfg")));
    EXPECT_FALSE(model->Save(L""));
    // A folder in the way of the file is left alone.
    std::filesystem::create_directory(folder / "taken");
    EXPECT_FALSE(model->Save(host_path(folder / "taken")));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));
    EXPECT_EQ(files_in(folder.path()), 1u);
}

// The file system refuses the write part-way (the process may write no more
// than 4 KiB to a file): the old file keeps its contents and no temporary
// file is left beside it.
TEST_F(SaveFailure, AWriteThatFailsPartWayLeavesTheOldFileIntact) {
    const auto file = folder.write("plotter.cfg", "integer old = 1\n");

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_ok = model->Save(host_path(file));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(read_bytes(file), "integer old = 1\n");
    EXPECT_EQ(files_in(folder.path()), 1u);
}

}  // namespace
