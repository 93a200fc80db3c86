#include "pximaging/row_reader.h"

#include <algorithm>

#include "pixel_packing.h"
#include "pximaging/image.h"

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
      row_(readerRowBytes(image.width(), image.bitsPerPixel())) {}

int32_t RowReader::rowWidth() const { return image_.width(); }

int RowReader::bitsPerPixel() const { return image_.bitsPerPixel(); }

const DataModel& RowReader::model() const { return image_.model(); }

int32_t RowReader::rowsLeft() const { return image_.height() - next_; }

const uint8_t* RowReader::nextRow() {
    if (rowsLeft() <= 0) {
        return nullptr;
    }
    image_.readRow(next_++, row_.data());
    // The tiles hold pixels past the image's right edge; the padding bits of
    // a 1-bit row must read zero. The padding bytes are never written.
    const int32_t usedBits = static_cast<int32_t>((int64_t{image_.width()} * bitsPerPixel()) % 8);
    if (usedBits != 0) {
        row_[detail::packedBytes(static_cast<std::size_t>(image_.width()), bitsPerPixel()) - 1] &=
            static_cast<uint8_t>(0xFFu << (8 - usedBits));
    }
    return row_.data();
}

void RowReader::skip(int32_t count) { next_ += std::clamp(count, 0, rowsLeft()); }

}  // namespace Pixmo
