/*
 * Computes the 800 x 600 photo as packed 8-bit RGB, three bytes a pixel, row by row from the top.
 * Each channel blends the pixel's relative position with sine ripples, and a checker of 40 x 30
 * pixel cells darkens red and green.
 */
#include "photo.h"

#include <algorithm>
#include <cmath>

namespace bench {

std::vector<std::uint8_t> photo_pixels() {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(std::size_t{photo_pixels_wide} * photo_pixels_high * 3);
    // Clamps to 0..1 and maps that to 20..230, so no channel reaches 255 and no pixel is white; a
    // value of 1 gives 20 + 210 = 230.
    const auto channel = [](double value) { return static_cast<std::uint8_t>(20 + 210 * std::clamp(value, 0.0, 1.0)); };
    for (unsigned y = 0; y < photo_pixels_high; ++y) {
        for (unsigned x = 0; x < photo_pixels_wide; ++x) {
            const double u = static_cast<double>(x) / photo_pixels_wide, v = static_cast<double>(y) / photo_pixels_high;
            // A sky-to-ground gradient with ripples and a checked facade.
            const double ripple = 0.5 + 0.5 * std::sin(u * 40 + std::cos(v * 13) * 3);
            const double facade = ((x / 40 + y / 30) % 2 == 0) ? 0.15 : 0.0;
            rgb.push_back(channel(0.3 + 0.5 * v + 0.2 * ripple - facade));
            rgb.push_back(channel(0.5 + 0.3 * std::sin(u * 7) * (1 - v) - facade));
            rgb.push_back(channel(0.9 - 0.6 * v + 0.1 * ripple));
        }
    }
    return rgb;
}

}  // namespace bench
