/*
 * Encodes a Photo's packed RGB samples as PNG through libpng's simplified write API, turns the
 * bytes into base64, and puts the result behind a data URI prefix; png_bytes feeds base64, and
 * png_data_uri joins the two.
 */
#include "png_data_uri.h"

#include <png.h>

#include <stdexcept>
#include <vector>

namespace bench {

namespace {

std::vector<std::uint8_t> png_bytes(const Photo& photo) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = photo.pixels_wide;
    image.height = photo.pixels_high;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, photo.rgb.data(), 0, nullptr))
        throw std::runtime_error(std::string("libpng cannot encode the photo: ") + image.message);
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, photo.rgb.data(), 0, nullptr))
        throw std::runtime_error(std::string("libpng cannot encode the photo: ") + image.message);
    // The vector is cut to the length that the writing call reports back in size.
    bytes.resize(size);
    return bytes;
}

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Each started group of three bytes becomes four characters, so 7 bytes reserve (7 + 2) / 3 *
    // 4 = 12.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (count > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
        if (count > 2) group |= bytes[i + 2];
        for (std::size_t digit = 0; digit < 4; ++digit)
            text += digit <= count ? digits[(group >> (18 - 6 * digit)) & 63] : '=';
    }
    return text;
}

}  // namespace

std::string png_data_uri(const Photo& photo) { return "data:image/png;base64," + base64(png_bytes(photo)); }

}  // namespace bench
