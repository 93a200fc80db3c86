/*
 * Encodes test images whose pixels come from a PixelAt callback. PNG goes through libpng with a
 * write callback that either appends to a vector or writes to a FILE; JPEG goes through libjpeg's
 * memory destination; TIFF goes through libtiff in strips or tiles. exif builds an APP1 payload by
 * hand for JpegOptions::app1, and base64 with data_uri turns encoded bytes into href text. The
 * callback is asked for pixels one row, or one tile row, at a time.
 */
#include "test_images.h"

#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace test_images {

namespace {

// Writes rows through libpng to `write` (any failure aborts the test run,
// libpng's default without a jump buffer).
template <class Write>
void write_png_rows(std::uint32_t width, std::uint32_t height, const PixelAt& pixel, PngKind kind,
                    const std::optional<Density>& phys, Write write) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The write functor's address becomes libpng's io pointer and is recovered inside the
    // capture-less lambda; it is this function's parameter, so it outlives every write. No flush
    // function is given.
    png_set_write_fn(
        png, &write,
        [](png_structp p, png_bytep data, png_size_t length) { (*static_cast<Write*>(png_get_io_ptr(p)))(data, length); },
        nullptr);
    const int colour = kind == PngKind::rgba ? PNG_COLOR_TYPE_RGBA : kind == PngKind::grey1 ? PNG_COLOR_TYPE_GRAY
                                                                                             : PNG_COLOR_TYPE_RGB;
    // rgb16 is RGB at depth 16; grey1 is greyscale at depth 1; the rest are 8 bits.
    const int depth = kind == PngKind::grey1 ? 1 : kind == PngKind::rgb16 ? 16 : 8;
    png_set_IHDR(png, info, width, height, depth, colour, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (phys) png_set_pHYs(png, info, phys->x, phys->y, phys->unit);
    // Level 1 is zlib's fastest, which keeps large test images quick to write.
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // Zero channels marks the packed one-bit row; bytes (depth / 8) is then 0 but goes unused.
    const std::size_t channels = kind == PngKind::rgba ? 4 : kind == PngKind::grey1 ? 0 : 3;
    const std::size_t bytes = depth / 8;  // per channel
    // For width 10 the row holds 30 bytes for rgb, 40 for rgba, 60 for rgb16 and (10 + 7) / 8 = 2
    // for grey1.
    std::vector<png_byte> row(channels ? channels * bytes * width : (width + 7) / 8);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Cleared for every row because grey1 pixels are ORed into the bytes.
        std::fill(row.begin(), row.end(), 0);
        for (std::uint32_t x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            if (!channels) {
                // Bits fill from the most significant end: x=3 sets 0x10 of byte 0 and x=9 sets
                // 0x40 of byte 1. A 1 is white in PNG greyscale.
                if (p.r >= 128) row[x / 8] |= static_cast<png_byte>(0x80 >> (x % 8));
                continue;
            }
            // With three channels the alpha at index 3 is never read.
            const png_byte values[4] = {p.r, p.g, p.b, p.a};
            // 16-bit samples, most significant byte first, scale 0..255 to 0..65535.
            for (std::size_t c = 0; c < channels; ++c)
                for (std::size_t b = 0; b < bytes; ++b) row[(channels * x + c) * bytes + b] = values[c];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

}  // namespace

std::vector<std::uint8_t> png(std::uint32_t width, std::uint32_t height, const PixelAt& pixel, PngKind kind,
                              std::optional<Density> phys) {
    std::vector<std::uint8_t> bytes;
    write_png_rows(width, height, pixel, kind, phys,
                   [&](const png_byte* data, std::size_t length) { bytes.insert(bytes.end(), data, data + length); });
    return bytes;
}

void write_png(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height, const PixelAt& pixel,
               PngKind kind, std::optional<Density> phys) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    // Fails before any libpng state exists, so nothing needs releasing.
    if (!out) throw std::runtime_error("cannot write " + file.string());
    write_png_rows(width, height, pixel, kind, phys,
                   [&](const png_byte* data, std::size_t length) { std::fwrite(data, 1, length, out); });
    std::fclose(out);
}

std::vector<std::uint8_t> jpeg(std::uint32_t width, std::uint32_t height, const PixelAt& pixel,
                               const JpegOptions& options) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // libjpeg's standard error manager ends the process on a fatal error, since no jump buffer is
    // set.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and fills in buffer and size as it compresses; the copy below
    // is made before the buffer is freed.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    const int components = options.cmyk ? 4 : 3;
    info.input_components = components;
    info.in_color_space = options.cmyk ? JCS_CMYK : JCS_RGB;
    // jpeg_set_defaults reads in_color_space and resets the density fields, so the colour space
    // must be set before it and the JFIF values after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.jfif) {
        info.write_JFIF_header = TRUE;
        info.density_unit = static_cast<UINT8>(options.jfif->unit);
        info.X_density = static_cast<UINT16>(options.jfif->x);
        info.Y_density = static_cast<UINT16>(options.jfif->y);
    }
    // libjpeg accepts markers only between jpeg_start_compress and the first scanline, which is
    // why APP1 is written here.
    jpeg_start_compress(&info, TRUE);
    if (!options.app1.empty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, options.app1.data(), static_cast<unsigned>(options.app1.size()));
    std::vector<JSAMPLE> row(components * std::size_t{width});
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            // Inverted CMYK stores 255 for no ink: C, M, Y as R, G, B, and no K.
            const JSAMPLE values[4] = {p.r, p.g, p.b, 255};
            // With three components only r, g and b are copied; the trailing 255 is used only for
            // CMYK.
            std::copy(values, values + components, &row[components * x]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied out before the compressor is destroyed and the malloc'd buffer is
    // freed.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

std::vector<std::uint8_t> exif(const Density& resolution, bool little_endian) {
    // The TIFF offsets below count from the byte after these six, that is, from the "II" or "MM"
    // order mark.
    std::vector<std::uint8_t> bytes{'E', 'x', 'i', 'f', 0, 0};
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            // put(42, 2) gives 2A 00 little-endian and 00 2A big-endian.
            const int shift = 8 * (little_endian ? i : size - 1 - i);
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    };
    bytes.push_back(little_endian ? 'I' : 'M');
    bytes.push_back(little_endian ? 'I' : 'M');
    put(42, 2);
    put(8, 4);  // the first directory follows the header
    // Three entries, then the rationals at 8 + 2 + 3 * 12 + 4 = 50.
    put(3, 2);
    const std::uint32_t rationals = 50;
    // Each entry holds its tag, type 5 (RATIONAL), count 1 and the offset of its eight-byte
    // rational; Y's rational follows X's at 58.
    put(0x011A, 2), put(5, 2), put(1, 4), put(rationals, 4);
    put(0x011B, 2), put(5, 2), put(1, 4), put(rationals + 8, 4);
    // A single SHORT fits the four-byte value field, so it is stored inline in the first two bytes
    // and padded with two zero bytes.
    put(0x0128, 2), put(3, 2), put(1, 4), put(static_cast<std::uint32_t>(resolution.unit), 2), put(0, 2);
    put(0, 4);  // no further directory
    // Numerator and then denominator 1, at offsets 50 and 58.
    put(resolution.x, 4), put(1, 4);
    put(resolution.y, 4), put(1, 4);
    return bytes;
}

