// The colours of the Custom Properties dialog's colour boxes: the standard
// colours with their stored values and swatches, the host's colour indexes,
// and how a box's selection follows a colour value. The boxes themselves
// draw and pick with these; nothing here needs a window.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "windows.h"

// Colour values are 0x00BBGGRR, as the custom items hold them.
using ColorValue = long;

struct StandardColor {
    UINT name_id;        // the name in the module's string table
    ColorValue stored;   // item data of the entry and value of the custom item
    ColorValue swatch;   // the colour drawn beside the name
};

// The entries of every colour box in list order. "White" and "Black" are
// stored exchanged against their swatches. The print-colour boxes add the
// Other Colors entry as row 8 (its name is string 11, its swatch the box's
// custom colour).
inline constexpr std::size_t kStandardColorCount = 8;
inline constexpr std::array<StandardColor, kStandardColorCount> StandardColorTable = {{
    {3, 0x000000, 0xFFFFFF},   // White
    {4, 0x0000FF, 0x0000FF},   // Red
    {5, 0x00FFFF, 0x00FFFF},   // Yellow
    {6, 0x00FF00, 0x00FF00},   // Green
    {7, 0xFFFF00, 0xFFFF00},   // Cyan
    {8, 0xFF0000, 0xFF0000},   // Blue
    {9, 0xFF00FF, 0xFF00FF},   // Magenta
    {10, 0xFFFFFF, 0x000000},  // Black
}};
inline constexpr int kOtherColorsRow = 8;
inline constexpr UINT kOtherColorsNameId = 11;

// A custom colour that no colour was picked for yet: all bits set.
inline constexpr ColorValue kNoCustomColor = 0xFFFFFFFF;

// The host colour dialog's 256 colours by index.
inline constexpr std::size_t kColorIndexCount = 256;
extern const std::array<ColorValue, kColorIndexCount> ColorIndexTable;

// The index handed to the host colour dialog for a colour value: the
// standard colours by their meaning (stored "White" 0x000000 is index 0,
// stored "Black" 0xFFFFFF index 7), any other value the first index 1-255
// holding it, else 0.
int color_index_of(ColorValue value);

// The colour the host colour dialog chose: the value at the returned index
// when it differs from the index passed and lies in 1-255; nothing else is a
// new choice.
std::optional<ColorValue> picked_color(int passed_index, int returned_index);

// The row of the standard colour stored as `value`.
std::optional<int> standard_color_row(ColorValue value);

// The row a box selects when it is filled with a value: its standard row; in
// a print-colour box (with the Other Colors row) that row for any other
// value; in a screen-colour box no row.
std::optional<int> row_for_filling(ColorValue value, bool with_other_colors);

// The row a box selects after a colour choice: the standard row of the
// value, or the row selected before.
int row_after_choice(ColorValue value, int selected_row);

// The custom colour a data exchange finds for a value: a value that is no
// standard colour but one of the indexes 1-255.
std::optional<ColorValue> custom_color_of(ColorValue value);

// A colour as a palette-relative colour reference, for drawing swatches.
inline constexpr DWORD palette_relative(ColorValue value) {
    return (static_cast<DWORD>(value) & 0x00FFFFFFu) | 0x02000000u;
}
