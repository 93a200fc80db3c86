// plothost plot under bad input: damaged and absurd drawings, a huge one,
// outputs and ports that cannot be written, an installation without the
// print engine. Each ends in a clear error (exit status 1) or a correct
// plot, never a crash, and the user's files stay as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "installation_copies.h"
#include "plot_pages.h"
#include "spawned_program.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The Spanish deliverable, used only by the engine cases at the end: its name feeds user_roll_size
// and the test name, and its host field names the program run from the copied installation's bin
// folder.
const Deliverable kSpanish11{"varno_QM305164_sp13_32_11", "plothost", "sp"};

// Puts "plot --driver <module of the deliverable>" ahead of the caller's arguments, so callers
// pass only the drawing and its options; called directly where a module other than the English one
// is needed.
std::vector<std::string> plot_arguments(const Deliverable& deliverable, const std::vector<std::string>& args) {
    std::vector<std::string> arguments{"plot", "--driver", installed_module(deliverable).string()};
    arguments.insert(arguments.end(), args.begin(), args.end());
    return arguments;
}

// Runs the installed plothost with the English 11 module; the default SpawnOptions are used unless
// the caller passes its own, as the tests that need a working folder do.
ProgramResult plot(const std::vector<std::string>& args, const SpawnOptions& options = {}) {
    return run_program(installation() / "bin" / "plothost", plot_arguments(kEnglish11, args), options);
}

// Colours as read back from a raster page.
constexpr Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlack{0, 0, 0};

// A 360 dpi RGB configuration on a small user-defined page.
std::string small_page_config() { return plot_configuration("P0", "User-Roll_Paper", 1, 1, 40, 30); }

// Written into an output before a plot that must fail; comparing the file afterwards shows that
// the failed plot left it as it was.
const std::string kEarlierPlot = "an earlier plot of the user's";

TEST(PlotBadInput, AMalformedDrawingIsAnErrorNamingFileAndLineAndWritesNothing) {
    const TempFolder folder("plothost_plot");
    const fs::path config = folder.write("plotter.cfg", small_page_config());
    const fs::path drawing = folder.write("broken.svg",
                                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20mm\" height=\"20mm\">\n"
                                          "  <rect x=\"1\" y=\"1\" width=\"5\" height=\"5\" fill=\"red\"/>\n"
                                          "  <line x1=\"0\" y1=\"0\" x2=\"5\" y2=\"5\"\n"
                                          "  <circle r=\"3\"/>\n"
                                          "</svg>\n");
    // An existing output with the user's content, used as the overwrite target.
    const fs::path kept = folder.write("kept.pwg", kEarlierPlot);
    // To a new file, over an existing one, and with the default output name.
    for (const fs::path& output : {folder / "new.pwg", kept, fs::path()}) {
        SCOPED_TRACE(output.string());
        std::vector<std::string> args{drawing.string(), "--config", config.string()};
        if (!output.empty()) args.insert(args.end(), {"--output", output.string()});
        const ProgramResult result = plot(args, SpawnOptions::in_folder(folder.path()));
        // The checks run after every form, so a stray file or changed content from any earlier
        // iteration also fails the later ones.
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_NE(result.err.find(drawing.string() + ":4:"), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(folder / "new.pwg"));
        EXPECT_FALSE(fs::exists(folder / "broken.pwg"));
        EXPECT_EQ(file_contents(kept), kEarlierPlot);
    }
}

// Each drawing holds a sane red square at 2..6 mm beside something absurd:
// either the plot is refused naming the file and line of the absurd element,
// or it is plotted and the square is there.
struct AbsurdCase {
    // Printed by PrintTo and used as the test name, so it must be a valid gtest name.
    const char* name;
    const char* svg_open;  // the <svg> element
    const char* element;   // on line 3
};

// Lets gtest print a failing case by name rather than as raw bytes.
void PrintTo(const AbsurdCase& c, std::ostream* out) { *out << c.name; }

constexpr const char* kSaneSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20mm\" height=\"20mm\" "
                                 "viewBox=\"0 0 20 20\">";

