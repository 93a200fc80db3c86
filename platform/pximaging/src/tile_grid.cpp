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
    const int columnShift = tileRowShiftFor(tileSizeValue) + 3 - pixelShift(bits);
    return tilesAlong(width, columnShift) * tilesAlong(height, tileSizeValue) <= Image::kMaxTiles;
}

TileGrid::TileGrid(int32_t width, int32_t height, int bits, int tileSizeValue, uint32_t fill,
                   std::size_t plainBudgetBytes, StorageEpochs& epochs)
    : width_(width),
      height_(height),
      bits_(bits),
      rowShift_(tileSizeValue),
      tileRowShift_(tileRowShiftFor(tileSizeValue)),
      columnShift_(tileRowShift_ + 3 - pixelShift(bits)),
      tilesAcross_(tilesAlong(width, columnShift_)),
      plainBudget_(std::max<std::size_t>(1, plainBudgetBytes / tileBytes())),
      epochs_(epochs),
      tiles_(tilesAcross_ * tilesAlong(height, rowShift_)),
      values_(tiles_.size(), fill),
      states_(tiles_.size(), kUniform) {}

uint32_t TileGrid::read(int32_t column, int32_t row) const {
    const std::size_t index = tileIndex(column, row);
    switch (state(index)) {
    case kUniform:
        return values_[index];
    case kPlain:
        return loadPixel(tiles_[index].get() + rowOffset(row), pixelInTileRow(column), bits_);
    default: {
        std::vector<uint8_t> tile(tileBytes());
        unpackTile(tiles_[index].get(), tile.data(), tile.size());
        return loadPixel(tile.data() + rowOffset(row), pixelInTileRow(column), bits_);
    }
    }
}

bool TileGrid::write(int32_t column, int32_t row, uint32_t value) {
    const std::size_t index = tileIndex(column, row);
    if (state(index) == kUniform && values_[index] == value) {
        return true;
    }
    uint8_t* tile = makePlain(index);
    if (tile == nullptr) {
        return false;
    }
    storePixel(tile + rowOffset(row), pixelInTileRow(column), bits_, value);
    return true;
}

bool TileGrid::writeRow(int32_t row, int32_t column, int32_t count, const uint8_t* bytes, std::size_t from) {
    const std::size_t offset = rowOffset(row);
    const std::size_t tilePixels = std::size_t{1} << columnShift_;
    const std::size_t pixelBytes = static_cast<std::size_t>(bits_) / 8;
    for (std::size_t c = static_cast<std::size_t>(column), end = c + static_cast<std::size_t>(count); c < end;) {
        const std::size_t index = tileIndex(static_cast<int32_t>(c), row);
        const std::size_t inTile = c & (tilePixels - 1);
        const std::size_t n = std::min(end - c, tilePixels - inTile);
        const std::size_t source = from + (c - static_cast<std::size_t>(column));
        c += n;
        if (state(index) == kUniform && allPixelsAre(bytes, source, n, bits_, values_[index])) {
            continue;
        }
        uint8_t* tile = makePlain(index);
        if (tile == nullptr) {
            return false;
        }
        if (bits_ == 1) {
            copyBits(tile + offset, inTile, bytes, source, n);
        } else {
            std::memcpy(tile + offset + inTile * pixelBytes, bytes + source * pixelBytes, n * pixelBytes);
        }
    }
    return true;
}

TileView TileGrid::plainTile(int32_t column, int32_t row) {
    const std::size_t index = tileIndex(column, row);
    if (state(index) != kPlain) {
        return {};
    }
    states_[index] |= kWritten;
    const int32_t firstColumn = column & ~(tileWidth() - 1);
    const int32_t firstRow = row & ~(tileHeight() - 1);
    return TileView{tiles_[index].get(),
                    std::size_t{1} << tileRowShift_,
                    firstColumn,
                    firstRow,
                    static_cast<uint32_t>(std::min(tileWidth(), width_ - firstColumn)),
                    static_cast<uint32_t>(std::min(tileHeight(), height_ - firstRow))};
}

std::optional<uint32_t> TileGrid::uniformTileRow(int32_t tileRow) const {
    const std::size_t first = static_cast<std::size_t>(tileRow) * tilesAcross_;
    for (std::size_t t = first; t < first + tilesAcross_; ++t) {
        if (state(t) != kUniform || values_[t] != values_[first]) {
            return std::nullopt;
        }
    }
    return values_[first];
}

