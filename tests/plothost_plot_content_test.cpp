// plothost plot end to end with what CAD drawings hold besides lines and
// areas: an embedded photo, a one-bit scan, a clipped group and a line of
// text, plotted in every colour system and read back with libcups's raster
// reader; a 20000 x 15000 pixel image, in a drawing and as a TIFF file of
// its own, that the host never holds whole; and
// images that turn out to be damaged, or a font that is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <optional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "installation_copies.h"
#include "plot_pages.h"
#include "spawned_program.h"
#include "svg_drawing.h"
#include "temp_folder.h"
#include "test_images.h"

namespace fs = std::filesystem;

namespace {

using test_images::PngKind;
using test_images::Rgba;

ProgramResult plot(const std::vector<std::string>& args) {
    std::vector<std::string> arguments{"plot", "--driver", installed_module(kEnglish11).string()};
    arguments.insert(arguments.end(), args.begin(), args.end());
    return run_program(installation() / "bin" / "plothost", arguments);
}

// The drawing, in mm on a 60 x 40 mm sheet:
// - a 12 x 8 pixel photo at (4, 4), 24 x 16 mm: red left half, yellow right half;
// - a 16 x 16 pixel one-bit scan at (32, 4), 16 x 16 mm: a chequerboard of
//   4 mm squares, black where (column + row) of the square is even;
// - a blue rect from (0, 22) to (30, 38) and a green image from (10, 30) to
//   (30, 38), both clipped to the square (4, 24) - (16, 36);
// - "HE" in 10 mm DejaVu Sans at (34, 36).
std::string content_svg() {
    const auto photo = test_images::png(12, 8, [](std::uint32_t x, std::uint32_t) {
        return x < 6 ? Rgba{255, 0, 0} : Rgba{255, 255, 0};
    });
    const auto scan = test_images::png(16, 16, [](std::uint32_t x, std::uint32_t y) {
        return (x / 4 + y / 4) % 2 == 0 ? Rgba{0, 0, 0} : Rgba{255, 255, 255};
    }, PngKind::grey1);
    const auto green = test_images::png(2, 2, [](std::uint32_t, std::uint32_t) { return Rgba{0, 255, 0}; });
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60mm\" height=\"40mm\" viewBox=\"0 0 60 40\">\n"
           "<image x=\"4\" y=\"4\" width=\"24\" height=\"16\" href=\"" + test_images::data_uri(photo) + "\"/>\n"
           "<image x=\"32\" y=\"4\" width=\"16\" height=\"16\" href=\"" + test_images::data_uri(scan) + "\"/>\n"
           "<clipPath id=\"window\"><rect x=\"4\" y=\"24\" width=\"12\" height=\"12\"/></clipPath>\n"
           "<g clip-path=\"url(#window)\"><rect x=\"0\" y=\"22\" width=\"30\" height=\"16\" fill=\"blue\"/>\n"
           "<image x=\"10\" y=\"30\" width=\"20\" height=\"8\" preserveAspectRatio=\"none\" href=\"" +
           test_images::data_uri(green) + "\"/></g>\n"
           "<text x=\"34\" y=\"36\" font-size=\"10\" font-family=\"DejaVu Sans\">HE</text>\n"
           "</svg>\n";
}

// Signed distance in mm from a point to a box (negative inside): the larger
// of the axis distances, exact near an edge.
double box_distance(double x, double y, double left, double top, double right, double bottom) {
    return std::max(std::max(left - x, x - right), std::max(top - y, y - bottom));
}

// Signed distance to the glyph outlines (nonzero rule inside).
double glyph_distance(double x, double y, const std::vector<svg::Shape>& glyphs) {
    double nearest = INFINITY;
    int winding = 0;
    for (const svg::Shape& shape : glyphs)
        for (const svg::Contour& contour : shape.contours)
            for (std::size_t i = 0; i < contour.points.size(); ++i) {
                const svg::Point a = contour.points[i], b = contour.points[(i + 1) % contour.points.size()];
                const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
                const double t = length2 == 0 ? 0 : std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0);
                nearest = std::min(nearest, std::hypot(x - a.x - t * dx, y - a.y - t * dy));
                if ((a.y <= y) != (b.y <= y)) {
                    const double cross_x = a.x + (y - a.y) / (b.y - a.y) * dx;
                    if (cross_x > x) winding += b.y > a.y ? 1 : -1;
                }
            }
    return winding != 0 ? -nearest : nearest;
}

