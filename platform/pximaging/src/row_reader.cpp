/*
 * Hands out an image's rows by caching one tile row at a time. The cache is keyed by the tile-row
 * index and the image's content epoch, so any write since the last load forces a reload. When all
 * tiles of a tile row are uniform with one value, one filled row stands for every row in it.
 */
#include "pximaging/row_reader.h"

#include <algorithm>
#include <new>

#include "pixel_packing.h"
#include "pximaging/image.h"
#include "tile_grid.h"

namespace Pixmo {

namespace {

// Row bytes as handed out: 1-bit rows are padded to a multiple of 4 bytes.
std::size_t readerRowBytes(int32_t width, int bits) {
    // For example, a 1-bit row 35 pixels wide packs into 5 bytes and is padded to 8. An 8-bit row
    // of the same width stays at 35 bytes.
    const std::size_t bytes = detail::packedBytes(static_cast<std::size_t>(width), bits);
    return bits == 1 ? (bytes + 3) / 4 * 4 : bytes;
}

}  // namespace

RowReader::RowReader(const Image& image, int32_t startRow)
    : m_image(image),
      m_next(startRow),
      m_rowBytes(readerRowBytes(image.width(), image.bitsPerPixel())),
      m_tileHeight(image.tileHeight()),
      m_rows(m_rowBytes) {}

int32_t RowReader::rowWidth() const { return m_image.width(); }

int RowReader::bitsPerPixel() const { return m_image.bitsPerPixel(); }

const DataModel& RowReader::model() const { return m_image.model(); }

int32_t RowReader::rowsLeft() const { return m_image.height() - m_next; }

const uint8_t* RowReader::nextRow() {
    if (rowsLeft() <= 0) {
        return nullptr;
    }
    const int32_t row = m_next;
    const int32_t tileRow = row / m_tileHeight;
    // The cache is reloaded on a new tile row, or after any write to the image since the last
    // load.
    if (tileRow != m_loadedTileRow || m_loadedContent != m_image.m_epochs.content) {
        try {
            load(tileRow);
        } catch (const std::bad_alloc&) {
            // The loaded tile row is forgotten and m_next does not move, so the next call retries
            // the same row.
            m_loadedTileRow = -1;
            return nullptr;
        }
    }
    ++m_next;
    return m_uniform ? m_rows.data() : m_rows.data() + static_cast<std::size_t>(row % m_tileHeight) * m_rowBytes;
}

void RowReader::load(int32_t tileRow) {
    const detail::TileGrid& grid = *m_image.m_grid;
    m_loadedContent = m_image.m_epochs.content;
    m_loadedTileRow = tileRow;
    if (const std::optional<uint32_t> value = grid.uniformTileRow(tileRow)) {
        m_uniform = true;
        // Every pixel of the packed bytes is filled, which means whole bytes for 1-bit rows, as
        // fillPixels needs. For example, width 35 at 1 bit fills 40 pixels, and clearPadding then
        // zeroes the last 5.
        const std::size_t pixels = detail::packedBytes(static_cast<std::size_t>(m_image.width()), bitsPerPixel()) *
                                   8 / static_cast<std::size_t>(bitsPerPixel());
        detail::fillPixels(m_rows.data(), pixels, bitsPerPixel(), *value);
        clearPadding(m_rows.data());
        return;
    }
    m_uniform = false;
    // The buffer holds a whole tile row even when the bottom tile row has fewer image rows;
    // copyTileRow writes only the rows inside the image.
    m_rows.resize(m_rowBytes * static_cast<std::size_t>(m_tileHeight));
    grid.copyTileRow(tileRow, m_rows.data(), m_rowBytes);
    for (int32_t r = 0; r < m_tileHeight; ++r) {
        clearPadding(m_rows.data() + static_cast<std::size_t>(r) * m_rowBytes);
    }
}

// The tiles hold pixels past the image's right edge; the padding bits of a
// 1-bit row must read zero. The padding bytes are never written.
void RowReader::clearPadding(uint8_t* row) const {
    // For example, width 35 at 1 bit gives 3 used bits, so the mask 0xE0 keeps them in byte 4.
    // Widths of whole bytes need nothing.
    const int32_t usedBits = static_cast<int32_t>((int64_t{m_image.width()} * bitsPerPixel()) % 8);
    if (usedBits != 0) {
        row[detail::packedBytes(static_cast<std::size_t>(m_image.width()), bitsPerPixel()) - 1] &=
            static_cast<uint8_t>(0xFFu << (8 - usedBits));
    }
}

// count is clamped to 0..rowsLeft, so negative or oversized counts are safe to pass.
void RowReader::skip(int32_t count) { m_next += std::clamp(count, 0, rowsLeft()); }

}  // namespace Pixmo
