// Host allocation failures across whole plothost commands: the command runs
// once to count the host allocations it makes, then again with the Nth of
// them failing (the host libraries' VEXEL_TEST_FAIL_ALLOCATION hook) for
// every N from 1 to that count, so that every object the command creates
// fails once (the commands here make a few hundred). Each run either does
// exactly what the undisturbed run did, or ends with a host exception block
// and a non-zero status; it never crashes, leaves nothing in the reference
// pool and no host block behind, and never leaves an output file under the
// user's name.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string_view>

#include "host_report.h"
#include "installation_copies.h"
#include "plot_pages.h"
#include "spawned_program.h"
#include "temp_folder.h"
#include "test_images.h"

namespace fs = std::filesystem;

namespace {

using test_images::Rgba;

// A 30 x 20 mm drawing with a small photo, a clipped group holding an image
// and an area, and a line.
std::string image_and_clip_svg() {
    const auto photo = test_images::png(6, 4, [](std::uint32_t x, std::uint32_t y) {
        return Rgba{static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(60 * y), 200};
    });
    const std::string uri = test_images::data_uri(photo);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30mm\" height=\"20mm\" viewBox=\"0 0 30 20\">\n"
           "<image x=\"1\" y=\"1\" width=\"12\" height=\"8\" href=\"" + uri + "\"/>\n"
           "<clipPath id=\"c\"><circle cx=\"20\" cy=\"12\" r=\"6\"/></clipPath>\n"
           "<g clip-path=\"url(#c)\"><rect x=\"12\" y=\"4\" width=\"16\" height=\"16\" fill=\"red\"/>\n"
           "<image x=\"16\" y=\"8\" width=\"10\" height=\"10\" href=\"" + uri + "\"/></g>\n"
           "<line x1=\"1\" y1=\"18\" x2=\"29\" y2=\"18\" stroke=\"blue\" stroke-width=\"0.5\"/>\n"
           "</svg>\n";
}

// The lines of a program's error output.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Whether a failed run said why: a host exception block ("plothost: error
// 100: ..." followed by its context lines and its detail), or, for what
// plothost makes itself, its own last word on it ("plothost: out of
// memory", "plothost: the plotter's capabilities could not be loaded").
bool explained(const std::string& err) {
    const std::vector<std::string> lines = lines_of(err);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view head = "plothost: error 10";
        const std::size_t at = lines[i].find(head);
        if (at == std::string::npos) continue;
        const std::string_view rest = std::string_view(lines[i]).substr(at + head.size());  // "0: text"
        if (rest.size() < 4 || rest[0] < '0' || rest[0] > '4' || rest.substr(1, 2) != ": ") continue;
        std::size_t next = i + 1;
        while (next < lines.size() && lines[next].starts_with("  context:  ")) ++next;
        if (next < lines.size() && lines[next].starts_with("  detail:   ")) return true;
    }
    return !err.empty() && err.back() == '\n' && lines.back().size() > 10 && lines.back().starts_with("plothost: ");
}

struct SweepCase {
    std::string name;
    std::string command;  // "plot", "describe" or "configure" (OK after a change, headless)
    bool own_drawing;     // plot: the drawing above, else the bundled sample
    int resolution;       // plot: the model description's entry
};

void PrintTo(const SweepCase& c, std::ostream* out) { *out << c.name; }

class AllocationSweep : public ::testing::TestWithParam<SweepCase> {
protected:
    AllocationSweep() : m_work(m_folder / "work") { fs::create_directory(m_work); }

    // Runs the case's command with extra environment; the output is
    // work/plot.pwg (plot) or the configuration file work/plotter.cfg that
    // configure creates, the report work/../report.txt.
    ProgramResult run(const std::vector<std::string>& environment) {
        const SweepCase& c = GetParam();
        std::vector<std::string> args{c.command, "--driver", m_module.string()};
        if (c.command == "plot") {
            if (c.own_drawing) args.push_back(m_drawing.string());
            args.insert(args.end(), {"--config", m_config.string(), "--output", output().string()});
        } else if (c.command == "configure") {
            args.insert(args.end(), {"--ui", "headless", "--script", m_script.string(), "--config", output().string()});
        }
        SpawnOptions options = SpawnOptions::in_folder(m_work);
        options.environment = environment;
        options.environment.push_back("VEXEL_TEST_REPORT=" + report().string());
        return run_program(installation() / "bin" / "plothost", args, options);
    }

