#include "dialog_units.h"

#include <cmath>

namespace win32 {

namespace {

// value * numerator / denominator, rounded to the nearest whole number.
LONG scaled(LONG value, long numerator, long denominator) {
    return static_cast<LONG>(std::lround(static_cast<double>(value) * numerator / denominator));
}

}  // namespace

RECT dialog_units_to_pixels(WORD font_size, RECT units) {
    const long across = (3L * font_size + 2) / 4;
    const long down = (13L * font_size + 4) / 8;
    return {scaled(units.left, across, 4), scaled(units.top, down, 8), scaled(units.right, across, 4),
            scaled(units.bottom, down, 8)};
}

}  // namespace win32
