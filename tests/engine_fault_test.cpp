// plothost plot when printing fails: the print engine answering an error at
// each of its calls (QX_ENGINE_FAIL), output that fails part-way (a port on
// /dev/full, a file on a file system that fills up), the plot
// cancelled at every point where the device asks (the host libraries'
// VEXEL_TEST_CANCEL_AT_QUERY), and two plots with copies at once from one
// folder, which share the copies side file. Each must end as the driver's
// errors say, with plothost's exit status and message saying it, nothing
// left in the reference pool and nothing under the output's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

#include "host_report.h"
#include "installation_copies.h"
#include "plot_pages.h"
#include "spawned_program.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string kEngineError = "plothost: error 104: Image Engine File Writer DLL load failure\n";

// 30 x 20 mm with a red square left and a blue one right; at 360 dpi the
// page has 283 rows, sent in 141 bands of two and one band of one.
std::string squares_svg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30mm\" height=\"20mm\">"
           "<rect x=\"2mm\" y=\"2mm\" width=\"8mm\" height=\"8mm\" fill=\"red\"/>"
           "<rect x=\"20mm\" y=\"2mm\" width=\"8mm\" height=\"8mm\" fill=\"blue\"/></svg>";
}

std::string config_with_copies(int copies) { return plot_configuration("P0", "User-Roll_Paper", 1, copies, 30, 20); }

std::size_t lines_starting(const std::string& text, const std::string& start) {
    std::size_t count = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0) ++count;
    return count;
}

class PlotFault : public ::testing::Test {
protected:
    // plothost plot of the squares with `args` added, in the test's folder,
    // with `environment` and the host libraries' report; the report must
    // show an empty reference pool and no double release.
    ProgramResult plot(const std::vector<std::string>& args, std::vector<std::string> environment = {}) {
        std::vector<std::string> arguments{"plot", "--driver", installed_module(kEnglish11).string(),
                                           drawing.string()};
        arguments.insert(arguments.end(), args.begin(), args.end());
        return run_plothost_reported(arguments, folder.path(), report, std::move(environment));
    }

    const TempFolder folder{"engine_fault"};
    const fs::path drawing = folder.write("squares.svg", squares_svg());
    const fs::path single = folder.write("single.cfg", config_with_copies(1));
    const fs::path output = folder / "squares.pwg";
    const fs::path report = folder / "report.txt";
};

// ---------------------------------------------------------------------------
// The engine's result codes at each call.

struct EngineCase {
    std::string rule;    // QX_ENGINE_FAIL
    std::string detail;  // the error's detail; empty: no host error
    std::string output_problem = {};  // no host error: what the plot output says; empty: the plot succeeds
};

