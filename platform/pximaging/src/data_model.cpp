/*
 * Builds data models: plain ones from a table of accepted pairs of bits-per-pixel value and
 * channel width, palette ones, and copies. Each factory answers null instead of throwing when the
 * arguments are refused or memory runs out.
 */
#include "pximaging/data_model.h"

#include <new>
#include <utility>

namespace Pixmo {

namespace {

struct PlainFormat {
    int bitsPerPixelValue;
    int channelWidth;
    int bits;
};

// Only these three pairs are accepted. The third field is the bit count the model keeps, as
// against the value the caller passes in the first.
constexpr PlainFormat kPlainFormats[] = {
    {DataModel::kOneBit, 1, 1},
    {DataModel::kEightBits, 8, 8},
    {DataModel::kThirtyTwoBits, 32, 32},
};

}  // namespace

DataModel::DataModel(int bits, int channelWidth, int dataType, std::vector<uint32_t> palette)
    : m_bits(bits), m_channelWidth(channelWidth), m_dataType(dataType), m_palette(std::move(palette)) {}

DataModel* DataModel::createPlain(int bitsPerPixelValue, int channelWidth, int dataType) {
    for (const PlainFormat& format : kPlainFormats) {
        if (format.bitsPerPixelValue == bitsPerPixelValue && format.channelWidth == channelWidth) {
            return new (std::nothrow) DataModel(format.bits, channelWidth, dataType, {});
        }
    }
    return nullptr;
}

DataModel* DataModel::createPalette(const uint32_t* colors, int count) {
    if (colors == nullptr || count < 1 || count > kMaxPaletteEntries) {
        return nullptr;
    }
    try {
        // A palette model is always 8 bits per pixel, channel width 8 and data type 0. Both the
        // copy of the colours and the model itself can throw, and both are caught.
        return new DataModel(8, 8, 0, std::vector<uint32_t>(colors, colors + count));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

DataModel* DataModel::clone() const {
    try {
        return new DataModel(*this);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Pixel DataModel::makePixel() const { return Pixel(m_bits); }

uint32_t DataModel::paletteEntry(int index) const {
    // Indices outside the palette, negative ones included, read as 0 instead of failing.
    return index >= 0 && index < paletteSize() ? m_palette[static_cast<std::size_t>(index)] : 0;
}

}  // namespace Pixmo
