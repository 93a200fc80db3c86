// plothost plot end to end with a colour substitution rule: rule 1 prints
// red as blue. The rule applies to the pixels of images (they reach the
// device as pixel arrays), not to filled areas, which on an indexed page
// keep their colour because the palette already holds the target colour.
// Read back with libcups's raster reader.
#include <gtest/gtest.h>

#include <string>

#include "installation_copies.h"
#include "plot_pages.h"
#include "spawned_program.h"
#include "temp_folder.h"
#include "test_images.h"

namespace fs = std::filesystem;

namespace {

using test_images::Rgba;

// On a 60 x 40 mm sheet: a 12 x 8 pixel photo at (4, 4), 24 x 16 mm, red
// with a green right half; a red rect from (4, 24) to (28, 36).
std::string red_photo_and_rect_svg() {
    const auto photo = test_images::png(12, 8, [](std::uint32_t x, std::uint32_t) {
        return x < 6 ? Rgba{255, 0, 0} : Rgba{0, 255, 0};
    });
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60mm\" height=\"40mm\" viewBox=\"0 0 60 40\">\n"
           "<image x=\"4\" y=\"4\" width=\"24\" height=\"16\" href=\"" + test_images::data_uri(photo) + "\"/>\n"
           "<rect x=\"4\" y=\"24\" width=\"24\" height=\"12\" fill=\"#ff0000\"/>\n"
           "</svg>\n";
}

// The configuration of `resolution` with rule 1: red (0x0000FF, red in the
// low byte) to blue (0xFF0000).
std::string red_to_blue_configuration(int resolution) {
    std::string text = plot_configuration("P0", "A4_Roll_Paper_Portrait", resolution, 1);
    text.erase(text.rfind("end\n"));
    return text +
           "  node custom\n"
           "    boolean RASTER_ChangeColor = true\n"
           "    boolean RASTER_ConvertColor1 = true\n"
           "    integer RASTER_RGB_Compare1_IndexColor = 255\n"
           "    integer RASTER_RGB_Swap1_IndexColor = 16711680\n"
           "  end\n"
           "end\n";
}

struct RuleCase {
    std::string name;
    int resolution;  // the model description's entry, 360 dpi
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class PlotColourRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PlotColourRule, RedImagePixelsPrintBlueAndTheRedAreaStaysRed) {
    const TempFolder folder("plothost_colour_rule");
    const fs::path drawing = folder.write("rule.svg", red_photo_and_rect_svg());
    const fs::path config = folder.write("plotter.cfg", red_to_blue_configuration(GetParam().resolution));
    const fs::path output = folder / "rule.pwg";
    const ProgramResult result =
        run_program(installation() / "bin" / "plothost",
                    {"plot", "--driver", installed_module(kEnglish11).string(), drawing.string(), "--config",
                     config.string(), "--output", output.string()});
    ASSERT_EQ(result.status, 0) << result.err;

    std::string problem;
    const std::vector<RasterPage> pages = read_raster_pages(output, &problem);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(pages.size(), 1u);
    const RasterPage& page = pages[0];
    ASSERT_EQ(page.dpi_x, 360u);

    // Boxes in mm, one pixel in from their edges; every pixel is checked.
    struct Box {
        std::string name;
        double left, top, right, bottom;
        Rgb colour;
    };
    const std::vector<Box> boxes{
        {"red half of the photo", 4, 4, 16, 20, {0, 0, 255}},
        {"green half of the photo", 16, 4, 28, 20, {0, 255, 0}},
        {"red rect", 4, 24, 28, 36, {255, 0, 0}},
    };
    for (const Box& box : boxes) {
        long checked = 0, wrong = 0;
        std::string first_wrong;
        for (unsigned y = pixels_of(box.top, 360) + 1; y + 1 < pixels_of(box.bottom, 360); ++y)
            for (unsigned x = pixels_of(box.left, 360) + 1; x + 1 < pixels_of(box.right, 360); ++x, ++checked)
                if (page.at(x, y) != box.colour && wrong++ == 0)
                    first_wrong = std::to_string(x) + "," + std::to_string(y) + ": " + to_string(page.at(x, y));
        EXPECT_GT(checked, 0) << box.name;
        EXPECT_EQ(wrong, 0) << box.name << ", first at " << first_wrong;
    }
}

INSTANTIATE_TEST_SUITE_P(ColourSystems, PlotColourRule,
                         ::testing::Values(RuleCase{"Indexed", 0}, RuleCase{"Rgb", 1}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
