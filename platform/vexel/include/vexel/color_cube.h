// Colour cubes: evenly spaced levels per channel, installed into a palette
// as one block of entries (VT_Palette::install).
#pragma once

#include <cstdint>

#include "vexel/generation.h"
#include "vexel/object.h"

// Three integers, one per channel.
struct VT_Int_RGB {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
};

// A cube of levels.red x levels.green x levels.blue colours placed at
// consecutive palette entries from the base index on, blue varying fastest,
// then green, then red. Level i of a channel with n levels has the intensity
// 255 x (i / (n - 1)) ^ (1 / gamma), rounded; a gamma of 1 spaces the levels
// evenly (6 levels: 0, 51, 102, 153, 204, 255).
class VEXEL_API VT_Color_Cube : public VT_Object {
public:
    static constexpr int max_levels = 256;

    VT_Color_Cube(const VT_Int_RGB& levels, float gamma, int base_index);

    // Sets the levels and checks the cube again: it is valid when every
    // channel has 2 to 256 levels and the gamma is positive.
    void set_levels(const VT_Int_RGB& levels);
    void set_base_index(int base_index) { m_base_index = base_index; }

    const VT_Int_RGB& levels() const { return m_levels; }
    float gamma() const { return m_gamma; }
    int base_index() const { return m_base_index; }
    bool valid() const { return m_valid; }
    // Number of colours of a valid cube; 0 for an invalid one.
    int size() const;
    // The host colour (alpha 255) of the cube's colour at a position
    // 0 .. size() - 1, counted from the base index; 0 outside.
    uint32_t color(int position) const;

private:
    int level_value(int level, int count) const;

    VT_Int_RGB m_levels;
    float m_gamma;
    int m_base_index;
    bool m_valid = false;
};
