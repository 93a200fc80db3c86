/*
 * Checks the colour cube. Validity needs two to 256 levels in every channel and a positive gamma,
 * and an invalid cube has size 0. Levels set later are checked again. Positions map to colours
 * with blue varying fastest and evenly spaced levels at gamma 1. Channels may have different level
 * counts, and a gamma above one lifts the middle levels.
 */
#include <gtest/gtest.h>

#include <set>

#include "vexel/color_cube.h"

namespace {

struct Validity {
    VT_Int_RGB levels;
    float gamma;
    bool valid;
};

TEST(ColorCube, IsValidWithTwoTo256LevelsPerChannelAndAPositiveGamma) {
    // Covers the edge counts 2 and 256 as valid, and 1, 0, negative and 257 as invalid, as well as
    // gamma 0 and -1.
    const Validity cases[] = {
        {{2, 2, 2}, 1.0f, true},     {{6, 6, 6}, 1.0f, true},   {{256, 2, 3}, 1.0f, true},
        {{1, 6, 6}, 1.0f, false},    {{6, 0, 6}, 1.0f, false},  {{6, 6, -6}, 1.0f, false},
        {{257, 2, 2}, 1.0f, false},  {{6, 6, 6}, 0.0f, false},  {{6, 6, 6}, -1.0f, false},
    };
    for (const Validity& c : cases) {
        const VT_Color_Cube cube(c.levels, c.gamma, 0);
        const int expected_size = c.valid ? c.levels.red * c.levels.green * c.levels.blue : 0;
        EXPECT_EQ(cube.valid(), c.valid) << c.levels.red << "," << c.levels.green << "," << c.levels.blue << " "
                                         << c.gamma;
        EXPECT_EQ(cube.size(), expected_size) << c.levels.red << "," << c.levels.green << "," << c.levels.blue;
    }
}

TEST(ColorCube, SettingTheLevelsChecksTheCubeAgain) {
    VT_Color_Cube cube({2, 2, 2}, 1.0f, 0);
    cube.set_levels({6, 6, 1});
    EXPECT_FALSE(cube.valid());
    // Blue with one level makes the cube invalid, so even position 0 answers 0.
    EXPECT_EQ(cube.color(0), 0u);
    cube.set_levels({6, 6, 6});
    EXPECT_TRUE(cube.valid());
    // 6 x 6 x 6 = 216.
    EXPECT_EQ(cube.size(), 216);
    cube.set_base_index(1);
    EXPECT_EQ(cube.base_index(), 1);
}

uint32_t opaque_rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

TEST(ColorCube, SixEvenlySpacedLevelsWithBlueVaryingFastest) {
    const VT_Color_Cube cube({6, 6, 6}, 1.0f, 1);
    EXPECT_EQ(cube.color(0), opaque_rgb(0, 0, 0));
    // Level 1 of 6 at gamma 1 is 255 / 5 = 51.
    EXPECT_EQ(cube.color(1), opaque_rgb(0, 0, 51));
    EXPECT_EQ(cube.color(6), opaque_rgb(0, 51, 0));
    EXPECT_EQ(cube.color(36), opaque_rgb(51, 0, 0));
    // Position 94 holds red level 2, green level 3 and blue level 4.
    EXPECT_EQ(cube.color(36 * 2 + 6 * 3 + 4), opaque_rgb(102, 153, 204));
    EXPECT_EQ(cube.color(215), opaque_rgb(255, 255, 255));
    // One past the last position, and below the first, both answer 0.
    EXPECT_EQ(cube.color(216), 0u);
    EXPECT_EQ(cube.color(-1), 0u);

    // Every colour of the cube is a different combination of the six levels.
    const std::set<uint32_t> levels{0, 51, 102, 153, 204, 255};
    std::set<uint32_t> colors;
    for (int position = 0; position < cube.size(); ++position) {
        const uint32_t color = cube.color(position);
        EXPECT_EQ(color >> 24, 0xFFu) << position;
        // Every channel byte must be one of the six levels.
        for (const int shift : {0, 8, 16}) EXPECT_TRUE(levels.count(color >> shift & 0xFFu)) << position;
        colors.insert(color);
    }
    // 216 different colours show that no two positions share a combination of levels.
    EXPECT_EQ(colors.size(), 216u);
}

TEST(ColorCube, ChannelsOfDifferentLevelCountsAndAGammaAboveOneBrightenTheLevels) {
    const VT_Color_Cube uneven({2, 3, 5}, 1.0f, 0);
    // Position 1 is blue level 1 of 5: 255 x 0.25 = 63.75 rounds to 64.
    EXPECT_EQ(uneven.color(1), opaque_rgb(0, 0, 64));     // blue: 0, 64, 128, 191, 255 (rounded)
    // Position 5 is green level 1 of 3: 127.5 rounds up to 128.
    EXPECT_EQ(uneven.color(5), opaque_rgb(0, 128, 0));    // green: 0, 128, 255
    // Position 15 is red level 1, since each red level spans 3 x 5 positions.
    EXPECT_EQ(uneven.color(15), opaque_rgb(255, 0, 0));   // red: 0, 255
    // Position 29 is the last of the 2 x 3 x 5 = 30.
    EXPECT_EQ(uneven.color(29), opaque_rgb(255, 255, 255));

    // At gamma 2 each level fraction is raised to the power one half.
    const VT_Color_Cube bright({3, 3, 3}, 2.0f, 0);
    EXPECT_EQ(bright.color(1), opaque_rgb(0, 0, 180));  // 255 x 0.5 ^ 0.5
    EXPECT_EQ(bright.color(26), opaque_rgb(255, 255, 255));
}

}  // namespace