const AbsurdCase kAbsurdCases[] = {
    {"HugeWidth", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1e30mm\" height=\"20mm\">", "<g/>"},
    {"NaNHeight", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20mm\" height=\"NaN\">", "<g/>"},
    {"NaNViewBox", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20mm\" height=\"20mm\" viewBox=\"0 0 NaN 20\">",
     "<g/>"},
    {"ZeroViewBox", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20mm\" height=\"20mm\" viewBox=\"0 0 0 0\">",
     "<g/>"},
    {"HugeLineEnd", kSaneSvg, "<line x1=\"0\" y1=\"9\" x2=\"1e30\" y2=\"9\" stroke=\"black\"/>"},
    {"NaNRectangle", kSaneSvg, "<rect x=\"NaN\" y=\"9\" width=\"3\" height=\"3\" fill=\"blue\"/>"},
    {"InfiniteEllipse", kSaneSvg, "<ellipse cx=\"9\" cy=\"9\" rx=\"inf\" ry=\"3\" fill=\"blue\"/>"},
    {"HugeCircle", kSaneSvg, "<circle cx=\"9\" cy=\"9\" r=\"1e30\" fill=\"blue\"/>"},
    {"HugeAndNaNPath", kSaneSvg, "<path d=\"M 0 9 L 1e30 1e30 L NaN 3 Z\" fill=\"blue\"/>"},
    {"HugePolygon", kSaneSvg, "<polygon points=\"0,9 1e30,9 0,1e30\" fill=\"blue\"/>"},
    {"HugeScale", kSaneSvg, "<rect x=\"9\" y=\"9\" width=\"1\" height=\"1\" transform=\"scale(1e30)\" fill=\"blue\"/>"},
    {"NaNRotation", kSaneSvg, "<rect x=\"9\" y=\"9\" width=\"1\" height=\"1\" transform=\"rotate(NaN)\" fill=\"blue\"/>"},
    {"HugeStrokeWidth", kSaneSvg, "<line x1=\"0\" y1=\"9\" x2=\"9\" y2=\"9\" stroke=\"black\" stroke-width=\"1e30\"/>"},
    {"HugeArcRadius", kSaneSvg, "<path d=\"M 9 9 A 1e30 1e30 0 0 1 12 12\" stroke=\"black\" fill=\"none\"/>"},
};

class PlotAbsurdDrawing : public ::testing::TestWithParam<AbsurdCase> {};

TEST_P(PlotAbsurdDrawing, IsAClearErrorOrACorrectPlot) {
    const AbsurdCase& c = GetParam();
    const TempFolder folder("plothost_plot");
    const fs::path config = folder.write("plotter.cfg", small_page_config());
    const fs::path drawing =
        folder.write("absurd.svg", std::string(c.svg_open) + "\n<rect x=\"2\" y=\"2\" width=\"4\" height=\"4\" " +
                                       "fill=\"red\"/>\n" + c.element + "\n</svg>\n");
    // Pre-filled, so a refusal can be shown to leave the output untouched.
    const fs::path output = folder.write("absurd.pwg", kEarlierPlot);
    const ProgramResult result = plot({drawing.string(), "--config", config.string(), "--output", output.string()});
    // Any other status, such as a crash reported through a signal, ends the case here instead of
    // being checked as a plot.
    ASSERT_TRUE(result.status == 0 || result.status == 1) << "status " << result.status << "\n" << result.err;
    if (result.status == 1) {
        EXPECT_NE(result.err.find(drawing.string() + ":"), std::string::npos) << result.err;
        EXPECT_EQ(file_contents(output), kEarlierPlot);
        return;
    }
    // An accepted plot must give exactly one readable page.
    const std::vector<RasterPage> pages = read_raster_pages(output);
    ASSERT_EQ(pages.size(), 1u) << result.err;
    const double dpi = 360;
    // At 4 mm, the centre of the square, so the absurd element must not have painted over the
    // square.
    EXPECT_EQ(pages[0].at(pixels_of(4, dpi), pixels_of(4, dpi)), kRed) << result.err;
    // A sample well outside the 20 mm drawing must still be paper, so an accepted absurd element
    // may not flood the page.
    EXPECT_EQ(pages[0].at(pixels_of(35, dpi), pixels_of(25, dpi)), kWhite) << result.err;
}

