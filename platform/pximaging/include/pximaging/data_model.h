// The data model of an image: its pixel format and, for indexed images, the
// palette.
#pragma once

#include <cstdint>
#include <vector>

#include "pximaging/pixel.h"

namespace Pixmo {

// Models are heap objects made by the create functions and deleted by the
// caller. An image keeps its own copy of the model it was made with.
class DataModel {
public:
    // Bits-per-pixel values of createPlain and the channel width each needs.
    static constexpr int kOneBit = 0;          // 1 bit per pixel, channel width 1
    static constexpr int kEightBits = 1;       // 8 bits per pixel, channel width 8
    static constexpr int kThirtyTwoBits = 3;   // 32 bits per pixel, channel width 32
    static constexpr int kMaxPaletteEntries = 256;

    // A plain model of 1, 8 or 32 bits per pixel. The data type is not
    // interpreted: it is kept and reported by dataType(). Any other
    // combination of bits-per-pixel value and channel width answers null.
    static DataModel* createPlain(int bitsPerPixelValue, int channelWidth, int dataType);
    // An indexed model of 8 bits per pixel with `count` palette entries
    // (1 to 256), each a 32-bit colour whose bytes in memory are red, green,
    // blue, 255. The model copies the colours. Null colours or a count out of
    // range answer null.
    static DataModel* createPalette(const uint32_t* colors, int count);

    // A copy of this model, owned by the caller; null when out of memory.
    DataModel* clone() const;
    // A zero pixel of this model's width.
    Pixel makePixel() const;

    int bitsPerPixel() const { return m_bits; }
    int channelWidth() const { return m_channelWidth; }
    // The data type given to createPlain; palette models answer 0.
    int dataType() const { return m_dataType; }
    bool hasPalette() const { return !m_palette.empty(); }
    int paletteSize() const { return static_cast<int>(m_palette.size()); }
    // Palette entry `index`; 0 for an index outside the palette.
    uint32_t paletteEntry(int index) const;

private:
    DataModel(int bits, int channelWidth, int dataType, std::vector<uint32_t> palette);

    int m_bits;
    int m_channelWidth;
    int m_dataType;
    std::vector<uint32_t> m_palette;
};

}  // namespace Pixmo
