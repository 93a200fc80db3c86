// Where a drawing lands on the page: --fit turns a drawing by 90 degrees
// when that makes it larger, and only then; a rotation asked for is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "page_placement.h"

namespace {

// A4 portrait's printable area at 360 dpi: 204.05 x 291.04 mm.
constexpr PageGeometry kPortraitPage{360, 2892, 4125, 4124};
constexpr double kPageWidth = 2892 * 25.4 / 360, kPageHeight = 4125 * 25.4 / 360;

struct TurnCase {
    const char* name;
    double width, height;  // of the drawing, mm
    Placement placement;
    int rotation;  // the turn applied
    double scale;
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

const TurnCase kTurnCases[] = {
    {"landscape_fitted_turns", 60, 40, {std::nullopt, true}, 90, std::min(kPageWidth / 40, kPageHeight / 60)},
    {"landscape_fitted_upright_when_asked", 60, 40, {0, true}, 0, std::min(kPageWidth / 60, kPageHeight / 40)},
    {"landscape_fitted_as_asked", 60, 40, {270, true}, 270, std::min(kPageWidth / 40, kPageHeight / 60)},
    {"landscape_at_one_to_one_stays", 60, 40, {std::nullopt, false}, 0, 1},
    {"portrait_fitted_stays", 40, 60, {std::nullopt, true}, 0, std::min(kPageWidth / 40, kPageHeight / 60)},
    {"square_fitted_stays", 50, 50, {std::nullopt, true}, 0, kPageWidth / 50},
    {"page_shaped_fitted_stays", kPageWidth / 2, kPageHeight / 2, {std::nullopt, true}, 0, 2},
};

class FitTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(FitTurn, TurnsOnlyWhenTheDrawingGrows) {
    const TurnCase& c = GetParam();
    const PagePlacement placement(kPortraitPage, c.width, c.height, c.placement);
    EXPECT_EQ(placement.rotation(), c.rotation);
    EXPECT_NEAR(placement.scale(), c.scale, 1e-9);
    EXPECT_FALSE(placement.clipped());
}

INSTANTIATE_TEST_SUITE_P(Drawings, FitTurn, ::testing::ValuesIn(kTurnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Turned clockwise, the drawing's top-left corner is the top-right corner
// of what is placed, centred across the page and touching its top and bottom.
TEST(FitTurn, TheTurnIsClockwiseAndCentred) {
    const PagePlacement placement(kPortraitPage, 60, 40, {std::nullopt, true});
    const double pixels_per_mm = 360 / 25.4, scale = placement.scale();
    const double margin = (kPageWidth - 40 * scale) / 2;
    const auto [x, y] = placement.to_device_exact(0, 0);
    EXPECT_NEAR(x, (kPageWidth - margin) * pixels_per_mm - 0.5, 1e-6);
    EXPECT_NEAR(y, kPortraitPage.top_row_y + 0.5, 1e-6);
    const auto [far_x, far_y] = placement.to_device_exact(60, 40);
    EXPECT_NEAR(far_x, margin * pixels_per_mm - 0.5, 1e-6);
    EXPECT_NEAR(far_y, kPortraitPage.top_row_y + 0.5 - kPageHeight * pixels_per_mm, 1e-6);
}

}  // namespace