void TileGrid::copyTileRow(int32_t tileRow, uint8_t* rows, std::size_t stride) const {
    const std::size_t total = packedBytes(static_cast<std::size_t>(width_), bits_);
    const std::size_t tileRowBytes = std::size_t{1} << tileRowShift_;
    const int32_t firstRow = tileRow << rowShift_;
    const auto rowCount = static_cast<std::size_t>(std::min(tileHeight(), height_ - firstRow));
    const std::size_t first = static_cast<std::size_t>(tileRow) * tilesAcross_;
    for (std::size_t done = 0, t = first; done < total; done += tileRowBytes, ++t) {
        const std::size_t n = std::min(tileRowBytes, total - done);
        const uint8_t* source = tiles_[t].get();
        switch (state(t)) {
        case kUniform:
            for (std::size_t r = 0; r < rowCount; ++r) {
                fillPixels(rows + r * stride + done, n * 8 / static_cast<std::size_t>(bits_), bits_, values_[t]);
            }
            continue;
        case kPacked:
            unpackScratch_.resize(tileBytes());
            unpackTile(source, unpackScratch_.data(), unpackScratch_.size());
            source = unpackScratch_.data();
            break;
        default:
            break;
        }
        for (std::size_t r = 0; r < rowCount; ++r) {
            std::memcpy(rows + r * stride + done, source + (r << tileRowShift_), n);
        }
    }
}

void TileGrid::dropTiles(uint32_t fill) {
    for (auto& tile : tiles_) {
        tile.reset();
    }
    std::fill(values_.begin(), values_.end(), fill);
    std::fill(states_.begin(), states_.end(), kUniform);
    plain_ = 0;
    packed_ = 0;
    ++epochs_.layout;
    ++epochs_.content;
}

uint8_t* TileGrid::makePlain(std::size_t index) {
    const State from = state(index);
    if (from == kPlain) {
        states_[index] |= kWritten;
        return tiles_[index].get();
    }
    if (plain_ >= plainBudget_) {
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
        unpackTile(tiles_[index].get(), pixels.get(), tileBytes());
        --packed_;
    } else {
        fillPixels(pixels.get(), tileBytes() * 8 / static_cast<std::size_t>(bits_), bits_, values_[index]);
    }
    tiles_[index] = std::move(pixels);
    states_[index] = kPlain | kWritten;
    ++plain_;
    return tiles_[index].get();
}

void TileGrid::keepToBudget() {
    // An eighth of the budget is freed at once, so sweeps stay rare.
    const std::size_t target = std::max<std::size_t>(1, plainBudget_ - plainBudget_ / 8);
    // Two turns of the clock find every plain tile unwritten; tiles that
    // cannot be packed (no memory) stay plain, and the sweep ends there.
    for (std::size_t looked = 0; plain_ >= target && looked < 2 * tiles_.size(); ++looked) {
        const std::size_t index = hand_;
        hand_ = hand_ + 1 == tiles_.size() ? 0 : hand_ + 1;
        if (state(index) != kPlain) {
            continue;
        }
        if ((states_[index] & kWritten) != 0) {
            states_[index] = kPlain;
            continue;
        }
        pack(index);
    }
    ++epochs_.layout;
}

void TileGrid::pack(std::size_t index) {
    uint8_t* pixels = tiles_[index].get();
    fillOutside(index, pixels, loadPixel(pixels, 0, bits_));
    if (const std::optional<uint32_t> value = uniformValue(pixels, tileBytes(), bits_)) {
        tiles_[index].reset();
        values_[index] = *value;
        states_[index] = kUniform;
        --plain_;
        return;
    }
    std::unique_ptr<uint8_t[]> packed = packTile(pixels, tileBytes(), packScratch_);
    if (packed) {
        tiles_[index] = std::move(packed);
        states_[index] = kPacked;
        --plain_;
        ++packed_;
    }
}

void TileGrid::fillOutside(std::size_t index, uint8_t* pixels, uint32_t value) const {
    const std::size_t rowBytes = std::size_t{1} << tileRowShift_;
    const auto tileColumn = static_cast<int32_t>(index % tilesAcross_);
    const auto tileRow = static_cast<int32_t>(index / tilesAcross_);
    const auto inside = static_cast<std::size_t>(std::min(tileWidth(), width_ - (tileColumn << columnShift_)));
    const auto rowsInside = static_cast<std::size_t>(std::min(tileHeight(), height_ - (tileRow << rowShift_)));
    const auto across = static_cast<std::size_t>(tileWidth());
    for (std::size_t r = 0; r < static_cast<std::size_t>(tileHeight()); ++r) {
        uint8_t* line = pixels + r * rowBytes;
        if (r >= rowsInside) {
            fillPixels(line, across, bits_, value);
            continue;
        }
        for (std::size_t x = inside; x < across; ++x) {
            storePixel(line, x, bits_, value);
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
