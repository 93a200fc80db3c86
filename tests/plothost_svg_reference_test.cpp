// plothost plot against a reference renderer: each drawing of the feature
// corpus (tests/svg_features: opacity, colour alpha, caps, joins, dashes,
// strokes under unequal scales, colour syntaxes, ...) plotted at 360 dpi in
// RGB and read back with libcups's raster reader, then compared with
// rsvg-convert's rendering of the same drawing at 360 dpi (its 96 px to the
// inch zoomed by 3.75) on white paper.
// A pixel agrees when its colour lies, within a tolerance, among the colours
// of the other rendering at most one pixel away or between them
// (rsvg-convert smooths edges, the plot does not); a drawing agrees when
// nearly every pixel does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "image_rows.h"
#include "installation_copies.h"
#include "plot_pages.h"
#include "spawned_program.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kChannelTolerance = 40;
// Edges of curves and smoothed corners differ by a pixel here and there.
constexpr double kMostDisagreeing = 0.004;

// A rendering as rows of RGB.
struct Picture {
    unsigned width = 0, height = 0;
    std::vector<Rgb> pixels;
    const Rgb& at(unsigned x, unsigned y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The program of that name on the PATH; the bare name when there is none.
fs::path on_path(const std::string& name) {
    const char* const path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        if (end > start && fs::exists(candidate)) return candidate;
        start = end + 1;
    }
    return name;
}

Picture reference_rendering(const fs::path& drawing, const fs::path& png) {
    const ProgramResult result = run_program(on_path("rsvg-convert"), {"--zoom", "3.75", "--background-color",
                                                              "white", "--output", png.string(), drawing.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    svg::ImageData data;
    data.file = png;
    svg::ImageRows rows(data);
    Picture picture{rows.width(), rows.height(), {}};
    for (unsigned y = 0; y < picture.height; ++y) {
        const auto row = rows.next_row();
        for (unsigned x = 0; x < picture.width; ++x)
            picture.pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2]});
    }
    return picture;
}

// Whether `colour` is one of the colours within one pixel of (x, y) in
// `where`, or a blend of them (as a smoothed edge is), within the tolerance.
template <class Image>
bool near_in(const Image& where, unsigned width, unsigned height, unsigned x, unsigned y, const Rgb& colour) {
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = int(x) + dx, ny = int(y) + dy;
            if (nx < 0 || ny < 0 || unsigned(nx) >= width || unsigned(ny) >= height) continue;
            const Rgb& c = where.at(unsigned(nx), unsigned(ny));
            const int channels[3] = {c.r, c.g, c.b};
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], channels[i]);
                high[i] = std::max(high[i], channels[i]);
            }
        }
    const int wanted[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i)
        if (wanted[i] < low[i] - kChannelTolerance || wanted[i] > high[i] + kChannelTolerance) return false;
    return true;
}

struct Agreement {
    std::size_t disagreeing = 0, total = 0;
    std::string first_faults;
};

Agreement compare(const RasterPage& page, const Picture& reference) {
    Agreement result;
    const unsigned width = std::min(page.width, reference.width), height = std::min(page.height, reference.height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            ++result.total;
            if (near_in(reference, width, height, x, y, page.at(x, y)) &&
                near_in(page, width, height, x, y, reference.at(x, y)))
                continue;
            if (++result.disagreeing <= 5)
                result.first_faults += "  at " + std::to_string(x) + "," + std::to_string(y) + ": plotted " +
                                       to_string(page.at(x, y)) + ", reference " + to_string(reference.at(x, y)) +
                                       "\n";
        }
    return result;
}

std::vector<std::string> feature_drawings() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(VARNO_SVG_FEATURES_DIR))
        if (entry.path().extension() == ".svg") names.push_back(entry.path().stem().string());
    std::ranges::sort(names);
    return names;
}

class AgainstReference : public ::testing::TestWithParam<std::string> {};

TEST_P(AgainstReference, PlotAgreesWithRsvgConvert) {
    const TempFolder folder("plothost_reference");
    const fs::path drawing = fs::path(VARNO_SVG_FEATURES_DIR) / (GetParam() + ".svg");
    const fs::path config = folder.write("plotter.cfg", plot_configuration("P0", "A4_Roll_Paper_Portrait", 1, 1));
    const fs::path output = folder / "plot.pwg";
    const ProgramResult result =
        run_program(installation() / "bin" / "plothost",
                    {"plot", "--driver", installed_module(kEnglish11).string(), drawing.string(), "--config",
                     config.string(), "--output", output.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("not plotted"), std::string::npos) << result.err;
    std::string problem;
    const std::vector<RasterPage> pages = read_raster_pages(output, &problem);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].dpi_x, 360u);

    const Picture reference = reference_rendering(drawing, folder / "reference.png");
    const Agreement agreement = compare(pages[0], reference);
    ASSERT_GT(agreement.total, 0u);
    EXPECT_LE(double(agreement.disagreeing), kMostDisagreeing * double(agreement.total))
        << agreement.disagreeing << " of " << agreement.total << " pixels disagree\n" << agreement.first_faults;
}

INSTANTIATE_TEST_SUITE_P(Features, AgainstReference, ::testing::ValuesIn(feature_drawings()),
                         [](const auto& info) { return info.param; });

}  // namespace
