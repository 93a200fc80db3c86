// A page image: sparse tiled pixel storage of 1, 8 or 32 bits per pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pximaging/data_model.h"
#include "pximaging/pixel.h"
#include "pximaging/storage_epochs.h"

namespace Pixmo {

class ImageContext;
class RowReader;
namespace detail {
class TileGrid;
}

// Pixels live in tiles. A tile gets memory of its own the first time a pixel
// of it is written with a value other than the one all its pixels read;
// until then every pixel of it reads that value (at first the image's fill
// value). The fill value is the clear value the image was created with, and
// changes only when clear() drops all tiles. An untouched image of any size
// therefore costs only its table of tiles (13 bytes a tile).
//
// Tile-size value v gives tiles of 2^v rows of 2^(v+3) bytes each. The value 5
// gives tiles of 32 rows x 256 bytes (8 KiB): 64 pixels across at 32 bits,
// 256 at 8 bits, 2048 at 1 bit. Every tile holds the same number of bytes
// whatever the format, tiles are wide so a row read crosses few of them, and a
// 23840 x 33704 page at 32 bits needs 393,142 tiles (5 MiB of table).
//
// Memory budget. At most kPlainTileBudget bytes of tiles are held as plain
// pixels. Beyond that, the tiles written least recently are compressed (LZ4),
// or, when all their pixels have become one value, kept as that value alone;
// a compressed tile is restored when it is written again. A page therefore
// costs its tile table, the budget, and its compressed tiles, which grow with
// the detail drawn, not with the paper: a page covered in one colour costs
// no more than a blank one.
//
// Running out of memory while allocating a tile drops that write (a row
// write or paste stops at that pixel) and makes the image report itself
// invalid for the rest of its life; later writes are still tried. Creating an image, a context or a reader without memory
// answers null.
class Image {
public:
    static constexpr int kMinTileSize = 0;
    static constexpr int kMaxTileSize = 10;
    // Largest width and height accepted.
    static constexpr int32_t kMaxSide = 1 << 20;
    // Largest number of tiles an image may have; a tile-size value too small
    // for the image's size is refused.
    static constexpr std::size_t kMaxTiles = std::size_t{1} << 23;
    // makeWriteContext access value: the context writes into the image.
    static constexpr int kWriteAccess = 1;
    // makeWriteContext value: every put lands in the image at once, clipped
    // to the image (no buffering, nothing to flush).
    static constexpr int kDirectWrites = 4;
    // Bytes of plain tiles an image holds before it compresses tiles.
    static constexpr std::size_t kPlainTileBudget = std::size_t{32} << 20;

    // An image of size[0] x size[1] pixels of the model's format, every pixel
    // reading the clear pixel's value (kept to the format's width). Answers
    // null for a null size, a width or height outside 1..kMaxSide, a
    // tile-size value outside kMinTileSize..kMaxTileSize or one giving more
    // than kMaxTiles tiles. The caller deletes the image.
    static Image* create(const int32_t size[2], const DataModel& model,
                         const Pixel& clearPixel, int tileSizeValue);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Sets the value that the next clear() fills the image with; pixels keep
    // their values until then.
    void setClearValue(const Pixel& pixel);
    // Drops all tiles: every pixel reads the clear value.
    void clear();
    bool isValid() const { return m_valid; }
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    int bitsPerPixel() const { return m_model.bitsPerPixel(); }
    const DataModel& model() const { return m_model; }

    // A context writing into this image; kWriteAccess with kDirectWrites is
    // the only combination offered, others answer null. The caller deletes
    // the context before the image.
    ImageContext* makeWriteContext(int accessValue, int value);
    // A reader of rows startRow..height-1; null when startRow is outside the
    // image. The caller deletes the reader before the image.
    RowReader* makeRowReader(int32_t startRow);
    // Writes the reader's remaining rows into this image with their first
    // pixel at (column, row), clipped to the image, and leaves the reader with
    // no rows left. Each row goes in as whole runs of bytes per tile.
    // With copyIndices the reader's pixel values are taken as they are, so
    // the palette indices of an indexed image land as indices of this
    // image's palette (or as plain 8-bit values); without it the reader's
    // image must have this image's palette, or none when this image has none.
    // Answers false, writing nothing and leaving the reader as it was, when
    // the reader's pixel width differs from this image's or, without
    // copyIndices, the palettes differ. Rows are read one at a time, so
    // pasting an image into itself further down reads rows that the paste
    // already wrote.
    bool paste(RowReader& source, int32_t column, int32_t row, bool copyIndices);
    // The pixel at (column, row): the bit, palette index or 32-bit value;
    // 0 outside the image.
    uint32_t get(int32_t column, int32_t row) const;

    // Tile geometry in pixels, and the number of tiles holding pixels of
    // their own (plain or compressed), which is also the number of tiles
    // whose pixels are not all one value written as such.
    int32_t tileWidth() const;
    int32_t tileHeight() const;
    std::size_t allocatedTileCount() const;

private:
    friend class ImageContext;
    friend class RowReader;

    Image(int32_t width, int32_t height, const DataModel& model, uint32_t fill,
          int tileSizeValue, std::size_t plainTileBudget);
    void store(int32_t column, int32_t row, int bits, uint32_t value);
    void storeRow(int32_t row, int32_t firstColumn, int32_t pixelCount,
                  const uint8_t* bytes);

    int32_t m_width;
    int32_t m_height;
    DataModel m_model;
    uint32_t m_clearValue;
    bool m_valid = true;
    detail::StorageEpochs m_epochs;
    std::unique_ptr<detail::TileGrid> m_grid;
};

}  // namespace Pixmo