struct Region {
    std::string name;
    std::function<double(double, double)> distance;
    Rgb colour;
};

struct ColourCase {
    std::string name;
    int resolution;  // the model description's entry, 360 dpi
    Rgb red, yellow, blue, green, black;
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }

constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0};

// Greyscale pages: g = (30 R + 59 G + 11 B) / 100; monochrome pages: dark
// colours (grey below the middle) are ink, light ones paper.
const std::vector<ColourCase> kColourCases{
    {"Indexed", 0, {255, 0, 0}, {255, 255, 0}, {0, 0, 255}, {0, 255, 0}, kBlack},
    {"Rgb", 1, {255, 0, 0}, {255, 255, 0}, {0, 0, 255}, {0, 255, 0}, kBlack},
    {"Greyscale", 2, {76, 76, 76}, {226, 226, 226}, {28, 28, 28}, {150, 150, 150}, kBlack},
    {"Monochrome", 3, kBlack, kWhite, kBlack, kWhite, kBlack},
};

bool near(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

class PlotContent : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PlotContent, PhotoScanClipAndTextLieWhereTheDrawingPutsThem) {
    const ColourCase& c = GetParam();
    const TempFolder folder("plothost_content");
    const fs::path drawing = folder.write("content.svg", content_svg());
    const fs::path config =
        folder.write("plotter.cfg", plot_configuration("P0", "A4_Roll_Paper_Portrait", c.resolution, 1));
    const fs::path output = folder / "content.pwg";
    const ProgramResult result = plot({drawing.string(), "--config", config.string(), "--output", output.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("not plotted"), std::string::npos) << result.err;

    std::string problem;
    const std::vector<RasterPage> pages = read_raster_pages(output, &problem);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(pages.size(), 1u);
    const RasterPage& page = pages[0];
    ASSERT_EQ(page.dpi_x, 360u);

    // The glyphs as the reader outlines them (its own tests check those).
    const svg::Drawing read = svg::read_svg(drawing, 0.01);
    std::vector<svg::Shape> glyphs;
    std::ranges::copy_if(read.shapes, std::back_inserter(glyphs), [](const svg::Shape& s) { return s.element == "text"; });
    ASSERT_FALSE(glyphs.empty());

    std::vector<Region> regions{
        {"photo red half", [](double x, double y) { return box_distance(x, y, 4, 4, 16, 20); }, c.red},
        {"photo yellow half", [](double x, double y) { return box_distance(x, y, 16, 4, 28, 20); }, c.yellow},
        {"clipped rect",
         [](double x, double y) { return std::max(box_distance(x, y, 4, 24, 16, 36), -box_distance(x, y, 10, 30, 30, 38)); },
         c.blue},
        {"clipped image", [](double x, double y) { return box_distance(x, y, 10, 30, 16, 36); }, c.green},
        {"text", [&](double x, double y) { return glyph_distance(x, y, glyphs); }, c.black},
    };
    for (int row = 0; row < 4; ++row)
        for (int column = (row % 2); column < 4; column += 2)
            regions.push_back({"scan square " + std::to_string(column) + "," + std::to_string(row),
                               [column, row](double x, double y) {
                                   const double left = 32 + 4 * column, top = 4 + 4 * row;
                                   return box_distance(x, y, left, top, left + 4, top + 4);
                               },
                               kBlack});

    // A pixel whose centre lies more than a pixel inside a region has its
    // colour; one more than a pixel outside every region is paper.
    const double pixel = 25.4 / 360;
    std::vector<long> inside(regions.size()), wrong(regions.size());
    long outside_wrong = 0;
    std::string faults;
    for (unsigned y = 0; y < pixels_of(42, 360); ++y)
        for (unsigned x = 0; x < pixels_of(62, 360); ++x) {
            const double mx = (x + 0.5) * pixel, my = (y + 0.5) * pixel;
            const Rgb& got = page.at(x, y);
            bool near_any = false;
            for (std::size_t r = 0; r < regions.size(); ++r) {
                const double d = regions[r].distance(mx, my);
                if (d < -pixel) {
                    ++inside[r];
                    if (!near(got, regions[r].colour) && ++wrong[r] <= 3)
                        faults += regions[r].name + " at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                                  to_string(got) + "\n";
                }
                near_any = near_any || d <= pixel;
            }
            if (!near_any && got != kWhite && ++outside_wrong <= 5)
                faults += "paper at " + std::to_string(x) + "," + std::to_string(y) + ": " + to_string(got) + "\n";
        }
    for (std::size_t r = 0; r < regions.size(); ++r) {
        EXPECT_GT(inside[r], 0) << regions[r].name;
        EXPECT_EQ(wrong[r], 0) << regions[r].name << "\n" << faults;
    }
    EXPECT_EQ(outside_wrong, 0) << faults;
}

INSTANTIATE_TEST_SUITE_P(ColourSystems, PlotContent, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return info.param.name; });

