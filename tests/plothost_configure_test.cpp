// plothost configure end to end: the driver's Custom Properties dialog run
// on a copy of a deliverable, driven by a script without windows (and once
// through Qt's offscreen windows), the configuration file written on OK and
// left alone on Cancel or a failed script, and the written values reaching
// the print engine in the next plot.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "host_report.h"
#include "installation_copies.h"
#include "plot_pages.h"
#include "spawned_program.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The value of `field` ("job.72") in the first trace line of `call`.
std::string traced_field(const std::string& trace, const std::string& call, const std::string& field) {
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(call + " ", 0) != 0) continue;
        std::istringstream words(line);
        for (std::string word; words >> word;)
            if (word.rfind(field + "=", 0) == 0) return word.substr(field.size() + 1);
    }
    return {};
}

class Configure : public ::testing::Test {
protected:
    // plothost COMMAND on the copied module with `args`, in the test's
    // folder; the host libraries' report must show an empty reference pool
    // and no double release.
    ProgramResult plothost(const std::string& command, const std::vector<std::string>& args,
                           std::vector<std::string> environment = {}) {
        std::vector<std::string> arguments{command, "--driver", module.string()};
        arguments.insert(arguments.end(), args.begin(), args.end());
        return run_plothost_reported(arguments, folder.path(), report, std::move(environment));
    }

    // plothost configure --ui headless with the script and the configuration file.
    ProgramResult configure(const std::string& script_text) {
        const fs::path script = folder.write("script.txt", script_text);
        return plothost("configure", {"--ui", "headless", "--script", script.string(), "--config", config.string()});
    }

    const TempFolder folder{"plothost_configure"};
    const fs::path module = copy_deliverable(kEnglish11, folder / "driver");
    const fs::path config = folder / "plotter.cfg";
    const fs::path report = folder / "report.txt";
};

TEST_F(Configure, OkWritesANewFileFromTheDefaultsAndTheNextPlotUsesIt) {
    const ProgramResult result = configure("click 1001\nclick 1028\npress OK\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "BothSideProcess_360: 1 -> 0\nRASTER_ChangeColor: false -> true\ncreated " +
                              config.string() + "\n");
    ASSERT_TRUE(fs::exists(config));

    const ProgramResult described = plothost("describe", {"--config", config.string(), "--json"});
    ASSERT_EQ(described.status, 0) << described.err;
    EXPECT_NE(described.out.find("\"RASTER_ChangeColor\""), std::string::npos);

    // The engine prints bidirectionally (bit 4 of the print direction)
    // with the defaults, and no longer with the written file.
    const fs::path drawing = folder.write("squares.svg",
                                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30mm\" height=\"20mm\">"
                                          "<rect x=\"2mm\" y=\"2mm\" width=\"8mm\" height=\"8mm\" fill=\"red\"/></svg>");
    std::map<bool, long> direction;
    for (const bool configured : {false, true}) {
        SCOPED_TRACE(configured ? "configured" : "defaults");
        const fs::path trace = folder / (configured ? "configured.trace" : "defaults.trace");
        std::vector<std::string> args{drawing.string(), "--output", (folder / "out.pwg").string()};
        if (configured) args.insert(args.end(), {"--config", config.string()});
        const ProgramResult plotted = plothost("plot", args, {"QX_ENGINE_TRACE=" + trace.string()});
        ASSERT_EQ(plotted.status, 0) << plotted.err;
        const std::string value = traced_field(file_contents(trace), "InitJob", "job.72");
        ASSERT_FALSE(value.empty()) << file_contents(trace);
        direction[configured] = std::stol(value);
    }
    EXPECT_EQ(direction[false] & 4, 4);
    EXPECT_EQ(direction[true], direction[false] & ~4L);
}

TEST_F(Configure, OkOnAnExistingFileUpdatesItAndKeepsItsOtherChoices) {
    std::ofstream(config) << plot_configuration("P0", "User-Roll_Paper", 5, 3, 100, 150);
    const ProgramResult result = configure("select 1012 \"2.2\"\npress OK\n");
    ASSERT_EQ(result.status, 0) << result.err;
    // Entry 5 is 720 dpi: its gamma item changes.
    EXPECT_EQ(result.out, "GammaMode_720: 1 -> 2\nupdated " + config.string() + "\n");
    const ProgramResult described = plothost("describe", {"--config", config.string()});
    ASSERT_EQ(described.status, 0) << described.err;
    for (const char* line : {"resolution: 5", "copies: 3", "media_size: User-Roll_Paper", "GammaMode_720 = 2"})
        EXPECT_NE(described.out.find(line), std::string::npos) << line << "\n" << described.out;
}

