// Image files as drawings of their own: the size from the resolution each
// format declares (PNG pHYs, JPEG JFIF and EXIF, TIFF tags; 300 pixels per
// inch without one), the pixels of the formats' variants decoded row by
// row (16-bit PNG, CMYK JPEG, TIFF in strips and tiles, with alpha, one bit
// per pixel), and damaged or absurd files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>

#include "image_drawing.h"
#include "image_rows.h"
#include "svg_fixture.h"
#include "test_images.h"

namespace svg_test {
namespace {

using svg::ImageData;
using test_images::Density;
using test_images::Rgba;

// A 200 x 100 image: red left half, blue right half, a green top row.
Rgba halves(std::uint32_t x, std::uint32_t y) {
    // Row 0 is green across its whole width; below it, columns 0 to 99 are red and 100 to 199
    // blue.
    if (y == 0) return {0, 255, 0};
    return x < 100 ? Rgba{255, 0, 0} : Rgba{0, 0, 255};
}

// Writes the bytes as the whole binary file, replacing any file already there.
void write_bytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

struct ResolutionCase {
    const char* name;
    ImageData::Format format;
    std::function<void(const std::filesystem::path&)> write;  // a 200 x 100 image
    // The resolution the reader should arrive at, in pixels per inch for each axis.
    double x_dpi, y_dpi;
    bool declared;  // false: taken as the default
};

// Lets gtest print a failing case by its name.
void PrintTo(const ResolutionCase& c, std::ostream* out) { *out << c.name; }

// A writer for the 200 × 100 image as an RGB PNG with the given pHYs density, or with no pHYs when
// phys is empty.
auto png_with(std::optional<Density> phys) {
    return [phys](const std::filesystem::path& file) {
        test_images::write_png(file, 200, 100, halves, test_images::PngKind::rgb, phys);
    };
}
// A writer for the 200 × 100 image as JPEG bytes built with the given JFIF and APP1 options.
auto jpeg_with(test_images::JpegOptions options) {
    return [options](const std::filesystem::path& file) { write_bytes(file, test_images::jpeg(200, 100, halves, options)); };
}
auto tiff_with(std::optional<Density> resolution) {
    return [resolution](const std::filesystem::path& file) {
        // Only the resolution differs from the default TIFF options.
        test_images::TiffOptions options;
        options.resolution = resolution;
        test_images::write_tiff(file, 200, 100, halves, options);
    };
}
// The bytes without their last `drop`.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t drop) {
    // min() keeps the erase inside the vector, so dropping more bytes than there are leaves it
    // empty.
    bytes.erase(bytes.end() - static_cast<std::ptrdiff_t>(std::min(drop, bytes.size())), bytes.end());
    return bytes;
}

constexpr auto kPng = ImageData::Format::png, kJpeg = ImageData::Format::jpeg, kTiff = ImageData::Format::tiff;
// An inch is 0.0254 metres and 2.54 centimetres, so 3937 pixels per metre is 3937 × 0.0254 ≈
// 99.9998 pixels per inch, and 59 per centimetre is 149.86.
constexpr double kPerMetre = 0.0254, kPerCentimetre = 2.54;

// The unit codes follow each format. PNG 1 is per metre and 0 an aspect ratio only; JFIF 1 is per
// inch, 2 per centimetre and 0 aspect only; EXIF and TIFF 2 are per inch, 3 per centimetre and 1
// no unit. Every case without a usable unit, or with its EXIF cut short, expects the 300 default,
// and a JFIF density wins over an EXIF one.
const ResolutionCase kResolutionCases[] = {
    {"png_per_metre", kPng, png_with(Density{3937, 3937, 1}), 3937 * kPerMetre, 3937 * kPerMetre, true},
    {"png_pixels_taller_than_wide", kPng, png_with(Density{3937, 7874, 1}), 3937 * kPerMetre, 7874 * kPerMetre, true},
    {"png_aspect_ratio_alone", kPng, png_with(Density{2, 1, 0}), 300, 300, false},
    {"png_without_phys", kPng, png_with(std::nullopt), 300, 300, false},
    {"jpeg_jfif_per_inch", kJpeg, jpeg_with({.jfif = Density{150, 150, 1}}), 150, 150, true},
    {"jpeg_jfif_per_centimetre", kJpeg, jpeg_with({.jfif = Density{59, 59, 2}}), 59 * kPerCentimetre,
     59 * kPerCentimetre, true},
    {"jpeg_jfif_aspect_ratio_alone", kJpeg, jpeg_with({.jfif = Density{1, 1, 0}}), 300, 300, false},
    {"jpeg_exif_big_endian_per_inch", kJpeg, jpeg_with({.app1 = test_images::exif({200, 200, 2}, false)}), 200, 200,
     true},
    {"jpeg_exif_little_endian_per_centimetre", kJpeg, jpeg_with({.app1 = test_images::exif({80, 40, 3}, true)}),
     80 * kPerCentimetre, 40 * kPerCentimetre, true},
    {"jpeg_exif_without_unit", kJpeg, jpeg_with({.app1 = test_images::exif({72, 72, 1}, true)}), 300, 300, false},
    {"jpeg_exif_cut_short", kJpeg, jpeg_with({.app1 = cut(test_images::exif({72, 72, 2}, false), 12)}), 300, 300,
     false},
    {"jpeg_jfif_density_before_exif", kJpeg,
     jpeg_with({.jfif = Density{150, 150, 1}, .app1 = test_images::exif({72, 72, 2}, false)}), 150, 150, true},
    {"tiff_per_inch", kTiff, tiff_with(Density{400, 400, 2}), 400, 400, true},
    {"tiff_per_centimetre", kTiff, tiff_with(Density{100, 100, 3}), 100 * kPerCentimetre, 100 * kPerCentimetre, true},
    {"tiff_without_unit", kTiff, tiff_with(Density{72, 72, 1}), 300, 300, false},
    {"tiff_without_resolution", kTiff, tiff_with(std::nullopt), 300, 300, false},
};

class ImageDrawingSize : public ::testing::TestWithParam<ResolutionCase> {};

// Width and height are pixels × 25.4 / dpi: at the 300 default, 200 pixels make 16.933 mm and 100
// make 8.467 mm.
TEST_P(ImageDrawingSize, IsThePixelsAtTheDeclaredResolution) {
    const ResolutionCase& c = GetParam();
    DrawingFiles files;
    const std::filesystem::path file = files.folder() / "image";
    c.write(file);
    // The format is passed in explicitly, since the file is named without an extension.
    const svg::Drawing drawing = svg::read_image_drawing(file, c.format);
    EXPECT_NEAR(drawing.width_mm, 200 * 25.4 / c.x_dpi, 1e-3);
    EXPECT_NEAR(drawing.height_mm, 100 * 25.4 / c.y_dpi, 1e-3);
    ASSERT_EQ(drawing.images.size(), 1u);
    const svg::Image& image = drawing.images[0];
    EXPECT_EQ(image.data.file, file);
    EXPECT_EQ(image.data.format, c.format);
    EXPECT_EQ(image.data.width, 200u);
    EXPECT_EQ(image.data.height, 100u);
    // The pixel grid covers the drawing from its top-left corner.
    const svg::Point far_corner = image.to_mm.apply({200, 100});
    EXPECT_NEAR(far_corner.x, drawing.width_mm, 1e-9);
    EXPECT_NEAR(far_corner.y, drawing.height_mm, 1e-9);
    // Together with the far corner, this pins the grid horizontally from 0 to the drawing's width.
    EXPECT_NEAR(image.to_mm.apply({0, 0}).x, 0, 1e-12);
    // A drawing read from one image file has no clip, no source line and no shapes.
    EXPECT_FALSE(image.clip);
    EXPECT_EQ(image.line, 0u);
    EXPECT_TRUE(drawing.shapes.empty());
    // Only a defaulted resolution leaves a note, and that note names the 300 pixels per inch used.
    if (c.declared)
        EXPECT_TRUE(drawing.substituted.empty());
    else
        EXPECT_EQ(drawing.substituted,
                  std::vector<std::string>{"the image declares no resolution; taken as 300 pixels per inch"});
}

// Each instance is named after its case, so case names must be letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Metadata, ImageDrawingSize, ::testing::ValuesIn(kResolutionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Colour with a half-transparent band, for alpha.
Rgba shaded(std::uint32_t x, std::uint32_t y) {
    // The sum is cut to 8 bits, so it wraps: at x = 39, y = 34 it is 195 + 102 = 297, stored as
    // 41. Blue, y × 7, stays within 8 bits for the 35 rows used (at most 238). Rows whose y % 10
    // is 5 to 9 get alpha 128.
    const auto v = static_cast<std::uint8_t>(x * 5 + y * 3);
    return {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(y * 7), y % 10 < 5 ? std::uint8_t{255}
                                                                                               : std::uint8_t{128}};
}
Rgba opaque_shaded(std::uint32_t x, std::uint32_t y) {
    // For formats written without alpha, where every pixel is expected to decode with alpha 255.
    Rgba p = shaded(x, y);
    p.a = 255;
    return p;
}
// Black and white squares of 8 pixels.
Rgba chequers(std::uint32_t x, std::uint32_t y) {
    // The square at (0, 0) is black; pixel (9, 3) lies in square column 1, row 0, so it is white.
    return (x / 8 + y / 8) % 2 ? Rgba{255, 255, 255} : Rgba{0, 0, 0};
}
// Blocks of 16 pixels in flat colours, which JPEG keeps close.
Rgba blocks(std::uint32_t x, std::uint32_t y) {
    // Red flips every 16 columns and green every 16 rows, while blue stays at 40.
    const bool a = (x / 16) % 2, b = (y / 16) % 2;
    return {a ? std::uint8_t{255} : std::uint8_t{0}, b ? std::uint8_t{255} : std::uint8_t{0}, 40};
}

struct PixelCase {
    const char* name;
    ImageData::Format format;
    std::function<void(const std::filesystem::path&)> write;  // a 40 x 35 image of `pixel`
    std::function<Rgba(std::uint32_t, std::uint32_t)> pixel;
    // The pixel kind the reader should report for the file.
    ImageData::Pixels pixels;
    int tolerance;  // per channel
};

void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.name; }

