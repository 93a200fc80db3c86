// Sparse tiled storage of an image's pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "pixel_packing.h"

namespace Pixmo::detail {

// A table of tile pointers indexed by tile row and tile column. A missing
// tile reads the fill value; a tile is allocated, filled with the fill value,
// on the first write into it. Coordinates given to read and write must lie
// inside the grid (contains()).
class TileGrid {
public:
    // Whether a grid of this size, pixel width and tile-size value can be
    // made (see Image for the limits).
    static bool accepts(int32_t width, int32_t height, int bits, int tileSizeValue);

    // Throws std::bad_alloc when the tile table cannot be allocated.
    TileGrid(int32_t width, int32_t height, int bits, int tileSizeValue, uint32_t fill);

    bool contains(int32_t column, int32_t row) const {
        return static_cast<uint32_t>(column) < static_cast<uint32_t>(width_) &&
               static_cast<uint32_t>(row) < static_cast<uint32_t>(height_);
    }

    uint32_t read(int32_t column, int32_t row) const {
        const uint8_t* tile = tiles_[tileIndex(column, row)].get();
        if (tile == nullptr) {
            return fill_;
        }
        return loadPixel(tile + rowOffset(row), pixelInTileRow(column), bits_);
    }

    // Answers false, writing nothing, when the tile could not be allocated.
    bool write(int32_t column, int32_t row, uint32_t value) {
        const std::size_t index = tileIndex(column, row);
        uint8_t* tile = tiles_[index].get();
        if (tile == nullptr && (tile = allocateTile(index)) == nullptr) {
            return false;
        }
        storePixel(tile + rowOffset(row), pixelInTileRow(column), bits_, value);
        return true;
    }

    // Writes `count` packed pixels, pixel `from` of `bytes` onwards, into
    // `row` from `column` on, a tile row at a time; every pixel must lie in
    // the grid. Answers false when a tile could not be allocated: the pixels
    // before that tile are written, the rest not.
    bool writeRow(int32_t row, int32_t column, int32_t count, const uint8_t* bytes, std::size_t from);
    // Copies the packed pixels of `row` (packedBytes(width) bytes) to `bytes`.
    void copyRow(int32_t row, uint8_t* bytes) const;
    // Drops every tile; from now on missing tiles read `fill`.
    void dropTiles(uint32_t fill);

    std::size_t allocatedTiles() const { return allocated_; }
    int32_t tileWidth() const { return int32_t{1} << columnShift_; }
    int32_t tileHeight() const { return int32_t{1} << rowShift_; }

private:
    std::size_t tileIndex(int32_t column, int32_t row) const {
        return (static_cast<std::size_t>(row) >> rowShift_) * tilesAcross_ +
               (static_cast<std::size_t>(column) >> columnShift_);
    }
    std::size_t rowOffset(int32_t row) const {
        return (static_cast<std::size_t>(row) & ((std::size_t{1} << rowShift_) - 1)) << tileRowShift_;
    }
    std::size_t pixelInTileRow(int32_t column) const {
        return static_cast<std::size_t>(column) & ((std::size_t{1} << columnShift_) - 1);
    }
    uint8_t* allocateTile(std::size_t index);
    static void copyBits(uint8_t* to, std::size_t toIndex, const uint8_t* from, std::size_t fromIndex,
                         std::size_t count);
    void makeFillRow(uint32_t fill);

    int32_t width_;
    int32_t height_;
    int bits_;
    int rowShift_;      // log2 of the rows of a tile
    int tileRowShift_;  // log2 of the bytes of a tile row
    int columnShift_;   // log2 of the pixels of a tile row
    std::size_t tilesAcross_;
    uint32_t fill_;
    std::vector<uint8_t> fillRow_;  // one tile row of fill pixels
    std::vector<std::unique_ptr<uint8_t[]>> tiles_;
    std::size_t allocated_ = 0;
};

}  // namespace Pixmo::detail
