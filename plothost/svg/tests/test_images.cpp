#include "test_images.h"

#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace test_images {

namespace {

// Writes rows through libpng to `write` (any failure aborts the test run,
// libpng's default without a jump buffer).
template <class Write>
void write_png_rows(std::uint32_t width, std::uint32_t height, const PixelAt& pixel, PngKind kind, Write write) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &write,
        [](png_structp p, png_bytep data, png_size_t length) { (*static_cast<Write*>(png_get_io_ptr(p)))(data, length); },
        nullptr);
    const int colour = kind == PngKind::rgba ? PNG_COLOR_TYPE_RGBA : kind == PngKind::rgb ? PNG_COLOR_TYPE_RGB
                                                                                           : PNG_COLOR_TYPE_GRAY;
    png_set_IHDR(png, info, width, height, kind == PngKind::grey1 ? 1 : 8, colour, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    const std::size_t channels = kind == PngKind::rgba ? 4 : kind == PngKind::rgb ? 3 : 0;
    std::vector<png_byte> row(channels ? channels * width : (width + 7) / 8);
    for (std::uint32_t y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (std::uint32_t x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            if (!channels) {
                if (p.r >= 128) row[x / 8] |= static_cast<png_byte>(0x80 >> (x % 8));
                continue;
            }
            const png_byte values[4] = {p.r, p.g, p.b, p.a};
            std::copy(values, values + channels, &row[channels * x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

}  // namespace

std::vector<std::uint8_t> png(std::uint32_t width, std::uint32_t height, const PixelAt& pixel, PngKind kind) {
    std::vector<std::uint8_t> bytes;
    write_png_rows(width, height, pixel, kind,
                   [&](const png_byte* data, std::size_t length) { bytes.insert(bytes.end(), data, data + length); });
    return bytes;
}

void write_png(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height, const PixelAt& pixel,
               PngKind kind) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + file.string());
    write_png_rows(width, height, pixel, kind,
                   [&](const png_byte* data, std::size_t length) { std::fwrite(data, 1, length, out); });
    std::fclose(out);
}

std::vector<std::uint8_t> jpeg(std::uint32_t width, std::uint32_t height, const PixelAt& pixel, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(3 * std::size_t{width});
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            row[3 * x] = p.r, row[3 * x + 1] = p.g, row[3 * x + 2] = p.b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t chunk = std::uint32_t{bytes[i]} << 16 |
                                    (i + 1 < bytes.size() ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        text += digits[chunk >> 18 & 63];
        text += digits[chunk >> 12 & 63];
        text += i + 1 < bytes.size() ? digits[chunk >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
    }
    return text;
}

std::string data_uri(const std::vector<std::uint8_t>& bytes, const std::string& type) {
    return "data:" + type + ";base64," + base64(bytes);
}

}  // namespace test_images
