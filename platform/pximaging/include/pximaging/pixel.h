// A pixel value of one of the imaging library's pixel formats.
#pragma once

#include <cstdint>

namespace Pixmo {

// Holds the value of one pixel of 1, 8 or 32 bits. The value is kept to the
// pixel's width: a 1-bit pixel set to 3 holds 1, an 8-bit one set to 0x1FF
// holds 0xFF.
class Pixel {
public:
    // A 32-bit pixel of value zero.
    Pixel() = default;
    // A pixel of 1, 8 or 32 bits of value zero; any other width counts as 32.
    explicit Pixel(int bitsPerPixel);

    void setZero() { value_ = 0; }
    void setValue(uint32_t value) { value_ = value & mask_; }
    uint32_t value() const { return value_; }
    int bitsPerPixel() const { return bits_; }

private:
    int bits_ = 32;
    uint32_t mask_ = 0xFFFFFFFFu;
    uint32_t value_ = 0;
};

}  // namespace Pixmo
