// plothost plot's settings on the command line, over the configuration's:
// media sizes and sources by name or description in each language,
// resolutions, colour modes and copies on every deliverable and on both
// printer widths; values a model does not offer refused with those it
// offers; the line per page on stdout; --fit turning a drawing to the paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>

#include "installation_copies.h"
#include "plot_pages.h"
#include "spawned_program.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

const Deliverable kSpanish11{"varno_QM305164_sp13_32_11", "plothost", "sp"};

ProgramResult plot(const Deliverable& deliverable, const std::vector<std::string>& args, const fs::path& folder) {
    std::vector<std::string> arguments{"plot", "--driver", installed_module(deliverable).string()};
    arguments.insert(arguments.end(), args.begin(), args.end());
    return run_program(installation() / "bin" / deliverable.host, arguments, SpawnOptions::in_folder(folder));
}

// A 60 x 40 mm drawing with a red square from (2, 2) to (12, 12) mm.
constexpr const char* kSquareSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='60mm' height='40mm' "
                                   "viewBox='0 0 60 40'><rect x='2' y='2' width='10' height='10' fill='red'/></svg>";

constexpr Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlack{0, 0, 0};
constexpr Rgb kRedGrey{76, 76, 76};  // g = (30 R + 59 G + 11 B) / 100

// The narrow printer: its width is a custom item of the configuration.
std::string narrow_printer_configuration() {
    std::string text = plot_configuration("P0", "User-Roll_Paper", 1, 1, 60, 40);
    text.insert(text.rfind("end"), "  node custom\n    integer Device_ID = 0\n  end\n");
    return text;
}

