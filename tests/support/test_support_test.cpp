// The helpers every test program shares: where the installation is, and
// temporary folders that go away whatever happens in the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "installation.h"
#include "scoped_environment.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Each case sets VARNO_DIST only for one loop pass, which checks that both an unset variable and
// an empty one fall back to VARNO_BUILD_DIST.
TEST(Installation, WithoutTheVariableIsThisBuildsOwnDistAndTheVariableOverridesIt) {
    struct Case {
        std::optional<std::string> value;
        fs::path expected;
    };
    const Case cases[] = {
        {std::nullopt, VARNO_BUILD_DIST},
        {"", VARNO_BUILD_DIST},
        {"/somewhere/else/dist", "/somewhere/else/dist"},
    };
    for (const Case& c : cases) {
        const ScopedEnvironment dist("VARNO_DIST", c.value);
        EXPECT_EQ(installation(), c.expected) << c.value.value_or("(unset)");
    }
    // The compiled-in default is a real installation: the host program is there.
    const ScopedEnvironment unset("VARNO_DIST", std::nullopt);
    EXPECT_TRUE(fs::is_regular_file(installation() / "bin" / "plothost")) << installation();
}

TEST(TempFolder, FoldersAreFreshAndApartAndTheirFilesAreKeptByteForByte) {
    const TempFolder first("support_test");
    const TempFolder second("support_test");
    EXPECT_TRUE(fs::is_directory(first.path()));
    EXPECT_TRUE(fs::is_empty(first.path()));
    EXPECT_NE(first.path(), second.path());
    EXPECT_TRUE(fs::equivalent(first.path().parent_path(), fs::temp_directory_path())) << first.path();
    // rfind at position 0 tests only for a prefix: the name must begin with the given prefix and
    // the dot added to the mkdtemp pattern.
    EXPECT_EQ(first.path().filename().string().rfind("support_test.", 0), 0u) << first.path();

    // Five bytes that include a NUL and CR LF, built with an explicit length so the NUL is kept.
    // Equal file sizes show that nothing was translated or cut off.
    const std::string bytes("a\0b\r\n", 5);
    const fs::path file = first.write("data.bin", bytes);
    EXPECT_EQ(file, first / "data.bin");
    EXPECT_EQ(fs::file_size(file), bytes.size());
    const fs::path copy = second.copy(file, "sub/deeper");
    EXPECT_EQ(copy, second.path() / "sub" / "deeper" / "data.bin");
    EXPECT_EQ(fs::file_size(copy), bytes.size());
}

TEST(TempFolder, IsRemovedWithEverythingInItWhenAnExceptionLeavesTheTest) {
    fs::path kept;
    try {
        const TempFolder folder("support_test");
        kept = folder.path();
        fs::create_directories(folder / "a" / "b");
        folder.write("a/b/file", "x");
        fs::create_symlink(installation(), folder / "link to the installation");
        // Throwing leaves the try block, so the folder's destructor has run before kept is
        // checked.
        throw std::runtime_error("the test failed here");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(fs::exists(kept));
    // The symlink was removed, not followed.
    EXPECT_TRUE(fs::is_directory(installation() / "bin"));
}

TEST(TempFolder, IsRemovedWhenATestTookThePermissionsAwayFromASubFolder) {
    // Root is not stopped by permissions, so removal would succeed at the first try and the path
    // that restores permissions would not be exercised.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from removing files";
    fs::path kept;
    {
        const TempFolder folder("support_test");
        kept = folder.path();
        fs::create_directories(folder / "locked" / "inner");
        folder.write("locked/inner/file", "x");
        fs::permissions(folder / "locked" / "inner", fs::perms::none);
        // The outer folder is locked last, because locking it first would block the permission
        // change on inner.
        fs::permissions(folder / "locked", fs::perms::none);
    }
    // The block has closed, so the destructor had to restore permissions to remove the tree.
    EXPECT_FALSE(fs::exists(kept));
}

}  // namespace
