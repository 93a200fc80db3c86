// Pixel-by-pixel writing into an image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pximaging/storage_epochs.h"

namespace Pixmo {

class Image;

// Made by Image::makeWriteContext. Every put is checked against the image:
// a put of another width than the image's pixel format is ignored, and so is
// a pixel outside the image.
//
// A context keeps the tile of its last put in hand: a put that lands in the
// same tile is stored inline, without a call into the library, until the
// image moves or compresses its tiles.
class ImageContext {
public:
    ~ImageContext() = default;
    ImageContext(const ImageContext&) = delete;
    ImageContext& operator=(const ImageContext&) = delete;

    // 1-bit images: any non-zero bit writes 1.
    void put1(int32_t column, int32_t row, int bit) {
        uint32_t x = 0;
        if (uint8_t* line = cachedRow(column, row, 1, x)) {
            const auto mask = static_cast<uint8_t>(0x80u >> (x & 7));
            uint8_t& byte = line[x >> 3];
            byte = bit != 0 ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
            ++m_epochs.content;
            return;
        }
        putFromLibrary(column, row, 1, bit != 0 ? 1u : 0u);
    }
    // 8-bit images (grey value or palette index).
    void put8(int32_t column, int32_t row, uint8_t value) {
        uint32_t x = 0;
        if (uint8_t* line = cachedRow(column, row, 8, x)) {
            line[x] = value;
            ++m_epochs.content;
            return;
        }
        putFromLibrary(column, row, 8, value);
    }
    // 32-bit images.
    void put32(int32_t column, int32_t row, uint32_t value) {
        uint32_t x = 0;
        if (uint8_t* line = cachedRow(column, row, 32, x)) {
            std::memcpy(line + std::size_t{x} * 4, &value, sizeof value);
            ++m_epochs.content;
            return;
        }
        putFromLibrary(column, row, 32, value);
    }
    // Writes pixelCount pixels from `bytes` into `row` from firstColumn on.
    // The bytes are in the image's own packing: 4 bytes per pixel in the
    // memory order of the 32-bit value, 1 byte per pixel, or 1 bit per pixel
    // with the first pixel in the most significant bit of bytes[0]. Pixels
    // outside the image are skipped.
    void putRow(int32_t row, int32_t firstColumn, int32_t pixelCount, const uint8_t* bytes);

    Image& image() const { return m_image; }

private:
    friend class Image;
    ImageContext(Image& image, int bits, detail::StorageEpochs& epochs)
        : m_image(image), m_bits(bits), m_epochs(epochs) {}

    // The row of the tile in hand that holds (column, row), with `x` set to
    // the column within the tile; null when the pixel lies outside that tile,
    // the width is not the image's or the tile has moved since.
    uint8_t* cachedRow(int32_t column, int32_t row, int bits, uint32_t& x) const {
        x = static_cast<uint32_t>(column) - static_cast<uint32_t>(m_tileColumn);
        const uint32_t y = static_cast<uint32_t>(row) - static_cast<uint32_t>(m_tileRow);
        if (bits != m_bits || x >= m_tileWidth || y >= m_tileHeight || m_layout != m_epochs.layout) {
            return nullptr;
        }
        return m_tile + y * m_tileRowBytes;
    }
    // Writes through the library and takes the pixel's tile in hand.
    void putFromLibrary(int32_t column, int32_t row, int bits, uint32_t value);

    Image& m_image;
    int m_bits;
    detail::StorageEpochs& m_epochs;
    // The tile in hand: its pixels, and its pixels inside the image from
    // (m_tileColumn, m_tileRow) on; none while m_tileWidth is 0.
    uint8_t* m_tile = nullptr;
    std::size_t m_tileRowBytes = 0;
    int32_t m_tileColumn = 0;
    int32_t m_tileRow = 0;
    uint32_t m_tileWidth = 0;
    uint32_t m_tileHeight = 0;
    uint64_t m_layout = 0;
};

}  // namespace Pixmo
