/*
 * Describes a cube of channel levels shaped by a gamma curve, and maps each position in it to an
 * opaque colour with red, green and blue in the low three bytes. Validity needs two to max_levels
 * levels per channel and a positive gamma, and is checked again on every set_levels.
 */
#include "vexel/color_cube.h"

#include <cmath>

namespace {
bool valid_level_count(int32_t count) { return count >= 2 && count <= VT_Color_Cube::max_levels; }
}  // namespace

VT_Color_Cube::VT_Color_Cube(const VT_Int_RGB& levels, float gamma, int base_index)
    : m_gamma(gamma), m_base_index(base_index) {
    // m_gamma is already set by the initialiser list here, so the validity check sees the real
    // gamma.
    set_levels(levels);
}

void VT_Color_Cube::set_levels(const VT_Int_RGB& levels) {
    m_levels = levels;
    m_valid = valid_level_count(levels.red) && valid_level_count(levels.green) && valid_level_count(levels.blue) &&
              m_gamma > 0.0f;
}

// An invalid cube has size 0, so color answers 0 for every position.
int VT_Color_Cube::size() const { return m_valid ? m_levels.red * m_levels.green * m_levels.blue : 0; }

int VT_Color_Cube::level_value(int level, int count) const {
    const double fraction = static_cast<double>(level) / (count - 1);
    // Example: level 2 of 6 at gamma 1 is 2/5 of 255, which is 102.
    return static_cast<int>(std::lround(255.0 * std::pow(fraction, 1.0 / static_cast<double>(m_gamma))));
}

uint32_t VT_Color_Cube::color(int position) const {
    if (position < 0 || position >= size()) return 0;
    // Blue varies fastest: position 94 in a 6x6x6 cube gives blue 4, green 15 % 6 = 3 and red 94 /
    // 36 = 2.
    const int blue = position % m_levels.blue;
    const int green = position / m_levels.blue % m_levels.green;
    const int red = position / (m_levels.blue * m_levels.green);
    return 0xFF000000u | static_cast<uint32_t>(level_value(red, m_levels.red)) << 16 |
           static_cast<uint32_t>(level_value(green, m_levels.green)) << 8 |
           static_cast<uint32_t>(level_value(blue, m_levels.blue));
}
