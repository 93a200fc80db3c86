// Reading an image row by row.
#pragma once

#include <cstdint>
#include <vector>

namespace Pixmo {

class DataModel;
class Image;

// Made by Image::makeRowReader. Rows come in the image's own packing:
//   32 bits per pixel: 4 bytes per pixel in the memory order of the 32-bit
//                      value (byte 0 = low byte on little-endian machines);
//   8 bits per pixel:  one byte per pixel;
//   1 bit per pixel:   packed, first pixel in the most significant bit of
//                      byte 0, each row padded with zero bits to a multiple
//                      of 4 bytes.
class RowReader {
public:
    ~RowReader() = default;
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // Pixels per row.
    int32_t rowWidth() const;
    // Bytes per row as nextRow hands it out.
    int32_t rowBytes() const { return static_cast<int32_t>(row_.size()); }
    int bitsPerPixel() const;
    // The data model of the image read.
    const DataModel& model() const;
    int32_t rowsLeft() const;
    // The next row, valid until the next call or the reader's end; null when
    // no rows are left.
    const uint8_t* nextRow();

private:
    friend class Image;
    RowReader(const Image& image, int32_t startRow);
    // Passes over up to `count` rows without reading them.
    void skip(int32_t count);

    const Image& image_;
    int32_t next_;
    std::vector<uint8_t> row_;
};

}  // namespace Pixmo
