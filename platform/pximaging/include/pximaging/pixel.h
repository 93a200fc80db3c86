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

    void setZero() { m_value = 0; }
    void setValue(uint32_t value) { m_value = value & m_mask; }
    uint32_t value() const { return m_value; }
    int bitsPerPixel() const { return m_bits; }

private:
    int m_bits = 32;
    uint32_t m_mask = 0xFFFFFFFFu;
    uint32_t m_value = 0;
};

}  // namespace Pixmo
