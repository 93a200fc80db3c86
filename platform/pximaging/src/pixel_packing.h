// Packing of pixels of 1, 8 and 32 bits into bytes, shared by the tile store,
// the row writers and the row readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Pixmo::detail {

// The bits a pixel of `bits` width can hold.
constexpr uint32_t pixelMask(int bits) {
    return bits >= 32 ? 0xFFFFFFFFu : (uint32_t{1} << bits) - 1;
}

// log2 of the pixel width: 0, 3 or 5.
constexpr int pixelShift(int bits) {
    return bits == 1 ? 0 : bits == 8 ? 3 : 5;
}

// Bytes holding `pixels` pixels, the last one possibly partly used.
constexpr std::size_t packedBytes(std::size_t pixels, int bits) {
    return (pixels * static_cast<std::size_t>(bits) + 7) / 8;
}

// Pixel `index` of a packed row; 1-bit pixels go most significant bit first.
inline uint32_t loadPixel(const uint8_t* row, std::size_t index, int bits) {
    switch (bits) {
    case 1:
        return (row[index >> 3] >> (7 - (index & 7))) & 1u;
    case 8:
        return row[index];
    default: {
        uint32_t value;
        std::memcpy(&value, row + index * 4, sizeof value);
        return value;
    }
    }
}

// Sets pixel `index` of a packed row to `value`, which fits the width.
inline void storePixel(uint8_t* row, std::size_t index, int bits, uint32_t value) {
    switch (bits) {
    case 1: {
        const uint8_t bit = static_cast<uint8_t>(0x80u >> (index & 7));
        uint8_t& byte = row[index >> 3];
        byte = value ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
        break;
    }
    case 8:
        row[index] = static_cast<uint8_t>(value);
        break;
    default:
        std::memcpy(row + index * 4, &value, sizeof value);
        break;
    }
}

}  // namespace Pixmo::detail
