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
    const std::size_t bytes = detail::packedBytes(static_cast<std::size_t>(width), bits);
    return bits == 1 ? (bytes + 3) / 4 * 4 : bytes;
}

}  // namespace

RowReader::RowReader(const Image& image, int32_t startRow)
    : image_(image),
      next_(startRow),
      rowBytes_(readerRowBytes(image.width(), image.bitsPerPixel())),
      tileHeight_(image.tileHeight()),
      rows_(rowBytes_) {}

int32_t RowReader::rowWidth() const { return image_.width(); }

int RowReader::bitsPerPixel() const { return image_.bitsPerPixel(); }

const DataModel& RowReader::model() const { return image_.model(); }

int32_t RowReader::rowsLeft() const { return image_.height() - next_; }

const uint8_t* RowReader::nextRow() {
    if (rowsLeft() <= 0) {
        return nullptr;
    }
    const int32_t row = next_;
    const int32_t tileRow = row / tileHeight_;
    if (tileRow != loadedTileRow_ || loadedContent_ != image_.epochs_.content) {
        try {
            load(tileRow);
        } catch (const std::bad_alloc&) {
            loadedTileRow_ = -1;
            return nullptr;
        }
    }
    ++next_;
    return uniform_ ? rows_.data() : rows_.data() + static_cast<std::size_t>(row % tileHeight_) * rowBytes_;
}

void RowReader::load(int32_t tileRow) {
    const detail::TileGrid& grid = *image_.grid_;
    loadedContent_ = image_.epochs_.content;
    loadedTileRow_ = tileRow;
    if (const std::optional<uint32_t> value = grid.uniformTileRow(tileRow)) {
        uniform_ = true;
        const std::size_t pixels = detail::packedBytes(static_cast<std::size_t>(image_.width()), bitsPerPixel()) *
                                   8 / static_cast<std::size_t>(bitsPerPixel());
        detail::fillPixels(rows_.data(), pixels, bitsPerPixel(), *value);
        clearPadding(rows_.data());
        return;
    }
    uniform_ = false;
    rows_.resize(rowBytes_ * static_cast<std::size_t>(tileHeight_));
    grid.copyTileRow(tileRow, rows_.data(), rowBytes_);
    for (int32_t r = 0; r < tileHeight_; ++r) {
        clearPadding(rows_.data() + static_cast<std::size_t>(r) * rowBytes_);
    }
}

// The tiles hold pixels past the image's right edge; the padding bits of a
// 1-bit row must read zero. The padding bytes are never written.
void RowReader::clearPadding(uint8_t* row) const {
    const int32_t usedBits = static_cast<int32_t>((int64_t{image_.width()} * bitsPerPixel()) % 8);
    if (usedBits != 0) {
        row[detail::packedBytes(static_cast<std::size_t>(image_.width()), bitsPerPixel()) - 1] &=
            static_cast<uint8_t>(0xFFu << (8 - usedBits));
    }
}

void RowReader::skip(int32_t count) { next_ += std::clamp(count, 0, rowsLeft()); }

}  // namespace Pixmo
