// Pixel values of images in the page raster, and the temporary rows the
// image actions convert them in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexel/object.h"

// The raster stores pure black and pure white exchanged, so that a
// zero-filled page prints white. Works on the three colour bytes of a value
// in either byte order; the fourth byte stays.
inline uint32_t exchange_black_white(uint32_t value) {
    constexpr uint32_t color_bytes = 0x00FFFFFFu;
    if ((value & color_bytes) == 0) return value | color_bytes;
    if ((value & color_bytes) == color_bytes) return value & ~color_bytes;
    return value;
}

// A host colour (byte 0 blue, 1 green, 2 red, 3 alpha) in raster order
// (byte 0 red, 1 green, 2 blue, 3 alpha).
inline uint32_t to_raster_order(uint32_t host) {
    return (host & 0xFF00FF00u) | (host >> 16 & 0xFFu) | (host & 0xFFu) << 16;
}

// A block of `count` values from the host allocator, freed when it goes out
// of scope; empty when the allocation failed or `count` is 0.
template <class T>
class Host_Buffer {
public:
    explicit Host_Buffer(std::size_t count)
        : m_data(count ? static_cast<T*>(VT_allocate(count * sizeof(T))) : nullptr) {}
    ~Host_Buffer() { VT_free(m_data); }
    Host_Buffer(const Host_Buffer&) = delete;
    Host_Buffer& operator=(const Host_Buffer&) = delete;

    explicit operator bool() const { return m_data != nullptr; }
    T* get() const { return m_data; }
    T& operator[](std::size_t i) const { return m_data[i]; }

private:
    T* m_data;
};