TEST_F(Configure, CancelAndFailedScriptsLeaveTheFileAsItWas) {
    const struct {
        const char* script;
        int status;
        const char* error;  // a line of stderr
    } cases[] = {
        {"click 1001\npress CANCEL\n", 2, "plothost: cancelled; nothing was changed"},
        {"clik 1001\n", 1, "script line 1: unknown command \"clik\""},
        {"click 1999\npress OK\n", 1,
         "script.txt: script line 1: dialog \"VARNO Custom Properties\" has no control 1999"},
        {"click 1001\n", 1,
         "script.txt: the script ended while dialog \"VARNO Custom Properties\" was open; it ends as Cancel"},
        {"select 1002 \"No Such Paper\"\npress OK\n", 1, "combo box has no entry \"No Such Paper\""},
    };
    const std::string original = plot_configuration("P0", "User-Roll_Paper", 1, 2, 100, 150);
    for (const bool existing : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.script) + (existing ? " on an existing file" : " without a file"));
            fs::remove(config);
            if (existing) std::ofstream(config) << original;
            const ProgramResult result = configure(c.script);
            EXPECT_EQ(result.status, c.status);
            EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
            EXPECT_EQ(result.out, "");
            if (existing) {
                EXPECT_EQ(file_contents(config), original);
            } else {
                EXPECT_FALSE(fs::exists(config));
            }
        }
    }
}

// The dialog exports only settings that an OK has set in the same session:
// a script that goes on after OK opens the dialog again, as a user would.
TEST_F(Configure, ExportFollowsAnOkThatTheScriptGoesOnFrom) {
    const fs::path exported = folder / "export" / "varno305164.px_";
    fs::create_directories(exported.parent_path());
    const std::string export_lines = "click 1034\nanswer \"" + exported.string() + "\"\nclick 1\n";

    const ProgramResult refused = configure("click 1001\n" + export_lines);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("You cannot export until the Custom Properties settings have been set."),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("script.txt: script line 3: no message box, file dialog or colour dialog is waiting"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(exported));

    const ProgramResult result = configure("click 1001\nclick 1\n" + export_lines);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "RASTER_ChangeColor: false -> true\ncreated " + config.string() + "\n");
    EXPECT_NE(file_contents(exported).find("<varno>"), std::string::npos);
}

TEST_F(Configure, HelpNamesTheScriptCommandsScreenshotAmongThem) {
    const ProgramResult result = plothost("configure", {"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("screenshot \"PATH\""), std::string::npos) << result.out;
}

TEST_F(Configure, TheHelpButtonNamesTheHelpFileAndTopic) {
    const ProgramResult result = configure("click 1003\npress CANCEL\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("plothost: help requested: drv_varno_qm305164_en.chm, topic html/menu02"),
              std::string::npos)
        << result.err;
}

TEST_F(Configure, WrongUsageIsRefusedBeforeTheDriverLoads) {
    const fs::path script = folder.write("script.txt", "press OK\n");
    const struct {
        std::vector<std::string> args;
        int status;
        const char* error;
    } cases[] = {
        {{"--ui", "headless"}, 2, "plothost: without windows the dialogs need --script FILE"},
        {{"--ui", "terminal", "--script", script.string()}, 2, "plothost: --ui takes window or headless"},
        {{"--ui", "headless", "--script", (folder / "missing.txt").string()}, 1, "missing.txt: no such file"},
        {{"--ui", "headless", "--script", folder.path().string()}, 1, ": is not a regular file"},
        {{"--config", "-", "--ui", "headless", "--script", script.string()}, 2, "standard input is not read"},
        {{"--ui", "window", "--script", script.string()}, 2, "plothost: --ui window needs a display"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::vector<std::string> arguments{"configure"};
        arguments.insert(arguments.end(), c.args.begin(), c.args.end());
        // No display and no Qt platform: windows cannot be shown.
        SpawnOptions no_display;
        no_display.environment = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};
        const ProgramResult result = run_program(installation() / "bin" / "plothost", arguments, no_display);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(Configure, TheScriptIsPlayedThroughOffscreenWindows) {
    const fs::path screenshot = folder / "custom_properties.png";
    const fs::path script =
        folder.write("script.txt", "screenshot \"" + screenshot.string() + "\"\nclick 1001\npress OK\n");
    // In a sanitizer build: the blocks that Qt's system libraries keep until
    // the process ends (fontconfig's font cache) are no leak of plothost's.
    const fs::path suppressions = folder.write("leaks.supp", "leak:libfontconfig.so\nleak:libdbus-1.so\n");
    const ProgramResult result =
        plothost("configure", {"--ui", "window", "--script", script.string(), "--config", config.string()},
                 {"QT_QPA_PLATFORM=offscreen", "LSAN_OPTIONS=suppressions=" + suppressions.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "RASTER_ChangeColor: false -> true\ncreated " + config.string() + "\n");
    // A PNG file: its signature.
    EXPECT_EQ(file_contents(screenshot).substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
}

}  // namespace