TEST_F(PlotFault, AnEngineErrorAtEachCallIsError104WithItsTextAndNoOutputFile) {
    const std::vector<EngineCase> cases{
        {"InitJob:1:-2", "API Call Procedure Violation"},
        {"InitJob:1:-4", "Failed to write to memory."},
        {"InitPage:1:-5", "Incorrect handle used."},
        {"InitPage:1:-10", "An error has occurred. The cause cannot be identified."},
        {"BandOut:1:-15", "Spooler Error"},
        {"BandOut:70:7", "Other Error"},
        {"BandOut:142:-1", "Other Error"},  // the last band, of one row
        // The results of the closing calls are not examined; a page the
        // engine did not end is short, and the plot output refuses it.
        {"TerminatePage:1:-2", "", "the printer data ends inside page 1"},
        {"DestroyJob:1:-10", ""},
        {"BandOut:143:-2", ""},  // there is no 143rd band
    };
    for (const EngineCase& c : cases) {
        SCOPED_TRACE(c.rule);
        fs::remove(output);
        const ProgramResult result =
            plot({"--config", single.string(), "--output", output.string()}, {"QX_ENGINE_FAIL=" + c.rule});
        if (c.detail.empty()) {
            EXPECT_EQ(result.err.find("error 104"), std::string::npos) << result.err;
            if (c.output_problem.empty()) {
                EXPECT_EQ(result.status, 0) << result.err;
                EXPECT_EQ(read_raster_pages(output).size(), 1u);
            } else {
                EXPECT_EQ(result.status, 1) << result.err;
                EXPECT_NE(result.err.find(output.string() + ": " + c.output_problem), std::string::npos) << result.err;
                EXPECT_FALSE(fs::exists(output));
            }
            continue;
        }
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_NE(result.err.find(kEngineError), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("  context:  RASTER_Driver::end_picture\n"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("  detail:   " + c.detail + "\n"), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(output));
    }
}

// Every band failing in turn: the rows before it reached the engine, none
// after it, and the plot ends in error 104 whichever band it was.
TEST_F(PlotFault, EveryBandFailingInTurnEndsThePlotThere) {
    const fs::path trace = folder / "trace.txt";
    ASSERT_EQ(plot({"--config", single.string(), "--output", output.string()}, {"QX_ENGINE_TRACE=" + trace.string()})
                  .status,
              0);
    const std::size_t bands = lines_starting(file_contents(trace), "BandOut ");
    ASSERT_EQ(bands, 142u);
    fs::remove(output);
    for (std::size_t n = 1; n <= bands; n += (n < 8 || n + 8 > bands) ? 1 : 13) {
        SCOPED_TRACE("band " + std::to_string(n));
        fs::remove(trace);
        const ProgramResult result =
            plot({"--config", single.string(), "--output", output.string()},
                 {"QX_ENGINE_TRACE=" + trace.string(), "QX_ENGINE_FAIL=BandOut:" + std::to_string(n) + ":-4"});
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_NE(result.err.find("  detail:   Failed to write to memory.\n"), std::string::npos) << result.err;
        const std::string calls = file_contents(trace);
        EXPECT_EQ(lines_starting(calls, "BandOut "), n);
        EXPECT_EQ(lines_starting(calls, "TerminatePage "), 0u);
        EXPECT_EQ(lines_starting(calls, "DestroyJob "), 0u);
        EXPECT_FALSE(fs::exists(output));
    }
}

// An engine folder with a damaged installation: the engine library without
// the engine's functions, or a sub-module missing. Either is an engine
// failure whose cause cannot be identified.
TEST_F(PlotFault, ADamagedEngineInstallationIsError104) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"QX_PENG56.DLL", "QX_MODA61.DLL"},  // a library, but not the engine
        {"QX_MODB03.DLL", ""},               // the row encoder, missing
    };
    for (const auto& [file, replacement] : cases) {
        SCOPED_TRACE(file + (replacement.empty() ? " missing" : " replaced by " + replacement));
        const TempFolder installation_folder("engine_fault_installation");
        const fs::path root = installation_folder / "installation";
        link_installation(root);
        const fs::path engine_folder = root / "bin" / "drv";
        // The links share the built files: remove the link, never write through it.
        fs::remove(engine_folder / file);
        if (!replacement.empty()) fs::copy_file(engine_folder / replacement, engine_folder / file);
        const fs::path module = copy_deliverable(kEnglish11, root / "drivers");
        fs::remove(output);
        const ProgramResult result = run_program(
            root / "bin" / "plothost",
            {"plot", drawing.string(), "--driver", module.string(), "--config", single.string(), "--output",
             output.string()},
            SpawnOptions::in_folder(folder.path()));
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_NE(result.err.find(kEngineError), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("  detail:   An error has occurred. The cause cannot be identified.\n"),
                  std::string::npos)
            << result.err;
        EXPECT_FALSE(fs::exists(output));
    }
}

// ---------------------------------------------------------------------------
// Output that fails part-way (an output that cannot be opened at all:
// plothost_plot_bad_input_test.cpp).

