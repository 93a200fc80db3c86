// The photo of a generated sheet: 800 x 600 pixels of smooth colour with
// some detail, computed rather than loaded, so the benchmark needs no files.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

inline constexpr unsigned photo_pixels_wide = 800, photo_pixels_high = 600;

// RGB, row by row from the top. No pixel is white, so every pixel of the
// photo is ink on the page.
std::vector<std::uint8_t> photo_pixels();

}  // namespace bench