auto tiff_of(test_images::PixelAt pixel, test_images::TiffOptions options) {
    // A writer for a 40 × 35 TIFF of the pixel function, with the given layout options.
    return [pixel, options](const std::filesystem::path& file) { test_images::write_tiff(file, 40, 35, pixel, options); };
}

using TiffPixels = test_images::TiffOptions::Pixels;

// Strips of 7 rows split the 35 rows into 5 strips, and tiles of 16 need 3 × 3 tiles, the right
// and bottom ones reaching past the image. Only the CMYK JPEG has a tolerance above 2, which
// switches on the edge skipping in the test.
const PixelCase kPixelCases[] = {
    {"png_16_bits", kPng,
     [](const std::filesystem::path& file) {
         test_images::write_png(file, 40, 35, opaque_shaded, test_images::PngKind::rgb16);
     },
     opaque_shaded, ImageData::Pixels::opaque, 0},
    {"jpeg_cmyk", kJpeg,
     [](const std::filesystem::path& file) { write_bytes(file, test_images::jpeg(40, 35, blocks, {.cmyk = true})); },
     blocks, ImageData::Pixels::opaque, 40},
    {"tiff_in_strips_of_7_rows", kTiff, tiff_of(opaque_shaded, {.rows_per_strip = 7}), opaque_shaded,
     ImageData::Pixels::opaque, 0},
    {"tiff_in_one_strip", kTiff, tiff_of(opaque_shaded, {.rows_per_strip = 35}), opaque_shaded,
     ImageData::Pixels::opaque, 0},
    {"tiff_in_tiles", kTiff, tiff_of(opaque_shaded, {.tile_side = 16}), opaque_shaded, ImageData::Pixels::opaque, 0},
    {"tiff_with_alpha", kTiff, tiff_of(shaded, {.pixels = TiffPixels::rgba}), shaded, ImageData::Pixels::transparent,
     2},
    {"tiff_of_one_bit", kTiff, tiff_of(chequers, {.pixels = TiffPixels::grey1}), chequers, ImageData::Pixels::bitonal,
     0},
};

