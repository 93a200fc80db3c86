// The decoders behind ImageRows: one per file format, each reading the
// header on construction and then one row at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>

#include "image_rows.h"

namespace svg {

class ImageRows::Decoder {
public:
    virtual ~Decoder() = default;
    std::uint32_t width = 0, height = 0;
    ImageData::Pixels pixels = ImageData::Pixels::opaque;
    std::optional<PixelDensity> density;
    // Decodes the next row into `rgba` (4 x width bytes). Throws ImageError.
    virtual void read_row(std::span<std::uint8_t> rgba) = 0;
};

}  // namespace svg

namespace svg::detail {

// A file opened for reading, closed on destruction.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens a linked image, which must be a regular file. Throws ImageError.
OpenFile open_image_file(const std::filesystem::path& file);

std::unique_ptr<ImageRows::Decoder> png_decoder(const ImageData& data);
std::unique_ptr<ImageRows::Decoder> jpeg_decoder(const ImageData& data);
std::unique_ptr<ImageRows::Decoder> tiff_decoder(const ImageData& data);

// The density of `x` by `y` pixels per `unit_mm` millimetres; nullopt when
// either is not a positive finite number.
std::optional<PixelDensity> density_per(double x, double y, double unit_mm);

}  // namespace svg::detail
