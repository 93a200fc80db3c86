/*
 * Stores an image as a grid of tiles, each of which is uniform (one value in m_values, no memory),
 * plain (raw bytes written in place) or packed (compressed by the tile codec). Reads decode a tile
 * as its state needs. Writes make the tile plain through makePlain, which, once the plain count
 * reaches the budget, runs a clock sweep that packs tiles not written since the hand last passed.
 * Every tile holds full rows of 2^m_tileRowShift bytes, including pixels past the image's edges.
 * The layout epoch changes whenever tiles may be freed or moved, so write contexts drop their tile
 * pointers.
 */
#include "tile_grid.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "hook_state.h"
#include "pximaging/image.h"
#include "tile_codec.h"

namespace Pixmo::detail {

namespace {

// Tile-size value v: tiles of 2^v rows of 2^(v+3) bytes.
constexpr int tileRowShiftFor(int tileSizeValue) { return tileSizeValue + 3; }

// A ceiling division by 2^shift. For example, 100 pixels at shift 5 gives (100+31)>>5 = 4.
constexpr std::size_t tilesAlong(int32_t pixels, int shift) {
    return (static_cast<std::size_t>(pixels) + (std::size_t{1} << shift) - 1) >> shift;
}

// Whether pixels from..from+count-1 of a packed row all equal `value`.
bool allPixelsAre(const uint8_t* bytes, std::size_t from, std::size_t count, int bits, uint32_t value) {
    for (std::size_t i = from; i < from + count; ++i) {
        if (loadPixel(bytes, i, bits) != value) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool TileGrid::accepts(int32_t width, int32_t height, int bits, int tileSizeValue) {
    if (width < 1 || width > Image::kMaxSide || height < 1 || height > Image::kMaxSide ||
        tileSizeValue < Image::kMinTileSize || tileSizeValue > Image::kMaxTileSize) {
        return false;
    }
    // A tile row of 2^(v+3) bytes holds 2^(v+6-pixelShift) pixels. With v=4 and 128-byte rows,
    // that is 1024 one-bit, 128 eight-bit or 32 thirty-two-bit pixels, in 16 rows.
    const int columnShift = tileRowShiftFor(tileSizeValue) + 3 - pixelShift(bits);
    // The tile count is checked before any grid is built, and so before any allocation.
    return tilesAlong(width, columnShift) * tilesAlong(height, tileSizeValue) <= Image::kMaxTiles;
}

TileGrid::TileGrid(int32_t width, int32_t height, int bits, int tileSizeValue, uint32_t fill,
                   std::size_t plainBudgetBytes, StorageEpochs& epochs)
    : m_width(width),
      m_height(height),
      m_bits(bits),
      m_rowShift(tileSizeValue),
      m_tileRowShift(tileRowShiftFor(tileSizeValue)),
      m_columnShift(m_tileRowShift + 3 - pixelShift(bits)),
      m_tilesAcross(tilesAlong(width, m_columnShift)),
      m_plainBudget(std::max<std::size_t>(1, plainBudgetBytes / tileBytes())),
      m_epochs(epochs),
      m_tiles(m_tilesAcross * tilesAlong(height, m_rowShift)),
      m_values(m_tiles.size(), fill),
      m_states(m_tiles.size(), kUniform) {}

uint32_t TileGrid::read(int32_t column, int32_t row) const {
    const std::size_t index = tileIndex(column, row);
    switch (state(index)) {
    case kUniform:
        return m_values[index];
    case kPlain:
        return loadPixel(m_tiles[index].get() + rowOffset(row), pixelInTileRow(column), m_bits);
    // A packed tile is restored into a temporary buffer on every read.
    default: {
        std::vector<uint8_t> tile(tileBytes());
        unpackTile(m_tiles[index].get(), tile.data(), tile.size());
        return loadPixel(tile.data() + rowOffset(row), pixelInTileRow(column), m_bits);
    }
    }
}

bool TileGrid::write(int32_t column, int32_t row, uint32_t value) {
    const std::size_t index = tileIndex(column, row);
    // Writing a uniform tile's own value needs no allocation.
    if (state(index) == kUniform && m_values[index] == value) {
        return true;
    }
    uint8_t* tile = makePlain(index);
    // The allocation failed or the test hook fired; the caller marks the image invalid.
    if (tile == nullptr) {
        return false;
    }
    storePixel(tile + rowOffset(row), pixelInTileRow(column), m_bits, value);
    return true;
}

// The run is split at tile boundaries. For example, with 8-bit pixels, 128-pixel tiles, column 100
// and 60 pixels, 28 pixels go to the first tile from pixel 100 on, then 32 to the next tile from
// its pixel 0. `from` is the run's first pixel in `bytes`.
bool TileGrid::writeRow(int32_t row, int32_t column, int32_t count, const uint8_t* bytes, std::size_t from) {
    const std::size_t offset = rowOffset(row);
    const std::size_t tilePixels = std::size_t{1} << m_columnShift;
    const std::size_t pixelBytes = static_cast<std::size_t>(m_bits) / 8;
    for (std::size_t c = static_cast<std::size_t>(column), end = c + static_cast<std::size_t>(count); c < end;) {
        const std::size_t index = tileIndex(static_cast<int32_t>(c), row);
        const std::size_t inTile = c & (tilePixels - 1);
        const std::size_t n = std::min(end - c, tilePixels - inTile);
        const std::size_t source = from + (c - static_cast<std::size_t>(column));
        c += n;
        // A piece that already matches a uniform tile's value leaves the tile unallocated.
        if (state(index) == kUniform && allPixelsAre(bytes, source, n, m_bits, m_values[index])) {
            continue;
        }
        uint8_t* tile = makePlain(index);
        if (tile == nullptr) {
            return false;
        }
        // A 1-bit piece may start mid-byte on either side; other widths are byte-aligned.
        if (m_bits == 1) {
            copyBits(tile + offset, inTile, bytes, source, n);
        } else {
            std::memcpy(tile + offset + inTile * pixelBytes, bytes + source * pixelBytes, n * pixelBytes);
        }
    }
    return true;
}

// The tile is marked written, and the view is clipped to the image so that inline puts stay
// inside. For example, with width 100, 32-pixel tiles and column 97, the view starts at 96 and is
// 4 wide.
TileView TileGrid::plainTile(int32_t column, int32_t row) {
    const std::size_t index = tileIndex(column, row);
    if (state(index) != kPlain) {
        return {};
    }
    m_states[index] |= kWritten;
    const int32_t firstColumn = column & ~(tileWidth() - 1);
    const int32_t firstRow = row & ~(tileHeight() - 1);
    return TileView{m_tiles[index].get(),
                    std::size_t{1} << m_tileRowShift,
                    firstColumn,
                    firstRow,
                    static_cast<uint32_t>(std::min(tileWidth(), m_width - firstColumn)),
                    static_cast<uint32_t>(std::min(tileHeight(), m_height - firstRow))};
}

// The answer is a value only when every tile of the tile row is uniform with the same value; a
// mixed row goes through copyTileRow.
std::optional<uint32_t> TileGrid::uniformTileRow(int32_t tileRow) const {
    const std::size_t first = static_cast<std::size_t>(tileRow) * m_tilesAcross;
    for (std::size_t t = first; t < first + m_tilesAcross; ++t) {
        if (state(t) != kUniform || m_values[t] != m_values[first]) {
            return std::nullopt;
        }
    }
    return m_values[first];
}

// Copies the packed bytes of each image row in the tile row. The last tile gives only total minus
// done bytes, and rows below the image are left untouched.
void TileGrid::copyTileRow(int32_t tileRow, uint8_t* rows, std::size_t stride) const {
    const std::size_t total = packedBytes(static_cast<std::size_t>(m_width), m_bits);
    const std::size_t tileRowBytes = std::size_t{1} << m_tileRowShift;
    const int32_t firstRow = tileRow << m_rowShift;
    const auto rowCount = static_cast<std::size_t>(std::min(tileHeight(), m_height - firstRow));
    const std::size_t first = static_cast<std::size_t>(tileRow) * m_tilesAcross;
    for (std::size_t done = 0, t = first; done < total; done += tileRowBytes, ++t) {
        const std::size_t n = std::min(tileRowBytes, total - done);
        const uint8_t* source = m_tiles[t].get();
        switch (state(t)) {
        case kUniform:
            for (std::size_t r = 0; r < rowCount; ++r) {
                // n bytes hold n*8/bits pixels, always whole bytes for 1-bit rows.
                fillPixels(rows + r * stride + done, n * 8 / static_cast<std::size_t>(m_bits), m_bits, m_values[t]);
            }
            continue;
        case kPacked:
            // Packed tiles are restored into the grid's own scratch buffer, which every copy
            // shares.
            m_unpackScratch.resize(tileBytes());
            unpackTile(source, m_unpackScratch.data(), m_unpackScratch.size());
            source = m_unpackScratch.data();
            break;
        default:
            break;
        }
        for (std::size_t r = 0; r < rowCount; ++r) {
            std::memcpy(rows + r * stride + done, source + (r << m_tileRowShift), n);
        }
    }
}

// Frees all tile memory and resets both counters. Both epochs change, because pointers and
// contents are both stale.
void TileGrid::dropTiles(uint32_t fill) {
    for (auto& tile : m_tiles) {
        tile.reset();
    }
    std::fill(m_values.begin(), m_values.end(), fill);
    std::fill(m_states.begin(), m_states.end(), kUniform);
    m_plain = 0;
    m_packed = 0;
    ++m_epochs.layout;
    ++m_epochs.content;
}

uint8_t* TileGrid::makePlain(std::size_t index) {
    const State from = state(index);
    if (from == kPlain) {
        m_states[index] |= kWritten;
        return m_tiles[index].get();
    }
    // The sweep runs before this tile turns plain, so it cannot pack the tile being made.
    if (m_plain >= m_plainBudget) {
        keepToBudget();
    }
    if (tileAllocationFails()) {
        return nullptr;
    }
    std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[tileBytes()]);
    if (!pixels) {
        return nullptr;
    }
    if (from == kPacked) {
        // The packed form is restored and then released by the move below. A uniform tile is
        // filled with its value instead, outside pixels included.
        unpackTile(m_tiles[index].get(), pixels.get(), tileBytes());
        --m_packed;
    } else {
        fillPixels(pixels.get(), tileBytes() * 8 / static_cast<std::size_t>(m_bits), m_bits, m_values[index]);
    }
    m_tiles[index] = std::move(pixels);
    // A new tile starts flagged written, so the sweep passes it once before it can be packed.
    m_states[index] = kPlain | kWritten;
    ++m_plain;
    return m_tiles[index].get();
}

void TileGrid::keepToBudget() {
    // An eighth of the budget is freed at once, so sweeps stay rare.
    const std::size_t target = std::max<std::size_t>(1, m_plainBudget - m_plainBudget / 8);
    // Two turns of the clock find every plain tile unwritten; tiles that
    // cannot be packed (no memory) stay plain, and the sweep ends there.
    for (std::size_t looked = 0; m_plain >= target && looked < 2 * m_tiles.size(); ++looked) {
        const std::size_t index = m_hand;
        m_hand = m_hand + 1 == m_tiles.size() ? 0 : m_hand + 1;
        if (state(index) != kPlain) {
            continue;
        }
        // The second chance: the flag is cleared, and the tile is packed on the next pass unless
        // it is written again.
        if ((m_states[index] & kWritten) != 0) {
            m_states[index] = kPlain;
            continue;
        }
        pack(index);
    }
    // The epoch changes even when nothing was packed. Inline puts do not set the written flag
    // again, so a context's tile may have been freed.
    ++m_epochs.layout;
}

// Tries to shrink a plain tile to a uniform value, or else to compress it. When compression fails,
// the tile stays plain with its written flag cleared.
void TileGrid::pack(std::size_t index) {
    uint8_t* pixels = m_tiles[index].get();
    // Outside pixels take pixel 0's value, so stale padding cannot keep a tile from counting as
    // uniform. For example, an 8-bit edge tile that is all 5 inside but 0 in its padding becomes
    // uniform 5.
    fillOutside(index, pixels, loadPixel(pixels, 0, m_bits));
    if (const std::optional<uint32_t> value = uniformValue(pixels, tileBytes(), m_bits)) {
        m_tiles[index].reset();
        m_values[index] = *value;
        m_states[index] = kUniform;
        --m_plain;
        return;
    }
    std::unique_ptr<uint8_t[]> packed = packTile(pixels, tileBytes(), m_packScratch);
    if (packed) {
        m_tiles[index] = std::move(packed);
        m_states[index] = kPacked;
        --m_plain;
        ++m_packed;
    }
}

void TileGrid::fillOutside(std::size_t index, uint8_t* pixels, uint32_t value) const {
    const std::size_t rowBytes = std::size_t{1} << m_tileRowShift;
    const auto tileColumn = static_cast<int32_t>(index % m_tilesAcross);
    const auto tileRow = static_cast<int32_t>(index / m_tilesAcross);
    // The count of pixels of a tile row inside the image. It is less than the tile width only for
    // tiles on the right edge.
    const auto inside = static_cast<std::size_t>(std::min(tileWidth(), m_width - (tileColumn << m_columnShift)));
    const auto rowsInside = static_cast<std::size_t>(std::min(tileHeight(), m_height - (tileRow << m_rowShift)));
    const auto across = static_cast<std::size_t>(tileWidth());
    for (std::size_t r = 0; r < static_cast<std::size_t>(tileHeight()); ++r) {
        uint8_t* line = pixels + r * rowBytes;
        if (r >= rowsInside) {
            // Whole rows below the image are filled at once. Tile widths are multiples of 8, so
            // 1-bit fills cover whole bytes.
            fillPixels(line, across, m_bits, value);
            continue;
        }
        for (std::size_t x = inside; x < across; ++x) {
            storePixel(line, x, m_bits, value);
        }
    }
}

// Copies `count` bits, most significant first; whole bytes at once where
// both sides share their position within a byte.
void TileGrid::copyBits(uint8_t* to, std::size_t toIndex, const uint8_t* from, std::size_t fromIndex,
                        std::size_t count) {
    const auto copyOne = [&] {
        storePixel(to, toIndex++, 1, loadPixel(from, fromIndex++, 1));
        --count;
    };
    // For example, toIndex 3, fromIndex 11 and 20 bits share a bit position of 3. Five bits are
    // copied singly to reach byte boundaries, then one whole byte, then the last 7 bits singly.
    if (toIndex % 8 == fromIndex % 8) {
        while (count > 0 && toIndex % 8 != 0) {
            copyOne();
        }
        const std::size_t whole = count / 8;
        std::memcpy(to + toIndex / 8, from + fromIndex / 8, whole);
        toIndex += whole * 8;
        fromIndex += whole * 8;
        count -= whole * 8;
    }
    while (count > 0) {
        copyOne();
    }
}

}  // namespace Pixmo::detail
