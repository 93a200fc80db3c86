#include "dialog_units.h"

#include <cmath>

#include "dialog_font.h"

namespace win32 {

namespace {

// value * numerator / denominator, rounded to the nearest whole number.
LONG scaled(LONG value, long numerator, long denominator) {
    return static_cast<LONG>(std::lround(static_cast<double>(value) * numerator / denominator));
}

}  // namespace

BaseUnits dialog_base_units(WORD font_size) {
    if (const std::optional<FontMetrics> metrics = dialog_font_metrics(font_size))
        return {metrics->average_width, metrics->height};
    // Without the font: the units of the classic system font scaled to the size.
    return {(3L * font_size + 2) / 4, (13L * font_size + 4) / 8};
}

RECT dialog_units_to_pixels(WORD font_size, RECT units) {
    const BaseUnits base = dialog_base_units(font_size);
    return {scaled(units.left, base.across, 4), scaled(units.top, base.down, 8), scaled(units.right, base.across, 4),
            scaled(units.bottom, base.down, 8)};
}

}  // namespace win32
