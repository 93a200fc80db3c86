// plothost's command line in the habits of common Unix tools: --help on
// every command, "-" for the standard streams, wrong usage that says what
// is wrong, errors as "PROGRAM: FILE: reason", and each host by its name.
#include <cups/raster.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "installation.h"
#include "run_program.h"
#include "spawned_program.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes so PNG output can be compared byte for byte. A file that cannot be
// opened gives an empty string.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One small page of printer data (PWG Raster): two white grey rows. The
// preview's own tests cover decoding; this keeps to the command line.
std::string one_page_of_printer_data() {
    // The zero-filled libcups page header leaves every field not set below at 0. That zero fill
    // also ends the media class text written here.
    std::string header(sizeof(cups_page_header2_t), '\0');
    const auto field = [&](std::size_t offset, std::uint32_t value) {
        // PWG Raster stores header numbers most significant byte first, so 360 is written as the
        // bytes 00 00 01 68.
        for (int i = 0; i < 4; ++i) header[offset + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    // PWG Raster headers carry "PwgRaster" in the media class field. Only its 9 characters are
    // written, with no terminating zero.
    header.replace(offsetof(cups_page_header2_t, MediaClass), 9, "PwgRaster");
    field(offsetof(cups_page_header2_t, HWResolution), 360);
    field(offsetof(cups_page_header2_t, HWResolution) + 4, 360);
    field(offsetof(cups_page_header2_t, PageSize), 595);
    field(offsetof(cups_page_header2_t, PageSize) + 4, 842);
    // The page is 2 x 2 pixels of 8-bit grey, one byte per pixel, so each line is 2 bytes and
    // matches cupsBytesPerLine.
    field(offsetof(cups_page_header2_t, cupsWidth), 2);
    field(offsetof(cups_page_header2_t, cupsHeight), 2);
    field(offsetof(cups_page_header2_t, cupsBitsPerColor), 8);
    field(offsetof(cups_page_header2_t, cupsBitsPerPixel), 8);
    field(offsetof(cups_page_header2_t, cupsBytesPerLine), 2);
    field(offsetof(cups_page_header2_t, cupsColorOrder), CUPS_ORDER_CHUNKED);
    field(offsetof(cups_page_header2_t, cupsColorSpace), CUPS_CSPACE_SW);
    field(offsetof(cups_page_header2_t, cupsNumColors), 1);
    // Both rows at once (a repeat count of 1), filled with white (run code 128).
    return "RaS2" + header + std::string("\x01\x80", 2);
}

// rfind(text, 0) == 0 only matches at position 0, so it acts as a starts-with test. Each host's
// usage must begin with that host's own name.
TEST(CommandLine, HelpIsOnEveryCommandAndNamesTheHost) {
    for (const std::string host : {"plothost", "plothost10"}) {
        SCOPED_TRACE(host);
        const ProgramResult usage = run_installed(host, {"--help"});
        EXPECT_EQ(usage.status, 0);
        EXPECT_EQ(usage.out.rfind("usage: " + host + " COMMAND [ARGUMENTS]\n", 0), 0u) << usage.out;
        EXPECT_NE(usage.out.find("With no COMMAND, " + host + " runs drivers.\n"), std::string::npos) << usage.out;
        for (const std::string command : {"drivers", "describe", "preview"}) {
            // Both ways of asking must exit with status 0, print the command's own usage on
            // standard output and write nothing to standard error.
            for (const std::vector<std::string>& asking :
                 {std::vector<std::string>{command, "--help"}, std::vector<std::string>{"help", command}}) {
                const ProgramResult help = run_installed(host, asking);
                EXPECT_EQ(help.status, 0) << command;
                EXPECT_EQ(help.out.rfind("usage: " + host + " " + command, 0), 0u) << help.out;
                EXPECT_EQ(help.err, "");
            }
        }
    }
}

// Each purpose is found in the general help, and all three must start the same distance into their
// lines.
TEST(CommandLine, TheCommandsPurposesStandInOneColumn) {
    const ProgramResult usage = run_installed("plothost", {"--help"});
    const std::string purposes[] = {"the installed driver modules", "the plotter description a driver builds",
                                    "printer data as PNG pages"};
    std::size_t column = std::string::npos;
    for (const std::string& purpose : purposes) {
        const std::size_t at = usage.out.find(purpose);
        ASSERT_NE(at, std::string::npos) << purpose;
        // When a purpose is on the first line, rfind gives npos, and npos + 1 wraps to 0, the
        // start of the text.
        const std::size_t line_start = usage.out.rfind('\n', at) + 1;
        // The first purpose sets the column. If it starts 14 characters into its line, the other
        // two must start 14 characters in as well.
        if (column == std::string::npos) column = at - line_start;
        EXPECT_EQ(at - line_start, column) << purpose << "\n" << usage.out;
    }
}

TEST(CommandLine, WrongUsageSaysWhatIsWrong) {
    // --copies is tried just outside its range on both sides (0 and 1000) and with a word. Both
    // hosts appear among the cases.
    const struct {
        std::string host;
        std::vector<std::string> args;
        std::string reason;
        std::string usage;
    } cases[] = {
        {"plothost", {"describe", "--driver"}, "--driver needs a value", "describe"},
        {"plothost", {"describe", "--json", "extra"}, "unexpected argument extra", "describe"},
        {"plothost", {"describe", "--colour", "red"}, "unknown option --colour", "describe"},
        {"plothost", {"describe", "--config", "-"}, "--config needs a file: standard input is not read", "describe"},
        {"plothost", {"drivers", "one", "two"}, "unexpected argument two", "drivers"},
        {"plothost10", {"drivers", "--verbose"}, "unknown option --verbose", "drivers"},
        {"plothost", {"preview", "-o"}, "-o needs a file name", "preview"},
        {"plothost10", {"preview", "a.prn", "b.prn"}, "more than one PRINTERDATA file: a.prn, b.prn", "preview"},
        {"plothost", {"plot", "--media"}, "--media needs a value", "plot"},
        {"plothost", {"plot", "--copies", "0"}, "--copies takes a whole number from 1 to 999", "plot"},
        {"plothost", {"plot", "--copies", "1000"}, "--copies takes a whole number from 1 to 999", "plot"},
        {"plothost10", {"plot", "--copies", "two"}, "--copies takes a whole number from 1 to 999", "plot"},
        {"plothost", {"plot", "--color", "purple"}, "--color takes rgb, indexed, grey or mono", "plot"},
        {"plothost", {"plot", "--resolution", "high"}, "--resolution takes dots per inch, such as 360 or 720", "plot"},
        {"plothost", {"plot", "--resolution", "-360"}, "--resolution takes dots per inch, such as 360 or 720", "plot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const ProgramResult result = run_installed(c.host, c.args);
        EXPECT_EQ(result.status, 2);
        // Standard error must start with the reason and then the usage of the command concerned.
        // The space after the command name stops a usage line for a longer command name from
        // matching.
        EXPECT_EQ(result.err.rfind(c.host + ": " + c.reason + "\nusage: " + c.host + " " + c.usage + " ", 0), 0u)
            << result.err;
        EXPECT_EQ(result.out, "");
    }
    // An unknown command has no usage of its own, so the general COMMAND usage line follows the
    // reason.
    const ProgramResult unknown = run_installed("plothost10", {"plot-it"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err.rfind("plothost10: unknown command \"plot-it\"\nusage: plothost10 COMMAND", 0), 0u)
        << unknown.err;
}

// A missing folder is a runtime failure, not wrong usage. It gives status 1 and a single "PROGRAM:
// FILE: reason" line with no usage.
TEST(CommandLine, DriversNamesAFolderThatIsNotThere) {
    const ProgramResult result = run_installed("plothost", {"drivers", "/no/such/folder"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "plothost: /no/such/folder: No such file or directory\n");
}

TEST(CommandLine, PreviewReadsStandardInputAndWritesStandardOutput) {
    const TempFolder folder("plothost_streams");
    // Running in the temporary folder, "-" makes preview read the page from standard input.
    // Standard output then lists the file it wrote.
    const ProgramResult from_input =
        run_program(installation() / "bin" / "plothost", {"preview", "-", "-o", "page.png"},
                    SpawnOptions::in_folder(folder.path(), one_page_of_printer_data()));
    ASSERT_EQ(from_input.status, 0) << from_input.err;
    EXPECT_EQ(from_input.out, "page.png\n");
    // The first eight bytes must be the PNG file signature.
    EXPECT_EQ(slurp(folder / "page.png").substr(0, 8), "\x89PNG\r\n\x1A\n");

    const fs::path data = folder.write("job.prn", one_page_of_printer_data());
    // With "-o -", the PNG goes to standard output. It must equal, byte for byte, the file the
    // first run made from the same data.
    const ProgramResult to_output = run_installed("plothost", {"preview", data.string(), "-o", "-"});
    ASSERT_EQ(to_output.status, 0) << to_output.err;
    EXPECT_EQ(to_output.out, slurp(folder / "page.png"));
    // Nothing may go to standard error while standard output carries the image.
    EXPECT_EQ(to_output.err, "");
}

TEST(CommandLine, PreviewErrorsNameTheUsersFiles) {
    const TempFolder folder("plothost_streams");
    // The file does not start with "RaS2". The error must name the user's path, the stream and the
    // byte offset, and what was expected.
    const fs::path data = folder.write("job.prn", "RaS3 not printer data");
    const ProgramResult bad = run_installed("plothost", {"preview", data.string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "plothost: " + data.string() + ": stream 1 at byte 0: not PWG Raster: "
                                                  "synchronisation word 52 61 53 33, expected \"RaS2\"\n");
    const fs::path good = folder.write("good.prn", one_page_of_printer_data());
    const fs::path missing_folder = folder / "no-such-folder" / "page.png";
    // The output's parent folder does not exist. The message must name the path as given and then
    // the folder that is missing, with status 1.
    const ProgramResult unwritable =
        run_installed("plothost", {"preview", good.string(), "-o", missing_folder.string()});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err, "plothost: " + missing_folder.string() + ": cannot create the file: there is no folder " +
                                  missing_folder.parent_path().string() + "\n");
}

}  // namespace
