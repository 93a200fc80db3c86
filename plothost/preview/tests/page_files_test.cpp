// Nothing of the user's is lost: existing files stay as they were when a
// run fails, whether it fails before the pages are put in place or while.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "preview.h"
#include "preview_error.h"
#include "pwg_test_data.h"
#include "staged_files.h"
#include "temp_folder.h"

namespace preview_test {
namespace {

namespace fs = std::filesystem;
using plothost::preview::PreviewError;
using plothost::preview::StagedFiles;

std::string text_of(const fs::path& file) {
    const std::vector<uint8_t> bytes = read_file(file);
    return {bytes.begin(), bytes.end()};
}

void write_text(const fs::path& file, const std::string& text) { write_file(file, {text.begin(), text.end()}); }

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Each test starts from a folder holding r-1.png and r-2.png with known text and a folder named
// r-3.png, which no page file can take the place of.
class PageFiles : public ::testing::Test {
protected:
    // r-1.png and r-2.png of an earlier run, and a folder named r-3.png.
    void SetUp() override {
        write_text(folder / "r-1.png", "first of the user's");
        write_text(folder / "r-2.png", "second of the user's");
        fs::create_directory(folder / "r-3.png");
    }

    // Checks that the three planted entries are unchanged and that the folder holds exactly them
    // plus the names in others, so any leftover temporary file fails the test.
    void expect_users_files_as_they_were(const std::set<std::string>& others) const {
        EXPECT_EQ(text_of(folder / "r-1.png"), "first of the user's");
        EXPECT_EQ(text_of(folder / "r-2.png"), "second of the user's");
        EXPECT_TRUE(fs::is_directory(folder / "r-3.png"));
        std::set<std::string> expected = {"r-1.png", "r-2.png", "r-3.png"};
        expected.insert(others.begin(), others.end());
        EXPECT_EQ(names_in(folder), expected);
    }

    // scratch is declared before folder, so it already exists when folder is initialised from its
    // path.
    const TempFolder scratch{"preview_files"};
    const fs::path folder = scratch.path();
};

TEST_F(PageFiles, ACommitThatFailsHalfwayGivesTheUsersFilesBack) {
    {
        // open hands back the stream that fputs writes to; close_last is called after each page,
        // before the next open.
        StagedFiles files;
        for (const char* name : {"r-1.png", "r-2.png", "r-3.png"}) {
            std::fputs("new page", files.open(folder / name));
            files.close_last();
        }
        // commit can place r-1.png and r-2.png but not r-3.png, a folder, and the error names that
        // path. The block ends before the check, so files has been destroyed by the time the
        // user's contents are compared.
        try {
            files.commit();
            ADD_FAILURE() << "the commit put a file in place of a folder";
        } catch (const PreviewError& error) {
            EXPECT_EQ(error.file(), folder / "r-3.png");
        }
    }
    expect_users_files_as_they_were({});
}

TEST_F(PageFiles, ACommitReplacesTheUsersFilesAndLeavesNothingElse) {
    // Without the folder, all three pages can be placed.
    fs::remove(folder / "r-3.png");
    {
        StagedFiles files;
        for (const char* name : {"r-1.png", "r-2.png", "r-3.png"}) {
            std::fputs(name, files.open(folder / name));
            files.close_last();
        }
        files.commit();
    }
    EXPECT_EQ(text_of(folder / "r-1.png"), "r-1.png");
    EXPECT_EQ(text_of(folder / "r-2.png"), "r-2.png");
    EXPECT_EQ(text_of(folder / "r-3.png"), "r-3.png");
    // Exactly three names remain: no staged copy and no saved old file is left.
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"r-1.png", "r-2.png", "r-3.png"}));
}

// With -o r.png the three pages are named r-1.png to r-3.png; the third collides with the folder,
// so the run exits 1 and r-1.png and r-2.png must keep their old text.
TEST_F(PageFiles, APreviewThatCannotWriteEveryPageReplacesNone) {
    write_file(folder / "three.pwg", write_stream({make_page(2, 2, 3), make_page(2, 2, 1), make_page(3, 1, 3)}));
    std::ostringstream out, err;
    EXPECT_EQ(run_preview({(folder / "three.pwg").string(), "-o", (folder / "r.png").string()}, out, err), 1);
    EXPECT_EQ(err.str(), "plothost: " + (folder / "r-3.png").string() + ": is a folder: name a PNG file with -o\n");
    EXPECT_EQ(out.str(), "");
    expect_users_files_as_they_were({"three.pwg"});
}

// Naming the folder itself with -o fails with the same message as a collision found while writing;
// with this large page, a check made only after decoding would cost the whole decode.
TEST_F(PageFiles, AFolderAsOutputIsRefusedBeforeDecoding) {
    // A page that takes long to decode: refused at once all the same.
    write_file(folder / "big.pwg", white_page_stream(20000, 40000, 360, 4000, 8000));
    std::ostringstream out, err;
    EXPECT_EQ(run_preview({(folder / "big.pwg").string(), "-o", (folder / "r-3.png").string()}, out, err), 1);
    EXPECT_EQ(err.str(), "plothost: " + (folder / "r-3.png").string() + ": is a folder: name a PNG file with -o\n");
    expect_users_files_as_they_were({"big.pwg"});
}

}  // namespace
}  // namespace preview_test
