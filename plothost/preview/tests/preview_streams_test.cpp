// The preview's command line in the habits of common Unix tools: "-" for
// the standard streams, --help, and errors that name the file and say why.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "preview.h"
#include "pwg_test_data.h"
#include "temp_folder.h"

namespace preview_test {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Runs the command with string streams in place of standard output and error and returns the exit
// code with what each stream received.
Outcome preview(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = run_preview(args, out, err);
    return {code, out.str(), err.str()};
}

// Usage errors end with this line, and --help output begins with it.
const char kUsage[] = "usage: plothost preview PRINTERDATA [-o OUT.png] [--info]\n";

TEST(PreviewStreams, DashAsOutputWritesTheSinglePageToStandardOutput) {
    const TempFolder folder("preview_streams");
    const TestPage page = make_page(4, 3, 3, 5);
    write_file(folder / "job.prn", write_stream({page}));
    // With -o - the PNG goes to out; its bytes are saved to copy.png because read_png reads from a
    // path.
    const Outcome run = preview({(folder / "job.prn").string(), "-o", "-"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    write_file(folder / "copy.png", std::vector<uint8_t>(run.out.begin(), run.out.end()));
    const PngImage png = read_png(folder / "copy.png");
    EXPECT_EQ(png.width, 4u);
    EXPECT_EQ(png.pixels, page.pixels);
    // Two entries, job.prn and copy.png: writing to standard output made no file of its own.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST(PreviewStreams, SeveralPagesDoNotGoToStandardOutput) {
    const TempFolder folder("preview_streams");
    write_file(folder / "job.prn", write_stream({make_page(2, 2, 3), make_page(2, 2, 3)}));
    // Two pages cannot share standard output, so the run fails with code 1 and writes nothing to
    // out.
    const Outcome run = preview({(folder / "job.prn").string(), "-o", "-"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "plothost: " + (folder / "job.prn").string() +
                           ": the printer data holds 2 pages: standard output takes one; name a PNG file with -o\n");
}

TEST(PreviewStreams, DataThatIsNotARegularFileNeedsAnOutputName) {
    // Before, /dev/stdin was decoded into /dev/stdin.png.
    const Outcome device = preview({"/dev/stdin"});
    EXPECT_EQ(device.code, 1);
    EXPECT_EQ(device.err, "plothost: /dev/stdin: is not a regular file: name the PNG file with -o\n");
    const Outcome standard_input = preview({"-"});
    EXPECT_EQ(standard_input.code, 2);
    std::string expected = "plothost: printer data from standard input needs -o OUT.png (or -o - for standard output)\n";
    expected += kUsage;
    EXPECT_EQ(standard_input.err, expected);
}

TEST(PreviewStreams, HelpIsShownOnRequestAndWrongUsageSaysWhy) {
    // Help goes to out with code 0; rfind at position 0 tests that out begins with the usage line.
    for (const char* help : {"--help", "-h"}) {
        const Outcome run = preview({"job.prn", help});
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.out.rfind(kUsage, 0), 0u) << run.out;
        EXPECT_NE(run.out.find("- reads standard input"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--infos", "a.prn"}, "unknown option --infos"},
        {{"a.prn", "-o"}, "-o needs a file name"},
        {{"a.prn", "--info", "-o", "-"}, "--info and -o - would both write to standard output"},
        {{"a.prn", "b.prn"}, "more than one PRINTERDATA file: a.prn, b.prn"},
    };
    // Each wrong usage gives code 2, nothing on out, and on err the reason followed by the usage
    // line.
    for (const auto& c : cases) {
        const Outcome run = preview(c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.err, "plothost: " + std::string(c.reason) + "\n" + kUsage);
        EXPECT_EQ(run.out, "");
    }
}

TEST(PreviewStreams, DoubleDashTakesAFileNameThatStartsWithADash) {
    const TempFolder folder("preview_streams");
    const TestPage page = make_page(2, 2, 1);
    write_file(folder / "-job.prn", write_stream({page}));
    // The working folder is changed so the relative name resolves in the scratch folder, and
    // restored before any ASSERT can return early and leave it changed.
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    // After --, -job.prn is read as a file name, not an option; the page is written beside it as
    // -job.png and that name is printed.
    const Outcome run = preview({"--", "-job.prn"});
    fs::current_path(previous);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "-job.png\n");
    EXPECT_EQ(read_png(folder / "-job.png").pixels, page.pixels);
}

}  // namespace
}  // namespace preview_test
