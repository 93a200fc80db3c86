#include "tile_grid.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "hook_state.h"
#include "pximaging/image.h"

namespace Pixmo::detail {

namespace {

// Tile-size value v: tiles of 2^v rows of 2^(v+3) bytes.
constexpr int tileRowShiftFor(int tileSizeValue) { return tileSizeValue + 3; }

constexpr std::size_t tilesAlong(int32_t pixels, int shift) {
    return (static_cast<std::size_t>(pixels) + (std::size_t{1} << shift) - 1) >> shift;
}

}  // namespace

bool TileGrid::accepts(int32_t width, int32_t height, int bits, int tileSizeValue) {
    if (width < 1 || width > Image::kMaxSide || height < 1 || height > Image::kMaxSide ||
        tileSizeValue < Image::kMinTileSize || tileSizeValue > Image::kMaxTileSize) {
        return false;
    }
    const int columnShift = tileRowShiftFor(tileSizeValue) + 3 - pixelShift(bits);
    return tilesAlong(width, columnShift) * tilesAlong(height, tileSizeValue) <= Image::kMaxTiles;
}

TileGrid::TileGrid(int32_t width, int32_t height, int bits, int tileSizeValue, uint32_t fill)
    : width_(width),
      height_(height),
      bits_(bits),
      rowShift_(tileSizeValue),
      tileRowShift_(tileRowShiftFor(tileSizeValue)),
      columnShift_(tileRowShift_ + 3 - pixelShift(bits)),
      tilesAcross_(tilesAlong(width, columnShift_)),
      fill_(fill),
      fillRow_(std::size_t{1} << tileRowShift_),
      tiles_(tilesAcross_ * tilesAlong(height, rowShift_)) {
    makeFillRow(fill);
}

void TileGrid::makeFillRow(uint32_t fill) {
    const std::size_t pixels = std::size_t{1} << columnShift_;
    for (std::size_t i = 0; i < pixels; ++i) {
        storePixel(fillRow_.data(), i, bits_, fill);
    }
}

uint8_t* TileGrid::allocateTile(std::size_t index) {
    const std::size_t rowBytes = fillRow_.size();
    const std::size_t rows = std::size_t{1} << rowShift_;
    if (tileAllocationFails()) {
        return nullptr;
    }
    try {
        tiles_[index].reset(new uint8_t[rows * rowBytes]);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    uint8_t* tile = tiles_[index].get();
    for (std::size_t r = 0; r < rows; ++r) {
        std::memcpy(tile + r * rowBytes, fillRow_.data(), rowBytes);
    }
    ++allocated_;
    return tile;
}

bool TileGrid::writeRow(int32_t row, int32_t column, int32_t count, const uint8_t* bytes, std::size_t from) {
    const std::size_t offset = rowOffset(row);
    const std::size_t tilePixels = std::size_t{1} << columnShift_;
    const std::size_t pixelBytes = static_cast<std::size_t>(bits_) / 8;
    for (std::size_t c = static_cast<std::size_t>(column), end = c + static_cast<std::size_t>(count); c < end;) {
        const std::size_t index = tileIndex(static_cast<int32_t>(c), row);
        uint8_t* tile = tiles_[index].get();
        if (tile == nullptr && (tile = allocateTile(index)) == nullptr) {
            return false;
        }
        const std::size_t inTile = c & (tilePixels - 1);
        const std::size_t n = std::min(end - c, tilePixels - inTile);
        const std::size_t source = from + (c - static_cast<std::size_t>(column));
        if (bits_ == 1) {
            copyBits(tile + offset, inTile, bytes, source, n);
        } else {
            std::memcpy(tile + offset + inTile * pixelBytes, bytes + source * pixelBytes, n * pixelBytes);
        }
        c += n;
    }
    return true;
}

// Copies `count` bits, most significant first; whole bytes at once where
// both sides share their position within a byte.
void TileGrid::copyBits(uint8_t* to, std::size_t toIndex, const uint8_t* from, std::size_t fromIndex,
                        std::size_t count) {
    const auto copyOne = [&] {
        storePixel(to, toIndex++, 1, loadPixel(from, fromIndex++, 1));
        --count;
    };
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

void TileGrid::copyRow(int32_t row, uint8_t* bytes) const {
    const std::size_t total = packedBytes(static_cast<std::size_t>(width_), bits_);
    const std::size_t tileRowBytes = fillRow_.size();
    const std::size_t first = tileIndex(0, row);
    const std::size_t offset = rowOffset(row);
    for (std::size_t done = 0, t = 0; done < total; done += tileRowBytes, ++t) {
        const uint8_t* tile = tiles_[first + t].get();
        const uint8_t* source = tile != nullptr ? tile + offset : fillRow_.data();
        std::memcpy(bytes + done, source, std::min(tileRowBytes, total - done));
    }
}

void TileGrid::dropTiles(uint32_t fill) {
    for (auto& tile : tiles_) {
        tile.reset();
    }
    allocated_ = 0;
    fill_ = fill;
    makeFillRow(fill);
}

}  // namespace Pixmo::detail
