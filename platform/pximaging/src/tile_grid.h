// Sparse tiled storage of an image's pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "pixel_packing.h"
#include "pximaging/storage_epochs.h"

namespace Pixmo::detail {

// The pixels of one tile held in memory, as write contexts cache them.
struct TileView {
    uint8_t* pixels = nullptr;  // first byte of the tile's first row
    std::size_t rowBytes = 0;   // from one tile row to the next
    int32_t column = 0;         // image position of the tile's first pixel
    int32_t row = 0;
    uint32_t width = 0;  // pixels of it inside the image
    uint32_t height = 0;
};

// A table of tiles indexed by tile row and tile column. Each tile is in one
// of three states:
//   uniform  no storage: every pixel reads the tile's value (at first the
//            fill value);
//   plain    its pixels in memory, written in place;
//   packed   compressed (tile_codec.h), restored to plain on the next write.
// A uniform tile becomes plain on the first write of a differing value.
// When more plain tiles are held than the budget allows, tiles not written
// since the previous pass (a clock sweep) are packed, or made uniform again
// when all their pixels are equal. Coordinates given to read and write must
// lie inside the grid (contains()).
class TileGrid {
public:
    // Whether a grid of this size, pixel width and tile-size value can be
    // made (see Image for the limits).
    static bool accepts(int32_t width, int32_t height, int bits, int tileSizeValue);

    // Throws std::bad_alloc when the tile table cannot be allocated. Plain
    // tiles beyond `plainBudgetBytes` are packed; `epochs` counts the
    // changes for cached tiles and rows.
    TileGrid(int32_t width, int32_t height, int bits, int tileSizeValue, uint32_t fill,
             std::size_t plainBudgetBytes, StorageEpochs& epochs);

    bool contains(int32_t column, int32_t row) const {
        return static_cast<uint32_t>(column) < static_cast<uint32_t>(m_width) &&
               static_cast<uint32_t>(row) < static_cast<uint32_t>(m_height);
    }

    uint32_t read(int32_t column, int32_t row) const;

    // Answers false, writing nothing, when the tile could not be allocated.
    bool write(int32_t column, int32_t row, uint32_t value);

    // Writes `count` packed pixels, pixel `from` of `bytes` onwards, into
    // `row` from `column` on, a tile row at a time; every pixel must lie in
    // the grid. Answers false when a tile could not be allocated: the pixels
    // before that tile are written, the rest not.
    bool writeRow(int32_t row, int32_t column, int32_t count, const uint8_t* bytes, std::size_t from);

    // The plain tile holding (column, row), counted as written; an empty
    // view when that tile is not plain. The view lasts until epochs.layout
    // changes.
    TileView plainTile(int32_t column, int32_t row);

    // The value of every pixel of tile row `tileRow` when all its tiles are
    // uniform with one value.
    std::optional<uint32_t> uniformTileRow(int32_t tileRow) const;
    // Copies the rows of tile row `tileRow` that lie in the image into
    // `rows`, one image row (packedBytes(width) bytes) every `stride` bytes.
    void copyTileRow(int32_t tileRow, uint8_t* rows, std::size_t stride) const;

    // Drops every tile; from now on every tile reads `fill`.
    void dropTiles(uint32_t fill);

    // Tiles holding pixels of their own (plain or packed).
    std::size_t allocatedTiles() const { return m_plain + m_packed; }
    int32_t tileWidth() const { return int32_t{1} << m_columnShift; }
    int32_t tileHeight() const { return int32_t{1} << m_rowShift; }

private:
    enum State : uint8_t { kUniform = 0, kPlain = 1, kPacked = 2, kStateMask = 3, kWritten = 4 };

    std::size_t tileIndex(int32_t column, int32_t row) const {
        return (static_cast<std::size_t>(row) >> m_rowShift) * m_tilesAcross +
               (static_cast<std::size_t>(column) >> m_columnShift);
    }
    std::size_t rowOffset(int32_t row) const {
        return (static_cast<std::size_t>(row) & ((std::size_t{1} << m_rowShift) - 1)) << m_tileRowShift;
    }
    std::size_t pixelInTileRow(int32_t column) const {
        return static_cast<std::size_t>(column) & ((std::size_t{1} << m_columnShift) - 1);
    }
    std::size_t tileBytes() const { return std::size_t{1} << (m_rowShift + m_tileRowShift); }
    State state(std::size_t index) const { return static_cast<State>(m_states[index] & kStateMask); }

    // Makes tile `index` plain and marks it written; null when its memory
    // could not be allocated (the tile is left as it was).
    uint8_t* makePlain(std::size_t index);
    // Packs tiles by the clock sweep until the plain ones fit the budget
    // again, leaving room for a share of new ones.
    void keepToBudget();
    // Makes plain tile `index` uniform or packed; leaves it plain when the
    // packed form cannot be allocated.
    void pack(std::size_t index);
    // Sets the pixels of tile `index` that lie outside the image to `value`,
    // so that a tile whose visible pixels are all one value is found
    // uniform.
    void fillOutside(std::size_t index, uint8_t* pixels, uint32_t value) const;
    static void copyBits(uint8_t* to, std::size_t toIndex, const uint8_t* from, std::size_t fromIndex,
                         std::size_t count);

    int32_t m_width;
    int32_t m_height;
    int m_bits;
    int m_rowShift;      // log2 of the rows of a tile
    int m_tileRowShift;  // log2 of the bytes of a tile row
    int m_columnShift;   // log2 of the pixels of a tile row
    std::size_t m_tilesAcross;
    std::size_t m_plainBudget;  // plain tiles held before packing starts
    StorageEpochs& m_epochs;
    std::vector<std::unique_ptr<uint8_t[]>> m_tiles;  // plain pixels or packed block
    std::vector<uint32_t> m_values;                   // value of a uniform tile
    std::vector<uint8_t> m_states;                    // State, with kWritten
    std::size_t m_plain = 0;
    std::size_t m_packed = 0;
    std::size_t m_hand = 0;  // next tile the clock sweep looks at
    std::vector<char> m_packScratch;
    mutable std::vector<uint8_t> m_unpackScratch;  // a packed tile being read
};

}  // namespace Pixmo::detail
