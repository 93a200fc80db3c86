// Colour substitution on indexed pages and images: the palette RGB table of
// a page, the palette indices of the rules, and the per-pixel conversions.
#include <gtest/gtest.h>

#include "raster/color_rules.h"

namespace {

constexpr uint32_t host(uint8_t red, uint8_t green, uint8_t blue) {
    return 0xFF000000u | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}

// A palette of white at 0, red at 5, blue at 7 and 9, black elsewhere.
VT_Palette test_palette() {
    VT_Palette palette;
    for (int i = 0; i < VT_Palette::capacity; ++i) palette.set_entry(i, host(0, 0, 0));
    palette.set_entry(0, host(255, 255, 255));
    palette.set_entry(5, host(255, 0, 0));
    palette.set_entry(7, host(0, 0, 255));
    palette.set_entry(9, host(0, 0, 255));
    return palette;
}

// The table as the palette set-up leaves it.
PaletteRGBTable set_up_table(const VT_Palette& palette) {
    PaletteRGBTable table{};
    copy_palette_to_rgb_table(palette, table);
    return table;
}

ColorSubstitution one_rule(RGBTriple source, RGBTriple target) {
    ColorSubstitution rules;
    rules.change_color = true;
    rules.rule_enabled[0] = true;
    rules.source[0] = source;
    rules.target[0] = target;
    return rules;
}

TEST(IndexedPageTable, GreyscaleEntriesAreTheGreyOfTheirColour) {
    VT_Palette palette;
    palette.set_entry(0, host(200, 100, 50));
    palette.set_entry(1, host(77, 77, 77));
    palette.set_entry(2, host(255, 0, 0));
    palette.set_entry(3, host(0, 0, 255));
    PaletteRGBTable table{};
    prepare_indexed_table(palette, ColorSubstitution{}, true, table);
    EXPECT_EQ(table[0], (PaletteRGB{124, 124, 124}));
    EXPECT_EQ(table[1], (PaletteRGB{77, 77, 77}));
    EXPECT_EQ(table[2], (PaletteRGB{76, 76, 76}));
    EXPECT_EQ(table[3], (PaletteRGB{28, 28, 28}));
}

TEST(IndexedPageTable, EntriesOfASourceColourInForceKeepWhatTheyHold) {
    const VT_Palette palette = test_palette();
    PaletteRGBTable table{};
    table[5] = {1, 2, 3};  // what an earlier page wrote there
    prepare_indexed_table(palette, one_rule({255, 0, 0}, {9, 9, 9}), false, table);
    EXPECT_EQ(table[5], (PaletteRGB{1, 2, 3}));
    EXPECT_EQ(table[7], (PaletteRGB{0, 0, 255}));
    // Without the rules in force every entry is the palette's.
    prepare_indexed_table(palette, ColorSubstitution{}, false, table);
    EXPECT_EQ(table[5], (PaletteRGB{255, 0, 0}));
}

TEST(SubstitutionIndices, ASourceGoesToTheLastTableEntryOfItsTarget) {
    const VT_Palette palette = test_palette();
    PaletteRGBTable table = set_up_table(palette);
    ColorSubstitution rules = one_rule({255, 0, 0}, {0, 0, 255});
    prepare_indexed_table(palette, rules, false, table);
    resolve_substitution_indices(palette, 0, rules, table);
    EXPECT_EQ(rules.source_index[0], 5);
    EXPECT_EQ(rules.target_index[0], 9);
    EXPECT_EQ(table[5], (PaletteRGB{255, 0, 0}));  // dots drawn in red still print red
    EXPECT_EQ(substitute_index(rules, 5), 9);
    EXPECT_EQ(substitute_index(rules, 6), 6);

    // On an RGB page no rule has a palette index.
    resolve_substitution_indices(palette, 1, rules, table);
    EXPECT_EQ(rules.source_index[0], -1);
    EXPECT_EQ(substitute_index(rules, 5), 5);
}

TEST(SubstitutionIndices, ATargetMissingFromTheTableTakesTheSourceEntry) {
    const VT_Palette palette = test_palette();
    PaletteRGBTable table = set_up_table(palette);
    ColorSubstitution rules = one_rule({255, 0, 0}, {1, 2, 3});
    prepare_indexed_table(palette, rules, false, table);
    resolve_substitution_indices(palette, 0, rules, table);
    EXPECT_EQ(rules.source_index[0], 5);
    EXPECT_EQ(rules.target_index[0], 5);
    EXPECT_EQ(table[5], (PaletteRGB{1, 2, 3}));  // images and dots drawn in red print (1, 2, 3)

    // A source colour missing from the palette does nothing.
    ColorSubstitution absent = one_rule({10, 20, 30}, {0, 0, 255});
    resolve_substitution_indices(palette, 0, absent, table);
    EXPECT_EQ(absent.source_index[0], -1);
    EXPECT_EQ(absent.target_index[0], -1);
}

TEST(SubstitutionIndices, AllToBlackUsesTheFirstBlackEntry) {
    const VT_Palette palette = test_palette();
    PaletteRGBTable table = set_up_table(palette);
    ColorSubstitution rules;
    rules.change_color = rules.draw_to_black = true;
    prepare_indexed_table(palette, rules, false, table);
    resolve_substitution_indices(palette, 0, rules, table);
    EXPECT_EQ(rules.black_index, 1);
    EXPECT_EQ(substitute_index(rules, 0), 0);
    EXPECT_EQ(substitute_index(rules, 5), 1);

    table.fill({255, 255, 255});  // no black entry at all
    resolve_substitution_indices(palette, 0, rules, table);
    EXPECT_EQ(rules.black_index, 1);
    table[200] = {0, 0, 0};
    resolve_substitution_indices(palette, 0, rules, table);
    EXPECT_EQ(rules.black_index, 200);
}

struct RGBCase {
    const char* name;
    ColorSubstitution rules;
    std::array<uint8_t, 4> pixel;  // raster order, black and white exchanged
    std::array<uint8_t, 4> expected;
};

ColorSubstitution two_rules_one_source() {
    ColorSubstitution rules = one_rule({255, 0, 0}, {0, 255, 0});
    rules.rule_enabled[1] = true;
    rules.source[1] = {255, 0, 0};
    rules.target[1] = {0, 0, 255};
    return rules;
}

ColorSubstitution all_to_black() {
    ColorSubstitution rules;
    rules.change_color = rules.draw_to_black = true;
    return rules;
}

TEST(RGBConversion, RulesApplyToImagePixels) {
    const RGBCase cases[] = {
        {"red to blue", one_rule({255, 0, 0}, {0, 0, 255}), {255, 0, 0, 7}, {0, 0, 255, 7}},
        {"other colours stay", one_rule({255, 0, 0}, {0, 0, 255}), {254, 0, 0, 7}, {254, 0, 0, 7}},
        {"the first of two rules wins", two_rules_one_source(), {255, 0, 0, 0}, {0, 255, 0, 0}},
        // White is stored as 0,0,0 in the raster: a white source matches it.
        {"white source", one_rule({255, 255, 255}, {0, 0, 255}), {0, 0, 0, 0}, {0, 0, 255, 0}},
        {"black source", one_rule({0, 0, 0}, {0, 0, 255}), {255, 255, 255, 0}, {0, 0, 255, 0}},
        // A target of 0,0,0 (the item's white or black) is written as black.
        {"black target", one_rule({255, 0, 0}, {0, 0, 0}), {255, 0, 0, 9}, {255, 255, 255, 9}},
        {"all to black", all_to_black(), {12, 34, 56, 9}, {255, 255, 255, 9}},
        {"master switch off", ColorSubstitution{}, {255, 0, 0, 0}, {255, 0, 0, 0}},
    };
    for (const RGBCase& c : cases) {
        std::array<uint8_t, 4> pixel = c.pixel;
        convert_rgb_pixel(c.rules, pixel.data());
        EXPECT_EQ(pixel, c.expected) << c.name;
    }
}

}  // namespace