TEST_F(PlotFault, APortThatFillsUpFailsThePlotAndSaysWhy) {
    const ProgramResult result = plot({"--config", single.string(), "--port", "/dev/full"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("writing to /dev/full failed: No space left on device"), std::string::npos)
        << result.err;
}

// Lines fanning out from the top-left corner of a 30 x 20 mm page: its rows
// all differ, so that its printer data is several times stdio's buffer.
std::string fan_svg() {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30mm\" height=\"20mm\" "
                      "viewBox=\"0 0 300 200\">";
    for (int end = 10; end <= 300; end += 10)
        svg += "<line x1=\"0\" y1=\"0\" x2=\"300\" y2=\"" + std::to_string(end * 2 / 3) +
               "\" stroke=\"black\" stroke-width=\"2\"/><line x1=\"0\" y1=\"0\" x2=\"" + std::to_string(end) +
               "\" y2=\"200\" stroke=\"blue\" stroke-width=\"2\"/>";
    return svg + "</svg>";
}

// A named output file on a file system that fills up: the program may
// write files of a part of the printer data only (its file size limit): in
// the page header, in the rows, all but the last byte. The plot fails and
// says why; the folder holds what it held before, an earlier file under the
// output's name unchanged and no new file beside it.
TEST_F(PlotFault, AFileSystemThatFillsUpFailsThePlotAndLeavesTheFolderAsItWas) {
    const fs::path fan = folder.write("fan.svg", fan_svg());
    const auto plot_fan = [&](const SpawnOptions& options) {
        return run_plothost_reported({"plot", "--driver", installed_module(kEnglish11).string(), fan.string(),
                                      "--config", single.string(), "--output", output.string()},
                                     folder.path(), report, options);
    };
    ASSERT_EQ(plot_fan({}).status, 0);
    const std::string whole = file_contents(output);
    ASSERT_GT(whole.size(), 20000u);
    for (const std::size_t limit : {std::size_t{1000}, whole.size() / 2, whole.size() - 1})
        for (const bool earlier_file : {false, true}) {
            SCOPED_TRACE(std::to_string(limit) + " bytes, " + (earlier_file ? "replacing a file" : "a new file"));
            if (earlier_file)
                folder.write(output.filename().string(), whole);
            else
                fs::remove(output);
            const std::vector<std::string> before = names_in(folder.path());
            SpawnOptions full;
            full.file_size_limit = static_cast<long long>(limit);
            const ProgramResult result = plot_fan(full);
            EXPECT_EQ(result.status, 1) << result.err;
            EXPECT_NE(result.err.find("writing to " + output.string() + " failed: File too large"), std::string::npos)
                << result.err;
            EXPECT_EQ(names_in(folder.path()), before);
            EXPECT_EQ(fs::exists(output), earlier_file);
            if (earlier_file) {
                EXPECT_EQ(file_contents(output), whole);
            }
        }
}

// ---------------------------------------------------------------------------
// Cancellation at every query of the abort monitor.

// Cancelled at query N of the abort monitor: a cancelled plot exits with
// 130 and says so; to a named file it leaves nothing; to a port (with two
// copies) it has sent whole pages only, never more than the copies asked
// for. The drawing's actions ask once per call (thousands of calls), then
// the page once, once per row and once per replayed block: the sweep finds
// the number of queries Q of an uncancelled plot (the smallest N whose plot
// runs to its end), then cancels at the first queries, at a few points of
// the drawing, and at every 5th query of the last 500 (page, rows, replay).
TEST_F(PlotFault, CancellingAtEveryStageStopsThePlotCleanly) {
    const fs::path copies = folder.write("copies.cfg", config_with_copies(2));
    const fs::path port = folder / "port.pwg";
    unsigned full_height = 0;  // of the page of an uncancelled plot, to a file first
    for (const bool to_port : {false, true}) {
        SCOPED_TRACE(to_port ? "to a port" : "to a file");
        // Answers whether the plot cancelled at query n ran to its end.
        const auto run_cancelled_at = [&](long n) {
            SCOPED_TRACE("cancelled at query " + std::to_string(n));
            fs::remove(port);
            fs::remove(output);
            const ProgramResult result =
                plot(to_port ? std::vector<std::string>{"--config", copies.string(), "--port", port.string()}
                             : std::vector<std::string>{"--config", single.string(), "--output", output.string()},
                     {"VEXEL_TEST_CANCEL_AT_QUERY=" + std::to_string(n)});
            if (result.status == 0) {
                const std::vector<RasterPage> pages = read_raster_pages(to_port ? port : output);
                EXPECT_EQ(pages.size(), to_port ? 2u : 1u);
                if (!pages.empty() && !to_port) full_height = pages[0].height;
                return true;
            }
            EXPECT_EQ(result.status, 130) << result.err;
            EXPECT_NE(result.err.find("plot cancelled; nothing was written under the output's name"),
                      std::string::npos)
                << result.err;
            if (!to_port) {
                EXPECT_FALSE(fs::exists(output));
            } else if (fs::exists(port)) {
                std::string problem;
                const std::vector<RasterPage> pages = read_raster_pages(port, &problem);
                EXPECT_LE(pages.size(), 2u);
                for (const RasterPage& page : pages) EXPECT_EQ(page.height, full_height);
            }
            return false;
        };
        long high = 16;
        while (!run_cancelled_at(high) && high < (1L << 24)) high *= 2;
        ASSERT_FALSE(HasFailure());
        long low = high / 2;  // cancelled at low; runs to its end at high
        while (high - low > 1) {
            const long middle = (low + high) / 2;
            (run_cancelled_at(middle) ? high : low) = middle;
        }
        const long queries = low;  // the last query that still cancels
        RecordProperty(to_port ? "queries_to_port" : "queries_to_file", std::to_string(queries));
        std::vector<long> points{1, 2, 3, queries / 4, queries / 2};
        for (long n = std::max(4L, queries - 500); n <= queries; n += 5) points.push_back(n);
        points.push_back(queries);
        for (const long n : points) {
            EXPECT_FALSE(run_cancelled_at(n)) << "query " << n << " of " << queries << " did not cancel";
            if (HasFailure()) break;
        }
    }
}

// ---------------------------------------------------------------------------
// Two plots at once from one folder, each with copies to a port: the copies
// side file "varno.cpy" of the folder is held by one job at a time, so each
// port receives its own drawing's copies.
TEST_F(PlotFault, TwoPlotsWithCopiesFromOneFolderEachReplayTheirOwnRecording) {
    const fs::path copies = folder.write("copies.cfg", plot_configuration("P0", "User-Roll_Paper", 1, 3, 200, 150));
    const fs::path left = folder.write(
        "left.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200mm\" height=\"150mm\">"
                    "<rect x=\"10mm\" y=\"10mm\" width=\"80mm\" height=\"130mm\" fill=\"red\"/></svg>");
    const fs::path right = folder.write(
        "right.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200mm\" height=\"150mm\">"
                     "<rect x=\"110mm\" y=\"10mm\" width=\"80mm\" height=\"130mm\" fill=\"blue\"/></svg>");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        const auto start = [&](const fs::path& drawing_file, const fs::path& port) {
            return std::make_unique<SpawnedProgram>(
                installation() / "bin" / "plothost",
                std::vector<std::string>{"plot", "--driver", installed_module(kEnglish11).string(),
                                         drawing_file.string(), "--config", copies.string(), "--port", port.string()},
                SpawnOptions::in_folder(folder.path()));
        };
        const fs::path left_port = folder / "left.pwg", right_port = folder / "right.pwg";
        fs::remove(left_port);
        fs::remove(right_port);
        const auto first = start(left, left_port);
        const auto second = start(right, right_port);
        const ProgramResult first_result = first->wait();
        const ProgramResult second_result = second->wait();
        ASSERT_EQ(first_result.status, 0) << first_result.err;
        ASSERT_EQ(second_result.status, 0) << second_result.err;
        for (const auto& [port, colour, x] :
             {std::tuple{left_port, Rgb{255, 0, 0}, 50.0}, std::tuple{right_port, Rgb{0, 0, 255}, 150.0}}) {
            SCOPED_TRACE(port.filename().string());
            std::string problem;
            const std::vector<RasterPage> pages = read_raster_pages(port, &problem);
            EXPECT_EQ(problem, "");
            ASSERT_EQ(pages.size(), 3u);
            for (const RasterPage& page : pages) {
                EXPECT_TRUE(page == pages[0]);
                EXPECT_EQ(page.at(pixels_of(x, 360), pixels_of(75, 360)), colour);
                EXPECT_EQ(page.at(pixels_of(200 - x, 360), pixels_of(75, 360)), (Rgb{}));
            }
        }
    }
}

}  // namespace
