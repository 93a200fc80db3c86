/*
 * Handles the puts that miss ImageContext's cached tile. Each one is written through Image::store,
 * and the pixel's tile is then taken in hand so that later puts to it go inline.
 */
#include "pximaging/image_context.h"

#include "pximaging/image.h"
#include "tile_grid.h"

namespace Pixmo {

void ImageContext::putFromLibrary(int32_t column, int32_t row, int bits, uint32_t value) {
    m_image.store(column, row, bits, value);
    if (bits != m_bits || !m_image.m_grid->contains(column, row)) {
        return;
    }
    // When the tile is not plain, for example still uniform because the value matched it, the view
    // is empty and cachedRow keeps missing. Recording the layout epoch lets a later sweep or clear
    // void the pointer.
    const detail::TileView tile = m_image.m_grid->plainTile(column, row);
    m_tile = tile.pixels;
    m_tileRowBytes = tile.rowBytes;
    m_tileColumn = tile.column;
    m_tileRow = tile.row;
    m_tileWidth = tile.width;
    m_tileHeight = tile.height;
    m_layout = m_epochs.layout;
}

void ImageContext::putRow(int32_t row, int32_t firstColumn, int32_t pixelCount,
                          const uint8_t* bytes) {
    m_image.storeRow(row, firstColumn, pixelCount, bytes);
}

}  // namespace Pixmo