class ImageDrawingPixels : public ::testing::TestWithParam<PixelCase> {};

// Rows come out top to bottom with 4 bytes per pixel (red, green, blue, alpha), and every checked
// channel must lie within the case's tolerance.
TEST_P(ImageDrawingPixels, DecodeRowByRowToThePixelsWritten) {
    const PixelCase& c = GetParam();
    DrawingFiles files;
    const std::filesystem::path file = files.folder() / "image";
    c.write(file);
    const svg::Drawing drawing = svg::read_image_drawing(file, c.format);
    ASSERT_EQ(drawing.images.size(), 1u);
    const ImageData& data = drawing.images[0].data;
    EXPECT_EQ(data.pixels, c.pixels);
    svg::ImageRows rows(data);
    ASSERT_EQ(rows.width(), 40u);
    ASSERT_EQ(rows.height(), 35u);
    // Counts each channel outside the tolerance; only the first one is described, to keep the
    // failure message short.
    long wrong = 0;
    std::string first;
    for (std::uint32_t y = 0; y < 35; ++y) {
        const auto row = rows.next_row();
        for (std::uint32_t x = 0; x < 40; ++x) {
            // JPEG blurs colour edges: its pixels are checked away from them.
            if (c.tolerance > 2 && (x % 16 < 3 || x % 16 > 12 || y % 16 < 3 || y % 16 > 12)) continue;
            // Only pixels 3 to 12 into a 16-pixel block in both directions reach here when edges
            // are skipped: x = 20 is checked, x = 30 is not.
            const Rgba want = c.pixel(x, y);
            const int expected[4] = {want.r, want.g, want.b, want.a};
            for (int channel = 0; channel < 4; ++channel)
                if (std::abs(row[4 * x + channel] - expected[channel]) > c.tolerance && ++wrong == 1)
                    first = std::to_string(x) + "," + std::to_string(y) + " channel " + std::to_string(channel) +
                            ": " + std::to_string(row[4 * x + channel]) + ", expected " +
                            std::to_string(expected[channel]);
        }
    }
    EXPECT_EQ(wrong, 0) << "first: " << first;
    // After all 35 rows, asking for another row is an out_of_range error rather than more pixels.
    EXPECT_THROW(rows.next_row(), std::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageDrawingPixels, ::testing::ValuesIn(kPixelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads the whole file into a byte vector.
std::vector<std::uint8_t> file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A damaged or absurd image is refused when it is read (its header) or
// when its rows are decoded, never drawn with made-up pixels.
TEST(ImageDrawingBadInput, IsAClearErrorWhenReadOrWhenDecoded) {
    DrawingFiles files;
    const std::filesystem::path whole = files.folder() / "whole.tif";
    // Strips of 5 rows give 7 strips; the damaged-strip case copies these bytes and spoils them.
    test_images::write_tiff(whole, 40, 35, opaque_shaded, {.rows_per_strip = 5});
    const std::vector<std::uint8_t> tiff = file_bytes(whole);

    const struct {
        const char* name;
        ImageData::Format format;
        std::function<void(const std::filesystem::path&)> write;
        bool refused_when_read;  // else when decoded
        std::string reason;  // part of the message
    } cases[] = {
        {"tiff_header_alone", kTiff, [&](const auto& file) { write_bytes(file, {'I', 'I', 42, 0, 8, 0, 0, 0}); }, true,
         "TIFF"},
        {"tiff_directory_out_of_the_file", kTiff,
         [&](const auto& file) { write_bytes(file, {'M', 'M', 0, 42, 0x7F, 0, 0, 0}); }, true, "TIFF"},
        // The first strip follows the header; its compressed data is broken.
        {"tiff_strip_damaged", kTiff,
         [&](const auto& file) {
             // Overwrites bytes 8 to 23, stopping early if the file is shorter.
             std::vector<std::uint8_t> bytes = tiff;
             for (std::size_t i = 8; i < 24 && i < bytes.size(); ++i) bytes[i] = 0x81;
             write_bytes(file, bytes);
         },
         false, "TIFF"},
        {"tiff_stored_from_the_bottom", kTiff,
         [](const auto& file) { test_images::write_tiff(file, 40, 35, opaque_shaded, {.orientation = 4}); }, true,
         "orientation 4"},
        {"png_of_a_metre_per_pixel", kPng,
         [](const auto& file) {
             // At 1 pixel per metre, 2000 pixels span 2000 m, past the 1 km limit named in the
             // reason.
             test_images::write_png(file, 2000, 1, opaque_shaded, test_images::PngKind::rgb, Density{1, 1, 1});
         },
         true, "larger than 1 km"},
        {"jpeg_that_is_a_png", kJpeg,
         [](const auto& file) { test_images::write_png(file, 4, 4, opaque_shaded); }, true, "JPEG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own file, named after the case, into the shared folder.
        const std::filesystem::path file = files.folder() / c.name;
        c.write(file);
        // A ReadError means the header was refused when read; an ImageError means a row was
        // refused while decoding.
        try {
            const svg::Drawing drawing = svg::read_image_drawing(file, c.format);
            ASSERT_FALSE(c.refused_when_read) << "read without error";
            svg::ImageRows rows(drawing.images[0].data);
            // Decodes every row, since damage in later rows shows only when those rows are
            // reached.
            for (std::uint32_t y = 0; y < rows.height(); ++y) rows.next_row();
            ADD_FAILURE() << "decoded without error";
        } catch (const svg::ReadError& error) {
            EXPECT_TRUE(c.refused_when_read) << error.what();
            // A ReadError also names the file it came from, which must be this case's file.
            EXPECT_EQ(error.file(), file);
            EXPECT_NE(error.reason().find(c.reason), std::string::npos) << error.reason();
        } catch (const svg::ImageError& error) {
            EXPECT_FALSE(c.refused_when_read) << error.what();
            // An ImageError carries only its message, so the reason is searched for in what().
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace svg_test
