#include "pximaging/image_context.h"

#include "pximaging/image.h"
#include "tile_grid.h"

namespace Pixmo {

void ImageContext::putFromLibrary(int32_t column, int32_t row, int bits, uint32_t value) {
    image_.store(column, row, bits, value);
    if (bits != bits_ || !image_.grid_->contains(column, row)) {
        return;
    }
    const detail::TileView tile = image_.grid_->plainTile(column, row);
    tile_ = tile.pixels;
    tileRowBytes_ = tile.rowBytes;
    tileColumn_ = tile.column;
    tileRow_ = tile.row;
    tileWidth_ = tile.width;
    tileHeight_ = tile.height;
    layout_ = epochs_.layout;
}

void ImageContext::putRow(int32_t row, int32_t firstColumn, int32_t pixelCount,
                          const uint8_t* bytes) {
    image_.storeRow(row, firstColumn, pixelCount, bytes);
}

}  // namespace Pixmo