void write_tiff(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height, const PixelAt& pixel,
                const TiffOptions& options) {
    TIFF* tiff = TIFFOpen(file.c_str(), "w");
    if (!tiff) throw std::runtime_error("cannot write " + file.string());
    using Pixels = TiffOptions::Pixels;
    // The sample count is 4 for rgba, 3 for rgb and 1 for grey1; grey1 packs these samples as
    // bits.
    const std::uint16_t samples = options.pixels == Pixels::rgba ? 4 : options.pixels == Pixels::rgb ? 3 : 1;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, options.pixels == Pixels::grey1 ? 1 : 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, options.pixels == Pixels::grey1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_ZIPQUALITY, 1);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, options.orientation);
    if (options.pixels == Pixels::rgba) {
        // The fourth sample is declared unassociated alpha, so colour values are not
        // premultiplied.
        const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    if (options.resolution) {
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(options.resolution->x));
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(options.resolution->y));
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, options.resolution->unit);
    }
    // The samples of `count` pixels from (x, y) rightwards; beyond the image, zero.
    const auto put_pixels = [&](std::uint32_t x0, std::uint32_t y, std::uint32_t count, std::uint8_t* out) {
        // grey1 bits are ORed in, so the packed bytes are cleared first; rgb and rgba overwrite
        // every byte for their count pixels.
        if (options.pixels == Pixels::grey1) std::fill(out, out + (count + 7) / 8, 0);
        for (std::uint32_t i = 0; i < count; ++i) {
            // Tiles may reach past the right or bottom edge, and those samples are zero.
            const bool inside = x0 + i < width && y < height;
            const Rgba p = inside ? pixel(x0 + i, y) : Rgba{0, 0, 0, 0};
            if (options.pixels == Pixels::grey1) {
                if (p.r >= 128) out[i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
                continue;
            }
            const std::uint8_t values[4] = {p.r, p.g, p.b, p.a};
            std::copy(values, values + samples, out + samples * i);
        }
    };
    bool written = true;
    if (options.tile_side) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, options.tile_side);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, options.tile_side);
        std::vector<std::uint8_t> tile(static_cast<std::size_t>(TIFFTileSize(tiff)));
        // For tile_side 16 and rgb, the tile holds 16 * 16 * 3 = 768 bytes, which is 48 per row.
        const std::size_t row_bytes = tile.size() / options.tile_side;
        for (std::uint32_t ty = 0; ty < height; ty += options.tile_side)
            for (std::uint32_t tx = 0; tx < width; tx += options.tile_side) {
                for (std::uint32_t r = 0; r < options.tile_side; ++r)
                    put_pixels(tx, ty + r, options.tile_side, &tile[r * row_bytes]);
                // After a failed write the && skips all later writes, and the file is still closed
                // before the throw.
                written = written && TIFFWriteTile(tiff, tile.data(), tx, ty, 0, 0) >= 0;
            }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, options.rows_per_strip);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(TIFFScanlineSize(tiff)));
        for (std::uint32_t y = 0; y < height; ++y) {
            put_pixels(0, y, width, row.data());
            // TIFFWriteScanline answers 1 on success.
            written = written && TIFFWriteScanline(tiff, row.data(), y, 0) == 1;
        }
    }
    TIFFClose(tiff);
    if (!written) throw std::runtime_error("cannot write " + file.string());
}

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Each group of three bytes becomes four characters, and a short last group is padded with
    // '='. For {0x4D} the chunk is 0x4D0000, which gives indexes 19 and 16 and the text "TQ==".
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
