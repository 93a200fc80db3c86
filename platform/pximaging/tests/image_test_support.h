// Formats, reference packing and small helpers shared by the imaging tests.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pximaging/data_model.h"
#include "pximaging/image.h"
#include "pximaging/image_context.h"
#include "pximaging/row_reader.h"

namespace pximaging_test {

// The tile-size value the driver passes.
constexpr int kDriverTileSize = 5;

struct Format {
    const char* name;
    int bits;
    bool palette;
    uint32_t clear;  // a clear value other than zero where the format has one
};

inline std::ostream& operator<<(std::ostream& out, const Format& format) {
    return out << format.name;
}

inline const Format kFormats[] = {
    {"OneBit", 1, false, 1},
    {"EightBits", 8, false, 0xA5},
    {"ThirtyTwoBits", 32, false, 0x80FF7F01u},
    {"Palette", 8, true, 0},
};

inline std::string formatName(const testing::TestParamInfo<Format>& info) {
    return info.param.name;
}

inline uint32_t maskFor(int bits) { return bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1; }

// A value per pixel that differs between neighbours and between rows.
inline uint32_t pattern(int32_t column, int32_t row, int bits) {
    const uint32_t mixed = (static_cast<uint32_t>(column) * 2654435761u) ^
                           (static_cast<uint32_t>(row) * 40503u + 0x9E3779B9u);
    return (mixed ^ (mixed >> 13)) & maskFor(bits);
}

inline std::unique_ptr<Pixmo::DataModel> makeModel(const Format& format) {
    if (format.palette) {
        std::vector<uint32_t> grey(256);
        for (uint32_t i = 0; i < grey.size(); ++i) {
            grey[i] = 0xFF000000u | i << 16 | i << 8 | i;
        }
        return std::unique_ptr<Pixmo::DataModel>(
            Pixmo::DataModel::createPalette(grey.data(), static_cast<int>(grey.size())));
    }
    const int value = format.bits == 1 ? Pixmo::DataModel::kOneBit
                      : format.bits == 8 ? Pixmo::DataModel::kEightBits
                                         : Pixmo::DataModel::kThirtyTwoBits;
    return std::unique_ptr<Pixmo::DataModel>(
        Pixmo::DataModel::createPlain(value, format.bits, 3));
}

inline std::unique_ptr<Pixmo::Image> makeImage(const Format& format, int32_t width,
                                               int32_t height, uint32_t clear,
                                               int tileSize = kDriverTileSize) {
    const auto model = makeModel(format);
    Pixmo::Pixel pixel = model->makePixel();
    pixel.setValue(clear);
    const int32_t size[2] = {width, height};
    return std::unique_ptr<Pixmo::Image>(Pixmo::Image::create(size, *model, pixel, tileSize));
}

inline std::unique_ptr<Pixmo::ImageContext> makeWriter(Pixmo::Image& image) {
    return std::unique_ptr<Pixmo::ImageContext>(
        image.makeWriteContext(Pixmo::Image::kWriteAccess, Pixmo::Image::kDirectWrites));
}

inline std::unique_ptr<Pixmo::RowReader> makeReader(Pixmo::Image& image, int32_t startRow) {
    return std::unique_ptr<Pixmo::RowReader>(image.makeRowReader(startRow));
}

// Writes one pixel with the put of the given width.
inline void put(Pixmo::ImageContext& context, int bits, int32_t column, int32_t row,
                uint32_t value) {
    switch (bits) {
    case 1:
        context.put1(column, row, static_cast<int>(value));
        break;
    case 8:
        context.put8(column, row, static_cast<uint8_t>(value));
        break;
    default:
        context.put32(column, row, value);
        break;
    }
}

// Bytes of a row as row readers hand it out.
inline std::size_t rowBytesFor(int32_t width, int bits) {
    const std::size_t pixels = static_cast<std::size_t>(width);
    return bits == 1 ? (pixels + 31) / 32 * 4 : pixels * static_cast<std::size_t>(bits / 8);
}

// Packs pixel values the way rows are documented: 1 bit per pixel most
// significant bit first with zero padding to 4 bytes, 8 bits one byte, 32 bits
// low byte first.
inline std::vector<uint8_t> packRow(const std::vector<uint32_t>& pixels, int bits) {
    std::vector<uint8_t> bytes(rowBytesFor(static_cast<int32_t>(pixels.size()), bits), 0);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (bits == 1) {
            bytes[i / 8] |= static_cast<uint8_t>((pixels[i] & 1u) << (7 - i % 8));
        } else if (bits == 8) {
            bytes[i] = static_cast<uint8_t>(pixels[i]);
        } else {
            for (std::size_t k = 0; k < 4; ++k) {
                bytes[i * 4 + k] = static_cast<uint8_t>(pixels[i] >> (8 * k));
            }
        }
    }
    return bytes;
}

}  // namespace pximaging_test