    fs::path output() const { return m_work / (GetParam().command == "configure" ? "plotter.cfg" : "plot.pwg"); }
    // What a run gives: the output file, or what describe printed.
    std::string given(const ProgramResult& result) const {
        return GetParam().command == "describe" ? result.out : file_contents(output());
    }
    fs::path report() const { return m_folder / "report.txt"; }

    const TempFolder m_folder{"fault_sweep"};
    const fs::path m_work;
    const fs::path m_drawing = m_folder.write("drawing.svg", image_and_clip_svg());
    // configure writes the definitions file beside the module: a copy of its own.
    const fs::path m_module = GetParam().command == "configure" ? copy_deliverable(kEnglish11, m_folder / "driver")
                                                                : installed_module(kEnglish11);
    const fs::path m_script = m_folder.write("script.txt", "click 1028\npress OK\n");
    const fs::path m_config = m_folder.write(
        "plotter.cfg", plot_configuration("P0", "User-Roll_Paper", GetParam().resolution, 1, 30, 20));
};

TEST_P(AllocationSweep, EveryFailedAllocationEndsInAHostErrorOrChangesNothing) {
    const ProgramResult clean = run({});
    ASSERT_EQ(clean.status, 0) << clean.err;
    const std::map<std::string, long> counts = read_report(report());
    ASSERT_TRUE(counts.count("allocations")) << file_contents(report());
    EXPECT_EQ(counts.at("pool_objects"), 0);
    EXPECT_EQ(counts.at("foreign_releases"), 0);
    EXPECT_EQ(counts.at("live_allocations"), 0);
    const std::string clean_output = given(clean);
    ASSERT_FALSE(clean_output.empty());
    fs::remove(output());
    const std::vector<std::string> clean_names = names_in(m_work);
    RecordProperty("host_allocations", std::to_string(counts.at("allocations")));

    int failed_runs = 0, faulty_points = 0;
    for (long n = 1; n <= counts.at("allocations"); ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " failing");
        fs::remove(report());
        const ProgramResult result = run({"VEXEL_TEST_FAIL_ALLOCATION=" + std::to_string(n)});
        ASSERT_TRUE(result.status == 0 || result.status == 1) << result.status << "\n" << result.err;
        const std::map<std::string, long> after = read_report(report());
        ASSERT_TRUE(after.count("pool_objects")) << result.err;
        EXPECT_EQ(after.at("pool_objects"), 0) << result.err;
        EXPECT_EQ(after.at("foreign_releases"), 0) << result.err;
        EXPECT_EQ(after.at("live_allocations"), 0) << result.err;
        if (result.status == 0) {
            EXPECT_TRUE(given(result) == clean_output) << "succeeded with other output\n" << result.err;
        } else {
            ++failed_runs;
            EXPECT_TRUE(explained(result.err)) << result.err;
            EXPECT_FALSE(fs::exists(output()));
        }
        fs::remove(output());
        EXPECT_EQ(names_in(m_work), clean_names);
        // After a failure, a few more allocation points tell enough.
        if (HasFailure() && ++faulty_points == 5) break;
    }
    // Some allocation of every command is one it cannot do without.
    EXPECT_GT(failed_runs, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, AllocationSweep,
                         ::testing::Values(SweepCase{"PlotSampleIndexed", "plot", false, 0},
                                           SweepCase{"PlotImageAndClipRgb", "plot", true, 1},
                                           SweepCase{"PlotImageAndClipIndexed", "plot", true, 0},
                                           SweepCase{"Describe", "describe", false, 0},
                                           SweepCase{"ConfigureHeadless", "configure", false, 0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
