// The colour rules on image pixels: index substitution on indexed pages,
// the RGB rules on RGB pages, and dots left as they were drawn.
#include <gtest/gtest.h>

#include "image_page.h"

namespace {

// Item colours are 0x00BBGGRR.
constexpr long kRedItem = 0x0000FF;
constexpr long kBlueItem = 0xFF0000;
constexpr long kGreenItem = 0x00FF00;

// Host colours, 0xAARRGGBB.
constexpr uint32_t kRed = 0xFFFF0000u;

CustomItems rule(int k, long source, long target) {
    static const wchar_t* const names[3][3] = {
        {L"RASTER_ConvertColor1", L"RASTER_RGB_Compare1_IndexColor", L"RASTER_RGB_Swap1_IndexColor"},
        {L"RASTER_ConvertColor2", L"RASTER_RGB_Compare2_IndexColor", L"RASTER_RGB_Swap2_IndexColor"},
        {L"RASTER_ConvertColor3", L"RASTER_RGB_Compare3_IndexColor", L"RASTER_RGB_Swap3_IndexColor"}};
    return {{names[k - 1][0], 1}, {names[k - 1][1], source}, {names[k - 1][2], target}};
}

CustomItems rules(std::initializer_list<CustomItems> parts) {
    CustomItems items = {{L"RASTER_ChangeColor", 1}};
    for (const CustomItems& part : parts) items.insert(items.end(), part.begin(), part.end());
    return items;
}

class ImageColorRules : public ImagePage {
protected:
    // The last palette index of a colour (0xRRGGBB).
    int last_palette_index(uint32_t rgb) {
        for (int i = VT_Palette::capacity - 1; i >= 0; --i)
            if ((RasterDriverTestAccess::palette_entry(device(), i) & 0xFFFFFFu) == rgb) return i;
        return -1;
    }

