// The colour handling of the page being printed, decided when the page
// begins and read when it is printed: whether its colours print as greys.
// Module-wide, like the palette RGB table (output/print_path_state.h).
#pragma once

#include <cstdint>

struct PageGrayscale {
    bool rgb = false;      // an RGB page whose pixels print as greys
    bool indexed = false;  // an indexed page whose palette RGB table holds greys
};

// The grey of a colour: (30 red + 59 green + 11 blue) / 100.
constexpr int32_t gray_of(int32_t red, int32_t green, int32_t blue) { return (30 * red + 59 * green + 11 * blue) / 100; }
