// Lengths: millimetres and dots.
#pragma once

inline constexpr double kMillimetresPerInch = 25.4;

// A length in millimetres as dots of `dpi`, in the precision of `Number`:
// page set-up measures the printable area in single precision, the engine's
// job record in double.
template <class Number>
constexpr Number dots_of_millimetres(Number millimetres, Number dpi) {
    return millimetres / static_cast<Number>(kMillimetresPerInch) * dpi;
}
