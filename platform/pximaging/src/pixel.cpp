#include "pximaging/pixel.h"

#include "pixel_packing.h"

namespace Pixmo {

Pixel::Pixel(int bitsPerPixel)
    : bits_(bitsPerPixel == 1 || bitsPerPixel == 8 ? bitsPerPixel : 32),
      mask_(detail::pixelMask(bits_)) {}

}  // namespace Pixmo
