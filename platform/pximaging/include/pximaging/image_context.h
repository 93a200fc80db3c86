// Pixel-by-pixel writing into an image.
#pragma once

#include <cstdint>

namespace Pixmo {

class Image;

// Made by Image::makeWriteContext. Every put is checked against the image:
// a put of another width than the image's pixel format is ignored, and so is
// a pixel outside the image.
class ImageContext {
public:
    ~ImageContext() = default;
    ImageContext(const ImageContext&) = delete;
    ImageContext& operator=(const ImageContext&) = delete;

    // 1-bit images: any non-zero bit writes 1.
    void put1(int32_t column, int32_t row, int bit);
    // 8-bit images (grey value or palette index).
    void put8(int32_t column, int32_t row, uint8_t value);
    // 32-bit images.
    void put32(int32_t column, int32_t row, uint32_t value);
    // Writes pixelCount pixels from `bytes` into `row` from firstColumn on.
    // The bytes are in the image's own packing: 4 bytes per pixel in the
    // memory order of the 32-bit value, 1 byte per pixel, or 1 bit per pixel
    // with the first pixel in the most significant bit of bytes[0]. Pixels
    // outside the image are skipped.
    void putRow(int32_t row, int32_t firstColumn, int32_t pixelCount, const uint8_t* bytes);

    Image& image() const { return image_; }

private:
    friend class Image;
    explicit ImageContext(Image& image) : image_(image) {}

    Image& image_;
};

}  // namespace Pixmo