// The name generator makes the test names the case names, for example
// Cases/PlotAbsurdDrawing.HugeCircle/0.
INSTANTIATE_TEST_SUITE_P(Cases, PlotAbsurdDrawing, ::testing::ValuesIn(kAbsurdCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlotBadInput, FarButFiniteCoordinatesArePlottedClippedByThePage) {
    // A line from 900 m left of the page to 900 m right of it, and a circle
    // of 500 m radius whose lowest point lies 9 mm below the page's top.
    const TempFolder folder("plothost_plot");
    const fs::path config = folder.write("plotter.cfg", small_page_config());
    // The 2-unit stroke covers 14 to 16 mm. With a radius near 500 m, the circle's lower edge
    // rises by under a thousandth of a millimetre across the page, so every column shares the same
    // rows of red, paper, black and paper.
    const fs::path drawing = folder.write(
        "far.svg", std::string(kSaneSvg) +
                       "<line x1=\"-900000\" y1=\"15\" x2=\"900000\" y2=\"15\" stroke=\"black\" stroke-width=\"2\"/>"
                       "<circle cx=\"10\" cy=\"-499991\" r=\"499999\" fill=\"red\"/></svg>");
    const fs::path output = folder / "far.pwg";
    const ProgramResult result = plot({drawing.string(), "--config", config.string(), "--output", output.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<RasterPage> pages = read_raster_pages(output);
    ASSERT_EQ(pages.size(), 1u);
    const RasterPage& page = pages[0];
    const double dpi = 360;
    // Every column is checked, so a lost span at either end shows up; ASSERT stops at the first
    // bad column instead of reporting thousands of them.
    for (unsigned x = 0; x < page.width; ++x) {
        ASSERT_EQ(page.at(x, pixels_of(4, dpi)), kRed) << "column " << x;
        ASSERT_EQ(page.at(x, pixels_of(11.5, dpi)), kWhite) << "column " << x;
        ASSERT_EQ(page.at(x, pixels_of(15, dpi)), kBlack) << "column " << x;
        ASSERT_EQ(page.at(x, pixels_of(18.5, dpi)), kWhite) << "column " << x;
    }
}

TEST(PlotBadInput, ADrawingOfAMillionElementsIsPlotted) {
#if defined(__SANITIZE_ADDRESS__)
    // Skipped only when the compiler defines __SANITIZE_ADDRESS__.
    GTEST_SKIP() << "takes minutes under the sanitizers";
#endif
    // A 100 x 100 mm red square tiled by 1000 x 1000 squares of 0.1 mm:
    // gaps or overlaps between the tiles would show as white pixels or a
    // wrong outline.
    const TempFolder folder("plothost_plot");
    // A 110 mm page for a 110 mm drawing whose viewBox makes one unit one millimetre, leaving a 10
    // mm margin of paper beyond the 100 mm square.
    const fs::path config = folder.write("plotter.cfg", plot_configuration("P0", "User-Roll_Paper", 1, 1, 110, 110));
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"110mm\" height=\"110mm\" "
                      "viewBox=\"0 0 110 110\">\n";
    // Each tile line is 49 to 51 characters, so a million of them fit this reservation without
    // reallocating.
    svg.reserve(64'000'000);
    char element[96];
    for (int row = 0; row < 1000; ++row)
        for (int column = 0; column < 1000; ++column) {
            // Writing the tenths from integer division keeps the text exact: column 237 gives
            // x="23.7". Tile k therefore starts exactly where tile k−1 ends, with no
            // floating-point formatting drift.
            std::snprintf(element, sizeof element, "<rect x=\"%d.%d\" y=\"%d.%d\" width=\"0.1\" height=\"0.1\"/>\n",
                          column / 10, column % 10, row / 10, row % 10);
            svg += element;
        }
    // Inserted after the root's first line so that every tile inherits the red fill, keeping each
    // tile element short.
    svg.insert(svg.find('\n') + 1, "<g fill=\"red\">\n");
    svg += "</g>\n</svg>\n";
    const fs::path drawing = folder.write("million.svg", svg);
    const fs::path output = folder / "million.pwg";
    const ProgramResult result = plot({drawing.string(), "--config", config.string(), "--output", output.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<RasterPage> pages = read_raster_pages(output);
    ASSERT_EQ(pages.size(), 1u);
    const RasterPage& page = pages[0];
    // About 1417.3 pixels at 360 dpi.
    const double edge = 100.0 / 25.4 * 360;  // in pixels
    long wrong = 0;
    std::string first;
    for (unsigned y = 0; y < page.height; ++y)
        for (unsigned x = 0; x < page.width; ++x) {
            // The square spans 0 to edge on both axes, so the larger pixel-centre coordinate minus
            // edge is the signed distance to its outline. For example, x = 1416, y = 3 gives about
            // −0.8 and is skipped; x = 1420 gives about +3.2 and must be white.
            const double far = std::max(x + 0.5, y + 0.5) - edge;
            if (std::abs(far) <= 1) continue;
            const Rgb expected = far < 0 ? kRed : kWhite;
            // The pre-increment makes only the first wrong pixel fill in its description; the rest
            // are just counted.
            if (page.at(x, y) != expected && ++wrong == 1)
                first = std::to_string(x) + "," + std::to_string(y) + " is " + to_string(page.at(x, y));
        }
    EXPECT_EQ(wrong, 0) << "first: " << first;
}

TEST(PlotBadInput, AnOutputFolderTheUserCannotWriteIsAnErrorAndChangesNothing) {
    const TempFolder folder("plothost_plot");
    const fs::path config = folder.write("plotter.cfg", small_page_config());
    const fs::path drawing =
        folder.write("square.svg", std::string(kSaneSvg) + "<rect x=\"2\" y=\"2\" width=\"4\" height=\"4\"/></svg>");
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    const fs::path kept = locked / "kept.pwg";
    std::ofstream(kept) << kEarlierPlot;
    // Readable by the ordinary user the program runs as when the test is root.
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    // Read-only for the ordinary user, so overwriting it must fail.
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    // No one has write permission on locked, so neither a new file nor the default output can be
    // created in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Root ignores permission bits, so the program must run as an ordinary user for the lock to
    // take effect.
    SpawnOptions options = SpawnOptions::as_ordinary_user();
    options.folder = locked;  // the default output name goes here too
    for (const std::string& output : {(locked / "new.pwg").string(), kept.string(), std::string()}) {
        SCOPED_TRACE(output);
        std::vector<std::string> args{drawing.string(), "--config", config.string()};
        if (!output.empty()) args.insert(args.end(), {"--output", output});
        const ProgramResult result = plot(args, options);
        EXPECT_EQ(result.status, 1) << result.err;
        // A clear error names the file that could not be written.
        EXPECT_NE(result.err.find(output.empty() ? (locked / "square.pwg").string() : output), std::string::npos)
            << result.err;
        // Only the original file may remain, so no partial or temporary output may be left behind.
        EXPECT_EQ(names_in(locked), std::vector<std::string>{"kept.pwg"});
        EXPECT_EQ(file_contents(kept), kEarlierPlot);
    }
    // Gives the owner write permission on locked again so its contents can be removed when the
    // temp folder is cleaned up; EXPECT failures don't return early, so this line is always
    // reached.
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::add);
}

TEST(PlotBadInput, APortThatCannotBeOpenedIsError104OfThePlotterOutput) {
    const TempFolder folder("plothost_plot");
    const fs::path config = folder.write("plotter.cfg", small_page_config());
    const fs::path drawing =
        folder.write("square.svg", std::string(kSaneSvg) + "<rect x=\"2\" y=\"2\" width=\"4\" height=\"4\"/></svg>");
    // One port lies in a folder that does not exist and the other is a directory; neither can be
    // opened for writing.
    for (const fs::path& port : {folder / "missing" / "port.pwg", folder.path()}) {
        SCOPED_TRACE(port.string());
        const ProgramResult result =
            plot({drawing.string(), "--config", config.string(), "--port", port.string()},
                 SpawnOptions::in_folder(folder.path()));
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_NE(result.err.find("error 104"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("detail:   m_plotter_io"), std::string::npos) << result.err;
        // The program must not create the port's missing folder.
        EXPECT_FALSE(fs::exists(folder / "missing"));
        EXPECT_FALSE(fs::exists(folder / "square.pwg"));
    }
}

TEST(PlotBadInput, AConfigurationTheModuleDoesNotOfferIsAnErrorNamingTheFile) {
    // Size names are the model description's own, in its language: the
    // Italian module offers no "User-Roll_Paper".
    const TempFolder folder("plothost_plot");
    const fs::path config = folder.write("plotter.cfg", small_page_config());
    const fs::path drawing =
        folder.write("square.svg", std::string(kSaneSvg) + "<rect x=\"2\" y=\"2\" width=\"4\" height=\"4\"/></svg>");
    const fs::path output = folder.write("square.pwg", kEarlierPlot);
    // Built with plot_arguments so that the Italian module is used instead of the English one.
    const ProgramResult result =
        run_program(installation() / "bin" / "plothost",
                    plot_arguments(kItalian11, {drawing.string(), "--config", config.string(), "--output",
                                                output.string()}));
    EXPECT_EQ(result.status, 1) << result.err;
    // The error names the configuration file and the size it asked for.
    EXPECT_NE(result.err.find(config.string() + ": media size \"User-Roll_Paper\""), std::string::npos) << result.err;
    EXPECT_EQ(file_contents(output), kEarlierPlot);
}

struct EngineCase {
    Deliverable deliverable;
    std::string message;
};

// Prints the deliverable's name for a failing case.
void PrintTo(const EngineCase& c, std::ostream* out) { *out << c.deliverable.name; }

class PlotWithoutEngine : public ::testing::TestWithParam<EngineCase> {};

TEST_P(PlotWithoutEngine, SaysTheEngineIsNotInstalledAndEndsWithError102) {
    const EngineCase& c = GetParam();
    const TempFolder folder("plothost_plot");
    const fs::path root = folder / "installation";
    link_installation(root);
    // Checked first so that the removal below really takes the engine away and the test cannot
    // pass without it.
    ASSERT_TRUE(fs::exists(root / "bin" / "drv"));
    fs::remove_all(root / "bin" / "drv");
    const fs::path module = copy_deliverable(c.deliverable, root / "drivers");
    const fs::path config =
        folder.write("plotter.cfg", plot_configuration("P0", user_roll_size(c.deliverable.name), 1, 1, 40, 30));
    const fs::path drawing =
        folder.write("square.svg", std::string(kSaneSvg) + "<rect x=\"2\" y=\"2\" width=\"4\" height=\"4\"/></svg>");
    const fs::path output = folder.write("square.pwg", kEarlierPlot);
    // Runs the deliverable's own host from the copied installation, the one without the engine.
    const ProgramResult result =
        run_program(root / "bin" / c.deliverable.host,
                    {"plot", drawing.string(), "--driver", module.string(), "--config", config.string(), "--output",
                     output.string()},
                    SpawnOptions::in_folder(folder.path()));
    EXPECT_EQ(result.status, 1) << result.err;
    // The message is expected in the deliverable's language.
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("error 102"), std::string::npos) << result.err;
    EXPECT_EQ(file_contents(output), kEarlierPlot);
}

// The English 10 deliverable gives the same message as English 11.
INSTANTIATE_TEST_SUITE_P(Languages, PlotWithoutEngine,
                         ::testing::Values(EngineCase{kEnglish11, "QX_PENG56.DLL has not been installed."},
                                           EngineCase{kItalian11, "QX_PENG56.DLL non installato."},
                                           EngineCase{kSpanish11, "No se ha instalado QX_PENG56.DLL."},
                                           EngineCase{kEnglish10, "QX_PENG56.DLL has not been installed."}),
                         [](const auto& info) { return info.param.deliverable.name; });

}  // namespace
