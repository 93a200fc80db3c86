// How the streaming image path asks a row source for its strips: the mode
// the device writes them in, and the values of the strip request record.
#pragma once

#include <array>
#include <cstdint>

#include "raster/raster_driver.h"
#include "vexel/rendition.h"
#include "vexel/shared_image.h"

enum class Strip_Mode {
    temporary_indexed,  // palette indices into a temporary palette image, pasted
    temporary_rgb,      // RGB into a temporary 32-bit image, pasted
    direct_rgb,         // RGB straight into the page, transparent pixels left alone
    temporary_bitonal,  // bits into a temporary 1-bit image, pasted
    direct_bitonal,     // one value per pixel straight into the page bits
};

inline bool uses_temporary_image(Strip_Mode mode) {
    return mode != Strip_Mode::direct_rgb && mode != Strip_Mode::direct_bitonal;
}

// The largest number of pixel bytes a strip holds.
constexpr int32_t kStripBytes = 524288;

// The mode and the values that stay the same for every strip of one image.
struct Strip_Plan {
    Strip_Mode mode = Strip_Mode::temporary_rgb;
    int32_t byte_width = 0;  // bytes of one strip row
    int32_t rows = 0;        // rows of a full strip
    int32_t count = 0;       // strips of the image
    VT_Strip_Request request;
    // The palette the request points to: red, green, blue per entry.
    std::array<uint8_t, 3 * VT_Palette::capacity> palette{};
    // Indexed mode: the palette of the temporary image (red, green, blue, 255).
    std::array<uint32_t, VT_Palette::capacity> image_palette{};
};

// Advances the picture counter, chooses the mode by the device's colour
// system (advancing the counter once more for the indexed and direct bitonal
// modes) and fills the request's values except the clip and the rows of each
// strip, for a source of `width` x `height` pixels. False for a colour
// system the device does not know.
bool plan_strips(RASTER_Driver& device, const VT_Rendition* rendition, const VT_Image_Row_Source& source,
                 int32_t width, int32_t height, Strip_Plan& plan);
