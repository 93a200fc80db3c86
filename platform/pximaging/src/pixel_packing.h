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

// Sets pixels 0..count-1 of a packed row to `value`, which fits the width;
// 1-bit counts are whole bytes.
inline void fillPixels(uint8_t* row, std::size_t count, int bits, uint32_t value) {
    switch (bits) {
    case 1:
        std::memset(row, value ? 0xFF : 0x00, count / 8);
        break;
    case 8:
        std::memset(row, static_cast<int>(value), count);
        break;
    default: {
        if (count == 0) {
            return;
        }
        // The filled prefix doubles with each copy.
        std::memcpy(row, &value, sizeof value);
        const std::size_t total = count * 4;
        for (std::size_t done = 4; done < total;) {
            const std::size_t step = done < total - done ? done : total - done;
            std::memcpy(row + done, row, step);
            done += step;
        }
        break;
    }
    }
}

}  // namespace Pixmo::detail
