// Images for the tests, made with libpng, libjpeg and libtiff: PNG and
// JPEG data in memory or in files, TIFF files (a large PNG or TIFF is
// written row by row, never held whole), the resolution they declare, and
// base64 for data URIs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test_images {

struct Rgba {
    std::uint8_t r, g, b, a = 255;
};

using PixelAt = std::function<Rgba(std::uint32_t x, std::uint32_t y)>;

// rgb: 8-bit colour; rgba: with alpha; grey1: greyscale of one bit per pixel
// (dark pixels, r < 128, are 0 = black); rgb16: 16 bits per channel.
enum class PngKind { rgb, rgba, grey1, rgb16 };

// A resolution as a file format declares it: x and y pixels per unit, the
// unit a code of the format (PNG pHYs: 1 metre, 0 none; JFIF: 1 inch, 2
// centimetre, 0 none; EXIF and TIFF: 2 inch, 3 centimetre, 1 none).
struct Density {
    std::uint32_t x, y;
    int unit;
};

std::vector<std::uint8_t> png(std::uint32_t width, std::uint32_t height, const PixelAt& pixel,
                              PngKind kind = PngKind::rgb, std::optional<Density> phys = std::nullopt);
// Writes the PNG row by row.
void write_png(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height, const PixelAt& pixel,
               PngKind kind = PngKind::rgb, std::optional<Density> phys = std::nullopt);

struct JpegOptions {
    int quality = 95;
    std::optional<Density> jfif = std::nullopt;  // the JFIF density; none: 1:1, no unit
    std::vector<std::uint8_t> app1 = {};  // an APP1 marker's data (exif()), written when not empty
    bool cmyk = false;  // Adobe's inverted CMYK: the colour as C, M, Y with no K ink
};
std::vector<std::uint8_t> jpeg(std::uint32_t width, std::uint32_t height, const PixelAt& pixel,
                               const JpegOptions& options = {});
// An EXIF block ("Exif\0\0" and its TIFF structure) whose first directory
// holds XResolution x/1, YResolution y/1 and ResolutionUnit, in big- or
// little-endian byte order.
std::vector<std::uint8_t> exif(const Density& resolution, bool little_endian);

struct TiffOptions {
    enum class Pixels { rgb, rgba, grey1 };
    Pixels pixels = Pixels::rgb;
    std::uint32_t rows_per_strip = 8;
    std::uint32_t tile_side = 0;  // tiles of this many pixels a side (a multiple of 16) instead of strips
    std::optional<Density> resolution = std::nullopt;
    int orientation = 1;  // top row first, left to right
};
// Writes a TIFF row by row (tile by tile when tiled), compressed with
// Deflate; its strips or tiles lie in the file before its directory.
void write_tiff(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height, const PixelAt& pixel,
                const TiffOptions& options = {});

std::string base64(const std::vector<std::uint8_t>& bytes);
// "data:image/png;base64,..." (or jpeg) for an href.
std::string data_uri(const std::vector<std::uint8_t>& bytes, const std::string& type = "image/png");

}  // namespace test_images
