// Colour substitution: up to three rules each replacing one colour by
// another, or every colour printed in black. The rules reach indexed pages
// through the palette RGB table and the palette indices prepared for each
// page, and images through the index substitution and the RGB conversion.
#pragma once

#include <array>
#include <cstdint>

#include "output/palette_table.h"
#include "vexel/palette.h"

// An RGB colour of the rules.
struct RGBTriple {
    uint8_t red = 0, green = 0, blue = 0;

    bool operator==(const RGBTriple&) const = default;
};

struct ColorSubstitution {
    bool change_color = false;
    bool draw_to_black = false;
    std::array<bool, 3> rule_enabled{};
    std::array<RGBTriple, 3> source{};
    std::array<RGBTriple, 3> target{};
    std::array<int32_t, 3> source_index{-1, -1, -1};
    std::array<int32_t, 3> target_index{-1, -1, -1};
    // The palette index that all-to-black writes on indexed pages.
    int32_t black_index = 1;
};

// The palette RGB table of an indexed page: every entry the grey of its
// palette colour when `grayscale`, otherwise the palette colour, except that
// entries holding the source colour of a rule in force keep what they hold.
void prepare_indexed_table(const VT_Palette& palette, const ColorSubstitution& rules, bool grayscale,
                           PaletteRGBTable& table);

// The palette of the page image: each palette colour as the bytes red,
// green, blue, 255.
std::array<uint32_t, VT_Palette::capacity> image_palette(const VT_Palette& palette);

// The palette indices of the rules for the page, once the page is allocated:
// no source index on any page; on an indexed page with the rules on, the
// black index for all-to-black, or each rule's source and target index, a
// target colour missing from the table taking the source's entry.
void resolve_substitution_indices(const VT_Palette& palette, int32_t color_system, ColorSubstitution& rules,
                                  PaletteRGBTable& table);

// The palette index an indexed image pixel is written with.
uint8_t substitute_index(const ColorSubstitution& rules, uint8_t index);

// Applies the rules to one RGB image pixel already in raster order (red,
// green, blue, alpha) with black and white exchanged; alpha stays.
void convert_rgb_pixel(const ColorSubstitution& rules, uint8_t* pixel);
