// Reading an image row by row.
#pragma once

#include <cstddef>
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
// A reader takes the rows of one tile row at a time: rows of tiles that all
// hold one value come from a single row made once, other rows from the
// reader's copy of the tile row. Writes into the image make it take its rows
// afresh.
class RowReader {
public:
    ~RowReader() = default;
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // Pixels per row.
    int32_t rowWidth() const;
    // Bytes per row as nextRow hands it out.
    int32_t rowBytes() const { return static_cast<int32_t>(m_rowBytes); }
    int bitsPerPixel() const;
    // The data model of the image read.
    const DataModel& model() const;
    int32_t rowsLeft() const;
    // The next row, valid until the next call or the reader's end; null when
    // no rows are left, or when the memory for a copy of its tile row cannot
    // be had.
    const uint8_t* nextRow();

private:
    friend class Image;
    RowReader(const Image& image, int32_t startRow);
    // Passes over up to `count` rows without reading them.
    void skip(int32_t count);
    // Takes the rows of tile row `tileRow`.
    void load(int32_t tileRow);
    // Clears the padding bits of 1-bit rows that the tiles hold pixels for.
    void clearPadding(uint8_t* row) const;

    const Image& m_image;
    int32_t m_next;
    std::size_t m_rowBytes;
    int32_t m_tileHeight;
    // The rows taken: one row when `m_uniform`, else a tile row's rows.
    std::vector<uint8_t> m_rows;
    int32_t m_loadedTileRow = -1;
    bool m_uniform = false;
    uint64_t m_loadedContent = 0;
};

}  // namespace Pixmo