struct PeakRun {
    int status = -1;
    long peak_kib = 0;  // the program's peak resident memory
};

// Runs plothost plot as plot() does, measuring that one process's peak
// resident memory (wait4's resource use, not that of every child so far).
PeakRun run_measured(const std::vector<std::string>& args, const fs::path& err_file) {
    std::vector<std::string> arguments{(installation() / "bin" / "plothost").string(), "plot", "--driver",
                                       installed_module(kEnglish11).string()};
    arguments.insert(arguments.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = ::open("/dev/null", O_RDWR);
        if (err < 0 || null < 0) _exit(126);
        dup2(null, 0);
        dup2(null, 1);
        dup2(err, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    PeakRun run;
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
        run.peak_kib = usage.ru_maxrss;
    }
    return run;
}

// Plots a 20000 x 15000 RGB image (`what` says how it is given) and answers
// the page: the plot must succeed and stay far below the image's 858 MiB of
// pixels, which holding it whole would take on top of the page (46 MiB in a
// plain build; the sanitizers' shadow memory and quarantine add a few hundred).
RasterPage plot_large_image(const TempFolder& folder, const fs::path& drawing, const fs::path& config,
                            const std::string& what) {
    const fs::path output = folder / "large.pwg";
    const PeakRun run = run_measured({drawing.string(), "--config", config.string(), "--output", output.string()},
                                     folder / "stderr.txt");
    EXPECT_EQ(run.status, 0) << file_contents(folder / "stderr.txt");
    const long peak_mib = run.peak_kib / 1024;
    ::testing::Test::RecordProperty("plothost_peak_rss_mib", std::to_string(peak_mib));
    std::cout << "plothost peak resident memory: " << peak_mib << " MiB for " << what << "\n";
    constexpr long kImageMib = 858;
    EXPECT_LT(peak_mib, kImageMib * 2 / 3) << "the image's pixels alone are 858 MiB";

    std::string problem;
    const std::vector<RasterPage> pages = read_raster_pages(output, &problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(pages.size(), 1u);
    return pages.empty() ? RasterPage{} : pages[0];
}

// 20000 x 15000 pixels, 900 MB of RGB: decoded row by row while it is
// plotted, so the plot needs a fraction of that.
TEST(PlotLargeImage, PlotsWithoutTheHostHoldingItWhole) {
    const TempFolder folder("plothost_content");
    test_images::write_png(folder / "scan.png", 20000, 15000, [](std::uint32_t x, std::uint32_t y) {
        return x < 10000 && y >= 7500 ? Rgba{0, 0, 255} : Rgba{255, 255, 255};
    });
    const fs::path drawing =
        folder.write("large.svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200mm\" height=\"150mm\" viewBox=\"0 0 200 150\">"
                     "<image href=\"scan.png\" width=\"200\" height=\"150\"/></svg>");
    const fs::path config = folder.write("plotter.cfg", plot_configuration("P0", "A4_Roll_Paper_Portrait", 1, 1));
    const RasterPage page = plot_large_image(folder, drawing, config, "a 20000 x 15000 RGB image");
    ASSERT_FALSE(HasFailure());
    const auto at_mm = [&](double x, double y) { return page.at(pixels_of(x, 360), pixels_of(y, 360)); };
    EXPECT_EQ(at_mm(50, 110), (Rgb{0, 0, 255}));
    EXPECT_EQ(at_mm(50, 40), kWhite);
    EXPECT_EQ(at_mm(150, 110), kWhite);
    EXPECT_EQ(at_mm(99.5, 110), (Rgb{0, 0, 255}));
    EXPECT_EQ(at_mm(100.5, 110), kWhite);
}

// The same image as a TIFF in strips of 16 rows, plotted as a drawing of
// its own at the 2000 pixels per inch it declares (254 x 190.5 mm): decoded
// a strip at a time.
TEST(PlotLargeImage, ATiffInStripsIsPlottedWithoutTheHostHoldingItWhole) {
    const TempFolder folder("plothost_content");
    const fs::path scan = folder / "scan.tif";
    test_images::write_tiff(scan, 20000, 15000,
                            [](std::uint32_t x, std::uint32_t y) {
                                return x < 10000 && y >= 7500 ? Rgba{0, 0, 255} : Rgba{255, 255, 255};
                            },
                            {.rows_per_strip = 16, .resolution = test_images::Density{2000, 2000, 2}});
    const fs::path config = folder.write("plotter.cfg", plot_configuration("P0", "A4_Roll_Paper_Landscape", 1, 1));
    const RasterPage page = plot_large_image(folder, scan, config, "a 20000 x 15000 RGB TIFF");
    ASSERT_FALSE(HasFailure());
    const auto at_mm = [&](double x, double y) { return page.at(pixels_of(x, 360), pixels_of(y, 360)); };
    EXPECT_EQ(at_mm(50, 150), (Rgb{0, 0, 255}));
    EXPECT_EQ(at_mm(50, 40), kWhite);
    EXPECT_EQ(at_mm(200, 150), kWhite);
    EXPECT_EQ(at_mm(126, 150), (Rgb{0, 0, 255}));
    EXPECT_EQ(at_mm(128.5, 150), kWhite);
    EXPECT_EQ(at_mm(270, 100), kWhite);
}

TEST(PlotContentBadInput, AnImageDamagedInItsPixelsFailsThePlotAndWritesNothing) {
    const TempFolder folder("plothost_content");
    auto png = test_images::png(200, 200, [](std::uint32_t x, std::uint32_t y) {
        return Rgba{static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 13), 9};
    });
    png.resize(png.size() / 2);
    const fs::path drawing = folder.write(
        "damaged.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40mm\" height=\"30mm\" viewBox=\"0 0 40 30\">\n"
                       "<image width=\"20\" height=\"20\" href=\"" + test_images::data_uri(png) + "\"/></svg>");
    const fs::path config = folder.write("plotter.cfg", plot_configuration("P0", "User-Roll_Paper", 1, 1, 40, 30));
    const fs::path output = folder / "damaged.pwg";
    const ProgramResult result = plot({drawing.string(), "--config", config.string(), "--output", output.string()});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("line 2: image: PNG: the PNG data ends early"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(output));
}

TEST(PlotContentBadInput, TextInAMissingFontIsPlottedInTheDefaultFontWithANotice) {
    const TempFolder folder("plothost_content");
    const fs::path drawing = folder.write(
        "font.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40mm\" height=\"30mm\" viewBox=\"0 0 40 30\">"
                    "<text x=\"2\" y=\"20\" font-size=\"12\" font-family=\"Helvetica Condensed Nowhere\">HH</text></svg>");
    const fs::path config = folder.write("plotter.cfg", plot_configuration("P0", "User-Roll_Paper", 1, 1, 40, 30));
    const fs::path output = folder / "font.pwg";
    const ProgramResult result = plot({drawing.string(), "--config", config.string(), "--output", output.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("font \"Helvetica Condensed Nowhere\" is not installed; drawn in DejaVu Sans"),
              std::string::npos)
        << result.err;
    const std::vector<RasterPage> pages = read_raster_pages(output);
    ASSERT_EQ(pages.size(), 1u);
    // The first H's left stem, 0.1 em to 0.18 em right of x, half its height up.
    EXPECT_EQ(pages[0].at(pixels_of(2 + 1.7, 360), pixels_of(20 - 4, 360)), kBlack);
}

}  // namespace
