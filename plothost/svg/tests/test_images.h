// Images for the tests, made with libpng and libjpeg: PNG and JPEG data in
// memory or in files (a large PNG is written row by row, never held whole),
// and base64 for data URIs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace test_images {

struct Rgba {
    std::uint8_t r, g, b, a = 255;
};

using PixelAt = std::function<Rgba(std::uint32_t x, std::uint32_t y)>;

// rgb: 8-bit colour; rgba: with alpha; grey1: greyscale of one bit per pixel
// (dark pixels, r < 128, are 0 = black).
enum class PngKind { rgb, rgba, grey1 };

std::vector<std::uint8_t> png(std::uint32_t width, std::uint32_t height, const PixelAt& pixel,
                              PngKind kind = PngKind::rgb);
// Writes the PNG row by row.
void write_png(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height, const PixelAt& pixel,
               PngKind kind = PngKind::rgb);
std::vector<std::uint8_t> jpeg(std::uint32_t width, std::uint32_t height, const PixelAt& pixel, int quality = 95);

std::string base64(const std::vector<std::uint8_t>& bytes);
// "data:image/png;base64,..." (or jpeg) for an href.
std::string data_uri(const std::vector<std::uint8_t>& bytes, const std::string& type = "image/png");

}  // namespace test_images
