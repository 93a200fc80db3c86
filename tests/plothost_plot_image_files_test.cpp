// plothost plot with files that are not SVG drawings: PNG, JPEG and TIFF
// images plotted as drawings at the resolution they declare, or fitted and
// turned to the paper; files of every other kind refused saying what they
// are, with nothing written.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "installation_copies.h"
#include "plot_pages.h"
#include "spawned_program.h"
#include "temp_folder.h"
#include "test_images.h"

namespace fs = std::filesystem;

namespace {

using test_images::Density;
using test_images::Rgba;

ProgramResult plot(const std::vector<std::string>& args, const fs::path& folder) {
    std::vector<std::string> arguments{"plot", "--driver", installed_module(kEnglish11).string()};
    arguments.insert(arguments.end(), args.begin(), args.end());
    return run_program(installation() / "bin" / "plothost", arguments, SpawnOptions::in_folder(folder));
}

constexpr Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255};

// Red left half, blue right half.
Rgba halves(std::uint32_t width, std::uint32_t x) { return x < width / 2 ? Rgba{255, 0, 0} : Rgba{0, 0, 255}; }

void write_bytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Each image is 40 x 20 mm at the resolution it declares (or the default
// 300 pixels per inch), red on its left half and blue on its right.
struct ImageCase {
    std::string name;
    std::string file;  // the name it is saved under
    std::function<void(const fs::path&)> write;
    int tolerance;  // per channel: JPEG is lossy
    bool declares_resolution;
};

void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.name; }

// 472 x 236 pixels at 11811 pixels per metre (300 per inch): 39.96 x 19.98 mm.
auto png_of(test_images::PngKind kind, std::optional<Density> phys) {
    return [kind, phys](const fs::path& file) {
        test_images::write_png(file, 472, 236, [](std::uint32_t x, std::uint32_t) { return halves(472, x); }, kind,
                               phys);
    };
}
// 200 x 100 pixels at 127 pixels per inch: 40 x 20 mm.
auto jpeg_of(bool cmyk) {
    return [cmyk](const fs::path& file) {
        write_bytes(file, test_images::jpeg(200, 100, [](std::uint32_t x, std::uint32_t) { return halves(200, x); },
                                            {.jfif = Density{127, 127, 1}, .cmyk = cmyk}));
    };
}
// 400 x 200 pixels at 100 pixels per centimetre (254 per inch): 40 x 20 mm.
auto tiff_of(std::uint32_t tile_side) {
    return [tile_side](const fs::path& file) {
        test_images::write_tiff(file, 400, 200, [](std::uint32_t x, std::uint32_t) { return halves(400, x); },
                                {.rows_per_strip = 16, .tile_side = tile_side, .resolution = Density{100, 100, 3}});
    };
}

const std::vector<ImageCase> kImageCases{
    {"Png", "photo.png", png_of(test_images::PngKind::rgb, Density{11811, 11811, 1}), 0, true},
    {"Png16Bits", "photo16.png", png_of(test_images::PngKind::rgb16, Density{11811, 11811, 1}), 0, true},
    {"PngWithoutResolution", "scan.png", png_of(test_images::PngKind::rgb, std::nullopt), 0, false},
    {"PngNamedSvg", "drawing.svg", png_of(test_images::PngKind::rgb, Density{11811, 11811, 1}), 0, true},
    {"Jpeg", "photo.jpg", jpeg_of(false), 40, true},
    {"CmykJpeg", "print.jpg", jpeg_of(true), 40, true},
    {"TiffInStrips", "plan.tif", tiff_of(0), 0, true},
    {"TiffInTiles", "tiles.tiff", tiff_of(64), 0, true},
};

// A point of the page, in mm from its top-left corner, and the colour there.
struct Probe {
    double x, y;
    Rgb colour;
};

