/*
 * Creates images and routes all of their pixel traffic to the TileGrid each one owns, sharing its
 * storage epochs with write contexts and row readers. Writes from contexts, pastes and row writers
 * end in store or storeRow. These clip to the image, bump the content epoch so row readers reload,
 * and clear the valid flag when a tile cannot be allocated. paste feeds a reader's remaining rows
 * into storeRow, one row at a time.
 */
#include "pximaging/image.h"

#include <algorithm>
#include <new>

#include "hook_state.h"
#include "pixel_packing.h"
#include "pximaging/image_context.h"
#include "pximaging/row_reader.h"
#include "tile_grid.h"

namespace Pixmo {

Image::Image(int32_t width, int32_t height, const DataModel& model, uint32_t fill,
             int tileSizeValue, std::size_t plainTileBudget)
    : m_width(width),
      m_height(height),
      m_model(model),
      m_clearValue(fill),
      m_grid(std::make_unique<detail::TileGrid>(width, height, model.bitsPerPixel(), tileSizeValue,
                                               fill, plainTileBudget, m_epochs)) {}

Image::~Image() = default;

Image* Image::create(const int32_t size[2], const DataModel& model, const Pixel& clearPixel,
                     int tileSizeValue) {
    // The creation hook is asked first, so every create call counts toward its countdown, even one
    // that is refused. Size and tile-size limits, including the total tile count, are left to
    // TileGrid::accepts.
    if (detail::imageCreationFails() || size == nullptr ||
        !detail::TileGrid::accepts(size[0], size[1], model.bitsPerPixel(), tileSizeValue)) {
        return nullptr;
    }
    // The fill is cut to the model's width, not the pixel's. For example, a 32-bit clear pixel
    // holding 0x1FF fills an 8-bit image with 0xFF.
    const uint32_t fill = clearPixel.value() & detail::pixelMask(model.bitsPerPixel());
    Image* image = nullptr;
    try {
        image = new Image(size[0], size[1], model, fill, tileSizeValue,
                          detail::plainTileBudget(kPlainTileBudget));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // Apart from this hook, store and storeRow clear the flag when a tile cannot be allocated.
    image->m_valid = !detail::newImageIsInvalid();
    return image;
}

void Image::setClearValue(const Pixel& pixel) {
    m_clearValue = pixel.value() & detail::pixelMask(bitsPerPixel());
}

// All tiles become uniform at the clear value, and their memory is freed. Both epochs change, so
// contexts drop their tile and readers reload.
void Image::clear() { m_grid->dropTiles(m_clearValue); }

ImageContext* Image::makeWriteContext(int accessValue, int value) {
    // Only write access with direct writes is served; any other combination answers null.
    if (detail::writeContextFails() || accessValue != kWriteAccess || value != kDirectWrites) {
        return nullptr;
    }
    return new (std::nothrow) ImageContext(*this, bitsPerPixel(), m_epochs);
}

RowReader* Image::makeRowReader(int32_t startRow) {
    // The reader starts at startRow and runs to the bottom of the image.
    if (startRow < 0 || startRow >= m_height) {
        return nullptr;
    }
    try {
        return new RowReader(*this, startRow);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

bool samePalette(const DataModel& a, const DataModel& b) {
    if (a.paletteSize() != b.paletteSize()) {
        return false;
    }
    for (int i = 0; i < a.paletteSize(); ++i) {
        if (a.paletteEntry(i) != b.paletteEntry(i)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The reader's remaining rows are pasted with their top at `row`. Rows above the image are skipped
// in the reader, rows past the bottom are dropped, and storeRow clips the columns. For example,
// row -3 with 10 rows left skips 3 and writes 7 from row 0. Indices are copied as they stand only
// when copyIndices is set; otherwise the palettes must match.
bool Image::paste(RowReader& source, int32_t column, int32_t row, bool copyIndices) {
    if (source.bitsPerPixel() != bitsPerPixel() ||
        (!copyIndices && !samePalette(source.model(), m_model))) {
        return false;
    }
    // Held in 64 bits so that negating the most negative row cannot overflow.
    int64_t target = row;
    if (target < 0) {
        const int32_t above = static_cast<int32_t>(std::min<int64_t>(-target, source.rowsLeft()));
        source.skip(above);
        target += above;
    }
    for (; target < m_height && source.rowsLeft() > 0; ++target) {
        // nextRow answers null when memory runs out. storeRow ignores null, so that row of the
        // image is left as it was.
        storeRow(static_cast<int32_t>(target), column, source.rowWidth(), source.nextRow());
    }
    // The reader always ends with no rows left, even when the image's bottom stopped the copy
    // early.
    source.skip(source.rowsLeft());
    return true;
}

// Pixels outside the image read as 0.
uint32_t Image::get(int32_t column, int32_t row) const {
    return m_grid->contains(column, row) ? m_grid->read(column, row) : 0;
}

int32_t Image::tileWidth() const { return m_grid->tileWidth(); }
int32_t Image::tileHeight() const { return m_grid->tileHeight(); }
std::size_t Image::allocatedTileCount() const { return m_grid->allocatedTiles(); }

// A put of the wrong width, or one outside the image, is dropped without a trace.
void Image::store(int32_t column, int32_t row, int bits, uint32_t value) {
    if (bits != bitsPerPixel() || !m_grid->contains(column, row)) {
        return;
    }
    ++m_epochs.content;
    // When a tile cannot be allocated, the pixel is not written and the image is marked invalid.
    if (!m_grid->write(column, row, value)) {
        m_valid = false;
    }
}

// Example of the clipping: with firstColumn -2, 5 pixels and width 10, begin is 0 and end is 3.
// Three pixels are written from column 0, taken from source pixel 2 on.
void Image::storeRow(int32_t row, int32_t firstColumn, int32_t pixelCount, const uint8_t* bytes) {
    if (bytes == nullptr || pixelCount <= 0 || row < 0 || row >= m_height) {
        return;
    }
    const int64_t begin = std::max<int64_t>(firstColumn, 0);
    const int64_t end = std::min<int64_t>(int64_t{firstColumn} + pixelCount, m_width);
    if (begin >= end) {
        return;
    }
    ++m_epochs.content;
    if (!m_grid->writeRow(row, static_cast<int32_t>(begin), static_cast<int32_t>(end - begin), bytes,
                         static_cast<std::size_t>(begin - firstColumn))) {
        m_valid = false;
    }
}

}  // namespace Pixmo