struct SettingsCase {
    std::string name;
    Deliverable deliverable;
    std::string configuration;  // empty: the model description's own (A4 roll paper, 360 dpi RGB)
    std::vector<std::string> settings;
    double dpi;
    double width_mm, height_mm;  // the printable area
    Rgb square;  // the red square in the colour mode
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

const std::string kSmallPage = plot_configuration("P0", "User-Roll_Paper", 1, 1, 60, 40);

const std::vector<SettingsCase> kSettingsCases{
    {"Resolution720", kEnglish11, kSmallPage, {"--resolution", "720"}, 720, 60, 40, kRed},
    {"Grey", kEnglish11, kSmallPage, {"--color", "grey"}, 360, 60, 40, kRedGrey},
    {"Indexed", kEnglish11, kSmallPage, {"--color", "indexed"}, 360, 60, 40, kRed},
    {"Mono720", kEnglish11, kSmallPage, {"--resolution", "720", "--color", "mono"}, 720, 60, 40, kBlack},
    {"RgbOverAGreyConfiguration", kEnglish11, plot_configuration("P0", "User-Roll_Paper", 6, 1, 60, 40),
     {"--color", "rgb", "--resolution", "360"}, 360, 60, 40, kRed},
    {"MediaByNameTakesItsSource", kEnglish11, "", {"--media", "A4_Manual_Feed"}, 360, 204.05, 280.04, kRed},
    {"MediaByDescriptionInAnyCase", kEnglish11, "", {"--media", "a3 ROLL paper landscape"}, 360, 414.09, 291.04, kRed},
    {"SourceAndMediaByDescription", kEnglish11, "", {"--source", "Manual Feed", "--media", "A3 Manual Feed"}, 360,
     291.04, 403.08, kRed},
    {"NarrowPrinter", kEnglish11, narrow_printer_configuration(), {"--color", "grey", "--resolution", "720"}, 720, 60,
     40, kRedGrey},
    {"NarrowPrinterMedia", kEnglish11, narrow_printer_configuration(), {"--media", "A4_Roll_Paper_Landscape"}, 360,
     291.04, 204.05, kRed},
    {"Italian", kItalian11, "", {"--language", "it", "--media", "A4 Rotolo larghezza", "--color", "grey"}, 360, 291.04,
     204.05, kRedGrey},
    {"Spanish", kSpanish11, "", {"--language", "sp", "--source", "Alimentación manual", "--media", "A4_Alim._Manual",
                                 "--color", "mono"}, 360, 204.05, 280.04, kBlack},
    {"Interface10", kEnglish10, "", {"--media", "A4_Roll_Paper_Landscape", "--color", "indexed"}, 360, 291.04,
     204.05, kRed},
};

class PlotSettings : public ::testing::TestWithParam<SettingsCase> {};

// Each case writes the 60 x 40 mm drawing, adds --config only when the case has a configuration,
// and puts the case's settings after it, so a setting such as --color rgb in
// RgbOverAGreyConfiguration has to win over the configuration's entry.
TEST_P(PlotSettings, ChangeTheConfigurationForThePlot) {
    const SettingsCase& c = GetParam();
    const TempFolder folder("plothost_settings");
    const fs::path drawing = folder.write("square.svg", kSquareSvg);
    const fs::path output = folder / "square.pwg";
    std::vector<std::string> args{drawing.string(), "--output", output.string()};
    if (!c.configuration.empty())
        args.insert(args.end(), {"--config", folder.write("plotter.cfg", c.configuration).string()});
    args.insert(args.end(), c.settings.begin(), c.settings.end());
    const ProgramResult result = plot(c.deliverable, args, folder.path());
    ASSERT_EQ(result.status, 0) << result.err;

    // 64 bytes easily hold the size text, for example "204.05 x 280.04 mm".
    char size[64];
    std::snprintf(size, sizeof size, "%.2f x %.2f mm", c.width_mm, c.height_mm);
    // The whole stdout must be this one line. For 60 x 40 mm at 360 dpi it reads "60.00 x 40.00
    // mm, 850 x 567 pixels at 360 dpi", the same text the copies test spells out.
    EXPECT_EQ(result.out, drawing.string() + ": page 1, " + size + ", " +
                              std::to_string(pixels_of(c.width_mm, c.dpi)) + " x " +
                              std::to_string(pixels_of(c.height_mm, c.dpi)) + " pixels at " +
                              std::to_string(static_cast<int>(c.dpi)) + " dpi, written to " + output.string() + "\n");
    std::string problem;
    // An empty `problem` means the output parsed as raster pages; its single page is then checked
    // against the case.
    const std::vector<RasterPage> pages = read_raster_pages(output, &problem);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(pages.size(), 1u);
    const RasterPage& page = pages[0];
    EXPECT_EQ(page.dpi_x, c.dpi);
    // The width must match the printable width exactly. The height is only bounded, because of the
    // feed margin.
    EXPECT_EQ(page.width, pixels_of(c.width_mm, c.dpi));
    // A user-defined roll size's page adds the roll's feed margin.
    EXPECT_GE(page.height, pixels_of(c.height_mm, c.dpi));
    // The upper bound allows up to 2 mm of feed margin. For example, a 40 mm roll page at 360 dpi
    // may run from pixels_of(40, 360) to pixels_of(42, 360) rows.
    EXPECT_LE(page.height, pixels_of(c.height_mm + 2, c.dpi));
    // (7, 7) mm is the middle of the square, which spans 2 to 12 mm. (20, 7) mm lies to its right
    // on blank paper, so it must stay white.
    EXPECT_EQ(page.at(pixels_of(7, c.dpi), pixels_of(7, c.dpi)), c.square);
    EXPECT_EQ(page.at(pixels_of(20, c.dpi), pixels_of(7, c.dpi)), kWhite);
}

// The lambda names each instance after its case, so each name must be unique and usable as a test
// name.
INSTANTIATE_TEST_SUITE_P(Models, PlotSettings, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Copies and the lines per page.

TEST(PlotSettingsCopies, GoToAPortOverTheConfigurationsAndAFileHoldsOne) {
    const TempFolder folder("plothost_settings");
    const fs::path drawing = folder.write("square.svg", kSquareSvg);
    // The configuration asks for 3 copies, which the case without --copies expects. The other
    // cases override it with --copies.
    const fs::path config = folder.write("plotter.cfg", plot_configuration("P0", "User-Roll_Paper", 1, 3, 60, 40));
    const std::string page = drawing.string() + ": page 1, 60.00 x 40.00 mm, 850 x 567 pixels at 360 dpi, ";
    const fs::path port = folder / "port.pwg";
    const fs::path file = folder / "file.pwg";
    const struct {
        std::vector<std::string> args;
        fs::path data;
        std::size_t pages;
        std::string line;
        std::string note;  // on stderr
    } cases[] = {
        {{"--port", port.string(), "--copies", "2"}, port, 2, page + "sent to " + port.string() + ", 2 copies\n", ""},
        {{"--port", port.string(), "--copies", "1"}, port, 1, page + "sent to " + port.string() + "\n", ""},
        {{"--port", port.string()}, port, 3, page + "sent to " + port.string() + ", 3 copies\n", ""},
        {{"--output", file.string(), "--copies", "2"}, file, 1, page + "written to " + file.string() + "\n",
         "plothost: --copies 2: a file holds one copy; --port sends every copy\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> args{drawing.string(), "--config", config.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Removing the target first means a file left by an earlier case cannot stand in for one
        // this run failed to write.
        fs::remove(c.data);
        const ProgramResult result = plot(kEnglish11, args, folder.path());
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.line);
        // With no note expected, stderr must not mention --copies at all. With a note, stderr must
        // begin with it.
        if (c.note.empty())
            EXPECT_EQ(result.err.find("--copies"), std::string::npos) << result.err;
        else
            EXPECT_TRUE(result.err.starts_with(c.note)) << result.err;
        // A port receives every copy as its own page, while a file named by --output holds one
        // page despite --copies 2.
        EXPECT_EQ(read_raster_pages(c.data).size(), c.pages);
    }
}

TEST(PlotPageLines, OneLinePerDrawingOnceThePlotIsDelivered) {
    const TempFolder folder("plothost_settings");
    const fs::path first = folder.write("first.svg", kSquareSvg);
    const fs::path second = folder.write("second.svg", kSquareSvg);
    const fs::path output = folder / "both.pwg";
    // Both drawings go to one output file, each at A4_Manual_Feed, 720 dpi and mono.
    const ProgramResult result =
        plot(kEnglish11, {first.string(), second.string(), "--output", output.string(), "--media", "A4_Manual_Feed",
                          "--resolution", "720", "--color", "mono"},
             folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string page = ", 204.05 x 280.04 mm, " + std::to_string(pixels_of(204.05, 720)) + " x " +
                             std::to_string(pixels_of(280.04, 720)) + " pixels at 720 dpi, written to " +
                             output.string();
    // The page number runs on across drawings, so the second drawing's line says page 2, and the
    // file holds both pages.
    EXPECT_EQ(result.out, first.string() + ": page 1" + page + "\n" + second.string() + ": page 2" + page + "\n");
    EXPECT_EQ(read_raster_pages(output).size(), 2u);
}

// ---------------------------------------------------------------------------
// --fit turns a drawing by 90 degrees when that makes it larger.

TEST(PlotFitted, ALandscapeDrawingOnAPortraitPageIsTurnedUnlessARotationIsGiven) {
    const TempFolder folder("plothost_settings");
    const fs::path drawing = folder.write("square.svg", kSquareSvg);
    // The 40 x 60 mm portrait page is narrower than the 60 x 40 mm drawing, so --fit must either
    // turn it or shrink it.
    const fs::path config = folder.write("plotter.cfg", plot_configuration("P0", "User-Roll_Paper", 1, 1, 40, 60));
    const fs::path output = folder / "fitted.pwg";
    const struct {
        std::vector<std::string> rotate;
        std::string turned;  // in the page's line
        double red_x, red_y, white_x, white_y;  // mm on the page
    } cases[] = {
        // Turned clockwise at scale 1: the square's corner (2, 2) lands at (38, 2).
        {{}, ", turned 90 degrees", 33, 7, 7, 7},
        // Upright at scale 2/3, centred down the page from 16.67 mm.
        {{"--rotate", "0"}, "", 4.7, 21.3, 33, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turned);
        std::vector<std::string> args{drawing.string(), "--config", config.string(), "--fit", "--output",
                                      output.string()};
        args.insert(args.end(), c.rotate.begin(), c.rotate.end());
        const ProgramResult result = plot(kEnglish11, args, folder.path());
        ASSERT_EQ(result.status, 0) << result.err;
        // The turn is reported in the page's line, between the dpi and the destination. It is
        // absent when --rotate 0 keeps the drawing upright.
        EXPECT_EQ(result.out, drawing.string() + ": page 1, 40.00 x 60.00 mm, 567 x 850 pixels at 360 dpi" +
                                  c.turned + ", written to " + output.string() + "\n");
        const std::vector<RasterPage> pages = read_raster_pages(output);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].at(pixels_of(c.red_x, 360), pixels_of(c.red_y, 360)), kRed);
        EXPECT_EQ(pages[0].at(pixels_of(c.white_x, 360), pixels_of(c.white_y, 360)), kWhite);
    }
}

// ---------------------------------------------------------------------------
// Values the model does not offer.

// Replaces the first line of `file` that holds `text` by `replacement`.
void replace_line(const fs::path& file, const std::string& text, const std::string& replacement) {
    std::string content = file_contents(file);
    // The ASSERT ends only this helper, not the test, when `text` is missing, so the caller goes
    // on with an unchanged file.
    const std::size_t at = content.find(text);
    ASSERT_NE(at, std::string::npos) << text;
    // When the match is on the first line, rfind gives npos and adding 1 wraps to 0, the start of
    // the file. When it is on the last line with no newline, find gives npos and replace stops at
    // the end of the content.
    const std::size_t start = content.rfind('\n', at) + 1, end = content.find('\n', at);
    content.replace(start, end - start, replacement);
    // The whole content is written back over the file, truncating it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

TEST(PlotSettingsRefused, ValuesTheModelDoesNotOfferAreRefusedWithThoseItOffers) {
    const TempFolder folder("plothost_settings");
    const fs::path drawing = folder.write("square.svg", kSquareSvg);
    // The refused plots name this existing file as their output, and each case must leave its text
    // unchanged.
    const fs::path kept = folder.write("kept.pwg", "an earlier plot of the user's");
    // A model whose 720 dpi RGB entry is gone: its colour system becomes bitonal.
    const fs::path no_rgb_720 = copy_deliverable(kEnglish11, folder / "no_rgb_720");
    const fs::path description = model_description_of(no_rgb_720, kEnglish11);
    replace_line(description, "node 720dpi_RGB_Color", "  node 720dpi_Extra_Monochrome");
    std::string content = file_contents(description);
    // The searches start at the renamed node, so the first "system" and "depth" lines after it are
    // the ones changed. The lengths 18 and 17 are those of the searched texts. A missing text
    // makes find return npos and replace throw.
    content.replace(content.find("integer system = 1", content.find("720dpi_Extra_Monochrome")), 18,
                    "integer system = 2");
    content.replace(content.find("integer depth = 4", content.find("720dpi_Extra_Monochrome")), 17,
                    "integer depth = 2");
    std::ofstream(description, std::ios::binary | std::ios::trunc) << content;

    // Messages begin with the module path exactly as passed to --driver, so the expected prefixes
    // are built from these strings.
    const std::string english = installed_module(kEnglish11).string(), italian = installed_module(kItalian11).string();
    const struct {
        std::string module;
        std::vector<std::string> settings;
        // Only the start and end of each message are compared, so the middle of a long list of
        // offered sizes is not checked.
        std::string start, end;  // of the message after "plothost: MODULE: "
    } cases[] = {
        {english, {"--media", "A5"}, "no media size \"A5\" (A4_Roll_Paper_Portrait, A4_Roll_Paper_Landscape, ",
         ", User-Manual_Feed)"},
        {english, {"--source", "P9"},
         "no media source \"P9\" (P0 \"Roll Paper\", P1 \"Roll Paper without Top and Bottom Margins\", P2 "
         "\"Borderless Roll Paper\", P3 \"Manual Feed\")",
         ""},
        {english, {"--source", "manual feed"},
         "no media size \"A4_Roll_Paper_Portrait\" in source P3 \"Manual Feed\"; choose one of its sizes with --media "
         "(A4_Manual_Feed, A3_Manual_Feed, ",
         ", User-Manual_Feed)"},
        {english, {"--source", "P0", "--media", "A4_Manual_Feed"},
         "no media size \"A4_Manual_Feed\" in source P0 \"Roll Paper\" (A4_Roll_Paper_Portrait, ",
         ", User-Roll_Paper)"},
        {english, {"--resolution", "300"}, "no resolution of 300 dpi (360, 720)", ""},
        {english, {"--resolution", "1440", "--color", "mono"}, "no resolution of 1440 dpi (360, 720)", ""},
        {no_rgb_720.string(), {"--resolution", "720"}, "no rgb colour at 720 dpi (indexed, mono, grey)", ""},
        {italian, {"--media", "A4 Roll Paper Portrait"},
         "no media size \"A4 Roll Paper Portrait\" (A4_Rotolo_lunghezza, A4_Rotolo_larghezza, ", ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // plothost is run directly rather than through plot(), because one case's module is the
        // edited copy rather than an installed module.
        std::vector<std::string> args{"plot", "--driver", c.module, drawing.string(), "--output", kept.string()};
        args.insert(args.end(), c.settings.begin(), c.settings.end());
        // Taking the folder listing before the run lets the test check that a refused plot creates
        // and deletes no file.
        const std::vector<std::string> before = names_in(folder.path());
        const ProgramResult result = run_program(installation() / "bin" / "plothost", args,
                                                 SpawnOptions::in_folder(folder.path()));
        // Each refusal exits with status 1, writes exactly one line to stderr, writes nothing to
        // stdout, and leaves the folder and the kept file as they were.
        EXPECT_EQ(result.status, 1);
        const std::string prefix = "plothost: " + c.module + ": " + c.start;
        EXPECT_EQ(result.err.substr(0, prefix.size()), prefix) << result.err;
        EXPECT_TRUE(result.err.ends_with(c.end + "\n")) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(names_in(folder.path()), before);
        EXPECT_EQ(file_contents(kept), "an earlier plot of the user's");
    }
}

}  // namespace