    // One pixel of an rgb32 image at (x, y).
    void rgb_pixel(uint32_t host_color, int32_t x, int32_t y) {
        rgb32(in_color(0), {x, y, 0}, {x, y, 0}, 4, {host_color});
    }
};

TEST_F(ImageColorRules, RedToBlueOnAnIndexedPagePrintsImagesBlueAndLeavesDotsRed) {
    begin_page(kIndexedEntry, 0xFFFFFF, rules({rule(1, kRedItem, kBlueItem)}));
    const int red = palette_index(0xFF0000);
    const int blue = last_palette_index(0x0000FF);
    ASSERT_GE(red, 0);
    ASSERT_GE(blue, 0);
    const ColorSubstitution& substitution = RasterDriverTestAccess::substitution(device());
    EXPECT_EQ(substitution.source_index[0], red);
    EXPECT_EQ(substitution.target_index[0], blue);

    index8(in_color(0), {2, 5, 0}, {3, 5, 0}, 2, {static_cast<uint8_t>(red), 9});
    EXPECT_EQ(pixel(2, 5), static_cast<uint32_t>(blue));
    EXPECT_EQ(pixel(3, 5), 9u);  // no rule for it
    dot(in_color(kRed, red), 6, 5);
    EXPECT_EQ(pixel(6, 5), static_cast<uint32_t>(red));
}

TEST_F(ImageColorRules, ATargetNotInTheTableTakesTheSourcesEntryForImagesAndDots) {
    begin_page(kIndexedEntry, 0xFFFFFF, rules({rule(1, kRedItem, 0x030201)}));
    const int red = palette_index(0xFF0000);
    ASSERT_GE(red, 0);
    const ColorSubstitution& substitution = RasterDriverTestAccess::substitution(device());
    // The table entry of red now holds (1, 2, 3): images and dots in red
    // both print it.
    EXPECT_EQ(substitution.source_index[0], red);
    EXPECT_EQ(substitution.target_index[0], red);
    index8(in_color(0), {2, 5, 0}, {2, 5, 0}, 1, {static_cast<uint8_t>(red)});
    dot(in_color(kRed, red), 3, 5);
    EXPECT_EQ(pixel(2, 5), static_cast<uint32_t>(red));
    EXPECT_EQ(pixel(3, 5), static_cast<uint32_t>(red));
}

struct RGB_Rule_Case {
    const char* name;
    CustomItems items;
    uint32_t host_color;  // the image pixel
    uint32_t stored;      // its raster bytes, red in the low byte
};

class RGBImageRules : public ImageColorRules, public ::testing::WithParamInterface<RGB_Rule_Case> {};

TEST_P(RGBImageRules, ConvertRGBImagePixels) {
    begin_page(kRGBEntry, 0xFFFFFF, GetParam().items);
    rgb_pixel(GetParam().host_color, 4, 6);
    EXPECT_EQ(pixel(4, 6), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RGBImageRules,
    ::testing::Values(
        RGB_Rule_Case{"no_rules", {}, kRed, 0x0000FF},
        RGB_Rule_Case{"red_to_blue", rules({rule(1, kRedItem, kBlueItem)}), kRed, 0xFF0000},
        // White and black targets are both held as 0, 0, 0 and print black
        // (stored as 255, 255, 255 in the exchanged raster).
        RGB_Rule_Case{"white_target_prints_black", rules({rule(1, kRedItem, 0xFFFFFF)}), kRed, 0xFFFFFF},
        RGB_Rule_Case{"black_target_prints_black", rules({rule(1, kRedItem, 0x000000)}), kRed, 0xFFFFFF},
        // Black and white are exchanged before the comparison: a rule for
        // black finds the black pixels.
        RGB_Rule_Case{"black_source", rules({rule(1, 0x000000, kRedItem)}), 0xFF000000u, 0x0000FF},
        RGB_Rule_Case{"white_source", rules({rule(2, 0xFFFFFF, kGreenItem)}), 0xFFFFFFFFu, 0x00FF00},
        RGB_Rule_Case{"first_of_two_rules_wins", rules({rule(1, kRedItem, kBlueItem), rule(2, kRedItem, kGreenItem)}),
                      kRed, 0xFF0000},
        RGB_Rule_Case{"all_to_black_takes_white_too", CustomItems{{L"RASTER_ChangeColor", 1}, {L"RASTER_Draw2Black", 1}},
                      0xFFFFFFFFu, 0xFFFFFF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageColorRules, DotsOnAnRGBPageStayUnconverted) {
    begin_page(kRGBEntry, 0xFFFFFF, rules({rule(1, kRedItem, kBlueItem)}));
    dot(in_color(kRed), 4, 6);
    EXPECT_EQ(pixel(4, 6), 0x0000FFu);
}

// On grayscale pages the print job turns colours grey. An indexed page's
// table holds only greys, so a coloured target is not found there: the
// source's entry takes it and images keep the source index. RGB images get
// the rules in the raster as on colour pages.
TEST_F(ImageColorRules, GrayscalePagesKeepTheRulesOnImages) {
    const int gray_indexed = add_entry(VT_COLOR_INDEXED, -256);
    begin_page(gray_indexed, 0xFFFFFF, rules({rule(1, kRedItem, kBlueItem)}));
    const int red = palette_index(0xFF0000);
    ASSERT_GE(red, 0);
    EXPECT_EQ(RasterDriverTestAccess::substitution(device()).source_index[0], red);
    EXPECT_EQ(RasterDriverTestAccess::substitution(device()).target_index[0], red);
    index8(in_color(0), {2, 5, 0}, {3, 5, 0}, 2, {static_cast<uint8_t>(red), 9});
    EXPECT_EQ(pixel(2, 5), static_cast<uint32_t>(red));
    EXPECT_EQ(pixel(3, 5), 9u);

    const int gray_rgb = add_entry(VT_COLOR_RGB, -256);
    begin_page(gray_rgb, 0xFFFFFF, rules({rule(1, kRedItem, kBlueItem)}));
    rgb_pixel(kRed, 4, 6);
    EXPECT_EQ(pixel(4, 6), 0xFF0000u);
}

}  // namespace
