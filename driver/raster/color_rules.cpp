/*
 * Applies the colour substitution rules to a page. On indexed pages prepare_indexed_table fills
 * the palette RGB table, resolve_substitution_indices then finds the palette indices the rules map
 * between, and substitute_index maps each pixel index through them. RGB pixels instead go through
 * convert_rgb_pixel, which matches them in the raster's black/white-exchanged form.
 */
#include "raster/color_rules.h"

#include "output/page_colors.h"

namespace {

// The length of each per-rule array in ColorSubstitution.
constexpr std::size_t kRuleCount = 3;

RGBTriple triple_of(const PaletteRGB& rgb) {
    return {static_cast<uint8_t>(rgb.red), static_cast<uint8_t>(rgb.green), static_cast<uint8_t>(rgb.blue)};
}

PaletteRGB table_entry_of(const RGBTriple& rgb) { return {rgb.red, rgb.green, rgb.blue}; }

RGBTriple palette_color(const VT_Palette& palette, int index) { return triple_of(palette_rgb(palette.entry(index))); }

// The raster stores pure black and pure white exchanged.
RGBTriple exchanged(const RGBTriple& rgb) {
    if (rgb == RGBTriple{0, 0, 0}) return {255, 255, 255};
    if (rgb == RGBTriple{255, 255, 255}) return {0, 0, 0};
    return rgb;
}

// Only the colour rules count: with the master switch off or all-to-black on, no colour is a
// source in force.
bool is_source_in_force(const ColorSubstitution& rules, const RGBTriple& color) {
    if (!rules.change_color || rules.draw_to_black) return false;
    for (std::size_t k = 0; k < kRuleCount; ++k)
        if (rules.rule_enabled[k] && rules.source[k] == color) return true;
    return false;
}

}  // namespace

void prepare_indexed_table(const VT_Palette& palette, const ColorSubstitution& rules, bool grayscale,
                           PaletteRGBTable& table) {
    for (int index = 0; index < VT_Palette::capacity; ++index) {
        const PaletteRGB color = palette_rgb(palette.entry(index));
        PaletteRGB& entry = table[static_cast<std::size_t>(index)];
        if (grayscale) {
            const bool gray_already = color.red == color.green && color.green == color.blue;
            const int32_t gray = gray_already ? color.red : gray_of(color.red, color.green, color.blue);
            entry = {gray, gray, gray};
        } else if (!is_source_in_force(rules, triple_of(color))) {
            entry = color;
        }
    }
}

std::array<uint32_t, VT_Palette::capacity> image_palette(const VT_Palette& palette) {
    std::array<uint32_t, VT_Palette::capacity> colors{};
    for (int index = 0; index < VT_Palette::capacity; ++index) {
        const RGBTriple rgb = palette_color(palette, index);
        colors[static_cast<std::size_t>(index)] =
            uint32_t{rgb.red} | uint32_t{rgb.green} << 8 | uint32_t{rgb.blue} << 16 | 0xFF000000u;
    }
    return colors;
}

void resolve_substitution_indices(const VT_Palette& palette, int32_t color_system, ColorSubstitution& rules,
                                  PaletteRGBTable& table) {
    rules.source_index = {-1, -1, -1};
    // Only colour system 0 resolves indices; with source_index already reset, substitute_index
    // maps nothing on other pages.
    if (color_system != 0 || !rules.change_color) return;

    if (rules.draw_to_black) {
        // Falls back to index 1 when no table entry is pure black; otherwise the lowest black
        // entry wins.
        rules.black_index = 1;
        for (int index = 0; index < VT_Palette::capacity; ++index)
            if (table[static_cast<std::size_t>(index)] == PaletteRGB{0, 0, 0}) {
                rules.black_index = index;
                break;
            }
        return;
    }

    rules.target_index = {-1, -1, -1};
    for (std::size_t k = 0; k < kRuleCount; ++k) {
        if (!rules.rule_enabled[k]) continue;
        // The source is looked up in the palette from index 0, the target in the table from the
        // top down.
        for (int index = 0; index < VT_Palette::capacity; ++index)
            if (palette_color(palette, index) == rules.source[k]) {
                rules.source_index[k] = index;
                break;
            }
        if (rules.source_index[k] == -1) continue;
        for (int index = VT_Palette::capacity - 1; index >= 0; --index)
            if (triple_of(table[static_cast<std::size_t>(index)]) == rules.target[k]) {
                rules.target_index[k] = index;
                break;
            }
        // No entry holds the target, so the source's entry is overwritten with it; a source at
        // index 5 then maps to 5 and prints the target colour.
        if (rules.target_index[k] == -1) {
            table[static_cast<std::size_t>(rules.source_index[k])] = table_entry_of(rules.target[k]);
            rules.target_index[k] = rules.source_index[k];
        }
    }
}

uint8_t substitute_index(const ColorSubstitution& rules, uint8_t index) {
    if (!rules.change_color) return index;
    // Index 0 is never replaced; every other index becomes black_index.
    if (rules.draw_to_black) return index == 0 ? 0 : static_cast<uint8_t>(rules.black_index);
    // The first rule whose resolved source index matches wins; rules without a source index are
    // skipped.
    for (std::size_t k = 0; k < kRuleCount; ++k)
        if (rules.source_index[k] != -1 && index == static_cast<uint8_t>(rules.source_index[k]))
            return static_cast<uint8_t>(rules.target_index[k]);
    return index;
}

void convert_rgb_pixel(const ColorSubstitution& rules, uint8_t* pixel) {
    if (!rules.change_color) return;
    // 255, 255, 255 is black in the exchanged raster form.
    if (rules.draw_to_black) {
        pixel[0] = pixel[1] = pixel[2] = 255;
        return;
    }
    const RGBTriple color{pixel[0], pixel[1], pixel[2]};
    for (std::size_t k = 0; k < kRuleCount; ++k) {
        // Sources are compared in exchanged form, so a black source matches a stored 255, 255,
        // 255.
        if (!rules.rule_enabled[k] || color != exchanged(rules.source[k])) continue;
        // A black target is written in exchanged form; the first matching rule ends the search,
        // and pixel[3] is never touched.
        const RGBTriple target = rules.target[k] == RGBTriple{0, 0, 0} ? RGBTriple{255, 255, 255} : rules.target[k];
        pixel[0] = target.red;
        pixel[1] = target.green;
        pixel[2] = target.blue;
        return;
    }
}
