/*
 * Fixes the width at 1, 8 or 32 bits and its value mask.
 */
#include "pximaging/pixel.h"

#include "pixel_packing.h"

namespace Pixmo {

Pixel::Pixel(int bitsPerPixel)
    : m_bits(bitsPerPixel == 1 || bitsPerPixel == 8 ? bitsPerPixel : 32),
      m_mask(detail::pixelMask(m_bits)) {}

}  // namespace Pixmo