bool near(const Rgb& got, const Rgb& want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

class PlotImageFile : public ::testing::TestWithParam<ImageCase> {};

TEST_P(PlotImageFile, IsADrawingOfTheImageAtItsResolution) {
    const ImageCase& c = GetParam();
    const TempFolder folder("plothost_image");
    const fs::path image = folder / c.file;
    c.write(image);
    const fs::path config = folder.write("plotter.cfg", plot_configuration("P0", "User-Roll_Paper", 1, 1, 60, 40));
    const fs::path output = folder / "image.pwg";
    const ProgramResult result = plot({image.string(), "--config", config.string(), "--output", output.string()},
                                      folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, image.string() + ": page 1, 60.00 x 40.00 mm, " + std::to_string(pixels_of(60, 360)) +
                              " x " + std::to_string(pixels_of(40, 360)) + " pixels at 360 dpi, written to " +
                              output.string() + "\n");
    const std::string note = "plothost: " + image.string() +
                             ": the image declares no resolution; taken as 300 pixels per inch\n";
    EXPECT_EQ(result.err.find(note) != std::string::npos, !c.declares_resolution) << result.err;

    std::string problem;
    const std::vector<RasterPage> pages = read_raster_pages(output, &problem);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(pages.size(), 1u);
    const auto at_mm = [&](double x, double y) { return pages[0].at(pixels_of(x, 360), pixels_of(y, 360)); };
    // Well inside each half, and beyond the image's 40 x 20 mm.
    const Probe probes[] = {{5, 5, kRed}, {18, 15, kRed}, {22, 5, kBlue}, {35, 15, kBlue}, {45, 10, kWhite},
                            {20, 25, kWhite}};
    for (const Probe& probe : probes)
        EXPECT_TRUE(near(at_mm(probe.x, probe.y), probe.colour, c.tolerance))
            << probe.x << ", " << probe.y << " mm: " << to_string(at_mm(probe.x, probe.y));
    // The image's right edge at 40 mm (39.96 for the PNGs), give or take a pixel.
    EXPECT_TRUE(near(at_mm(39.7, 10), kBlue, c.tolerance)) << to_string(at_mm(39.7, 10));
    EXPECT_EQ(at_mm(40.3, 10), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Formats, PlotImageFile, ::testing::ValuesIn(kImageCases),
                         [](const auto& info) { return info.param.name; });

// A landscape image fitted to a portrait page is turned clockwise, which
// puts its left (red) half at the top; asked for no turn, it stays upright.
TEST(PlotImageFileFitted, TurnsToBeLargerUnlessARotationIsGiven) {
    const TempFolder folder("plothost_image");
    const fs::path image = folder / "photo.jpg";
    jpeg_of(false)(image);
    const fs::path config = folder.write("plotter.cfg", plot_configuration("P0", "User-Roll_Paper", 1, 1, 40, 60));
    const struct {
        std::vector<std::string> rotate;
        std::string turned;  // in the page's line
        std::vector<Probe> probes;
    } cases[] = {
        // Turned, 30 x 60 mm (scale 1.5) centred across the page.
        {{}, ", turned 90 degrees", {{20, 10, kRed}, {20, 50, kBlue}, {2, 30, kWhite}, {38, 30, kWhite}}},
        // Upright, 40 x 20 mm (scale 1) centred down the page.
        {{"--rotate", "0"}, "", {{10, 30, kRed}, {30, 30, kBlue}, {20, 10, kWhite}, {20, 50, kWhite}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turned);
        const fs::path output = folder / "fitted.pwg";
        std::vector<std::string> args{image.string(), "--config", config.string(), "--fit", "--output", output.string()};
        args.insert(args.end(), c.rotate.begin(), c.rotate.end());
        const ProgramResult result = plot(args, folder.path());
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find(" pixels at 360 dpi" + c.turned + ", written to "), std::string::npos) << result.out;
        const std::vector<RasterPage> pages = read_raster_pages(output);
        ASSERT_EQ(pages.size(), 1u);
        for (const Probe& probe : c.probes) {
            const Rgb got = pages[0].at(pixels_of(probe.x, 360), pixels_of(probe.y, 360));
            EXPECT_TRUE(near(got, probe.colour, 40)) << probe.x << ", " << probe.y << " mm: " << to_string(got);
        }
    }
}

// A photo too large to be held in memory upright (4000 x 3000 pixels, 46
// MiB decoded) is held whole when turned, since the page's rows then run
// across it: fitted to A4 portrait it is turned, its left (red) half on top.
TEST(PlotImageFileFitted, ALargeLandscapePhotoIsTurnedOntoAPortraitPage) {
    const TempFolder folder("plothost_image");
    const fs::path photo = folder / "photo.png";
    test_images::write_png(photo, 4000, 3000, [](std::uint32_t x, std::uint32_t) { return halves(4000, x); });
    const fs::path output = folder / "photo.pwg";
    const ProgramResult result = plot({photo.string(), "--fit", "--output", output.string()}, folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("pixels at 360 dpi, turned 90 degrees, written to "), std::string::npos) << result.out;
    const std::vector<RasterPage> pages = read_raster_pages(output);
    ASSERT_EQ(pages.size(), 1u);
    // 338.67 x 254 mm at 300 pixels per inch, turned and scaled to the
    // page's 204.05 mm width: 272 mm tall from 9.5 mm down.
    const Probe probes[] = {{102, 77.5, kRed}, {102, 213.5, kBlue}, {102, 4, kWhite}, {102, 287, kWhite},
                            {3, 30, kRed}, {201, 250, kBlue}};
    for (const Probe& probe : probes) {
        const Rgb got = pages[0].at(pixels_of(probe.x, 360), pixels_of(probe.y, 360));
        EXPECT_EQ(got, probe.colour) << probe.x << ", " << probe.y << " mm: " << to_string(got);
    }
}

// ---------------------------------------------------------------------------
// Files of other kinds.

struct OtherKind {
    std::string file;
    std::string content;
    std::string kind;
};

TEST(PlotOtherFiles, AreRefusedSayingWhatTheyAreAndNothingIsWritten) {
    using namespace std::string_literals;
    const TempFolder folder("plothost_kinds");
    const fs::path drawing =
        folder.write("plan.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='20mm' height='20mm'>"
                                 "<rect width='5' height='5'/></svg>");
    const fs::path kept = folder.write("kept.pwg", "an earlier plot of the user's");
    const OtherKind kinds[] = {
        {"a.docx", "PK\x03\x04\x14\0\x06\0\x08\0\0\0!\0"s, "a ZIP archive"},
        {"sheet.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n", "a PostScript document"},
        {"plan.svgz", "\x1F\x8B\x08\0\0\0\0\0\0\x03"s, "gzip-compressed data"},
        {"notes.txt", "Plot the ground floor at 1:50.\n", "plain text"},
        {"blank.svg", "", "an empty file"},
        {"model.bin", "\x01\x02\x03\0\x7F\x10"s, "unknown binary data"},
    };
    for (const OtherKind& other : kinds) {
        SCOPED_TRACE(other.file);
        const fs::path file = folder.write(other.file, other.content);
        const std::string refusal = "plothost: " + file.string() + ": not a drawing plothost reads (" + other.kind +
                                    ")\n";
        const std::vector<std::string> before = names_in(folder.path());
        // Alone, to the default output name; after a good drawing, to a file the user has.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{file.string()},
              std::vector<std::string>{drawing.string(), file.string(), "--output", kept.string()}}) {
            const ProgramResult result = plot(args, folder.path());
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err, refusal);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(names_in(folder.path()), before);
            EXPECT_EQ(file_contents(kept), "an earlier plot of the user's");
        }
    }
}

}  // namespace
