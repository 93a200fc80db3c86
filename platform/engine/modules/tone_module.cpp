// "QX_MODA61.DLL": the tone curve of the page's gamma and the colour density
// of the paper, folded into one table per channel value.
#include <algorithm>
#include <cmath>

#include "module_abi.h"

namespace {

// v' = round(255 x (v / 255)^(gamma / 180)); gamma 180 leaves v unchanged.
int tone(int value, int32_t gamma) {
    return static_cast<int>(std::lround(255.0 * std::pow(value / 255.0, gamma / 180.0)));
}

// The density scales the amount of ink (255 - v) by density / 1024.
int apply_density(int value, int32_t density) {
    const int ink = std::min(255, (255 - value) * density / 1024);
    return 255 - ink;
}

void build_channel_table(int32_t gamma, int32_t density, uint8_t* table) {
    for (int value = 0; value < 256; ++value)
        table[value] = static_cast<uint8_t>(apply_density(tone(value, gamma), density));
}

const QxToneModule kModule{kQxModuleAbi, build_channel_table};

}  // namespace

extern "C" QX_MODULE_EXPORT const QxToneModule* qx_tone_module() { return &kModule; }
