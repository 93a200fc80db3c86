// Images in drawings: where an image element puts its pixel grid, where its
// pixels come from (data URIs, files beside the drawing), what kind of
// pixels they are, how they decode row by row, and damaged or absurd data.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>

#include "image_rows.h"
#include "svg_fixture.h"
#include "test_images.h"

namespace svg_test {
namespace {

using test_images::PngKind;
using test_images::Rgba;

// A 60 x 30 image: red left half, blue right half, a green top row.
Rgba two_halves(std::uint32_t x, std::uint32_t y) {
    if (y == 0) return {0, 255, 0};
    return x < 30 ? Rgba{255, 0, 0} : Rgba{0, 0, 255};
}

const std::string& sample_uri() {
    static const std::string uri = test_images::data_uri(test_images::png(60, 30, two_halves));
    return uri;
}

struct PlacementCase {
    const char* name;
    std::string attributes;  // of the image element, besides href
    svg::Point top_left, bottom_right, top_right;  // where pixel corners (0,0), (60,30), (60,0) land
    bool sliced;  // cut to its viewport
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class SvgImagePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SvgImagePlacement, PixelGridLandsWhereTheElementSays) {
    const PlacementCase& c = GetParam();
    DrawingFiles files;
    const svg::Drawing drawing =
        files.read(mm_drawing("<rect width='1' height='1'/><image href='" + sample_uri() + "' " + c.attributes + "/>"));
    ASSERT_EQ(drawing.images.size(), 1u);
    const svg::Image& image = drawing.images[0];
    EXPECT_EQ(image.before_shape, 1u);  // after the rect
    EXPECT_EQ(image.line, 2u);
    const auto expect_at = [&](svg::Point pixel, svg::Point mm) {
        const svg::Point got = image.to_mm.apply(pixel);
        EXPECT_NEAR(got.x, mm.x, 1e-9) << "pixel corner " << pixel.x << "," << pixel.y;
        EXPECT_NEAR(got.y, mm.y, 1e-9) << "pixel corner " << pixel.x << "," << pixel.y;
    };
    expect_at({0, 0}, c.top_left);
    expect_at({60, 30}, c.bottom_right);
    expect_at({60, 0}, c.top_right);
    EXPECT_EQ(image.clip.has_value(), c.sliced);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, SvgImagePlacement,
    ::testing::Values(
        PlacementCase{"same_proportions", "x='10' y='20' width='30' height='15'", {10, 20}, {40, 35}, {40, 20}, false},
        PlacementCase{"meet_centres", "x='10' y='20' width='30' height='30'", {10, 27.5}, {40, 42.5}, {40, 27.5}, false},
        PlacementCase{"meet_max", "x='10' y='20' width='30' height='30' preserveAspectRatio='xMaxYMax meet'",
                      {10, 35}, {40, 50}, {40, 35}, false},
        PlacementCase{"none_stretches", "x='10' y='20' width='30' height='30' preserveAspectRatio='none'", {10, 20},
                      {40, 50}, {40, 20}, false},
        PlacementCase{"slice_cuts", "x='10' y='20' width='30' height='30' preserveAspectRatio='xMinYMin slice'",
                      {10, 20}, {70, 50}, {70, 20}, true},
        PlacementCase{"own_size_without_width_and_height", "x='5' y='6'", {5, 6}, {65, 36}, {65, 6}, false},
        PlacementCase{"width_only_keeps_proportions", "width='120'", {0, 0}, {120, 60}, {120, 0}, false},
        PlacementCase{"transform_turns", "width='60' height='30' transform='translate(100 0) rotate(90)'", {100, 0},
                      {70, 60}, {100, 60}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SvgImage, ZeroSizeIsNotDrawn) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing("<image href='" + sample_uri() + "' width='0' height='5'/>"));
    EXPECT_TRUE(drawing.images.empty());
}

// The same pixels embedded, linked by a relative path (with a %20 escape),
// and as JPEG; each decodes row by row to the pixels written.
TEST(SvgImage, EmbeddedAndLinkedImagesDecodeRowByRow) {
    DrawingFiles files;
    std::filesystem::create_directories(files.folder() / "scans dir");
    test_images::write_png(files.folder() / "scans dir" / "plan.png", 60, 30, two_halves);
    const std::string jpeg = test_images::data_uri(test_images::jpeg(60, 30, two_halves), "image/jpeg");
    const svg::Drawing drawing = files.read(mm_drawing("<image href='" + sample_uri() +
                                                       "'/><image xlink:href='scans%20dir/plan.png' "
                                                       "xmlns:xlink='http://www.w3.org/1999/xlink'/><image href='" +
                                                       jpeg + "'/>"));
    ASSERT_EQ(drawing.images.size(), 3u);
    EXPECT_TRUE(drawing.images[0].data.bytes && drawing.images[0].data.file.empty());
    EXPECT_EQ(drawing.images[1].data.file, files.folder() / "scans dir" / "plan.png");
    EXPECT_FALSE(drawing.images[1].data.bytes);
    EXPECT_EQ(drawing.images[2].data.format, svg::ImageData::Format::jpeg);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("image " + std::to_string(i));
        const svg::ImageData& data = drawing.images[i].data;
        EXPECT_EQ(data.width, 60u);
        EXPECT_EQ(data.height, 30u);
        EXPECT_EQ(data.pixels, svg::ImageData::Pixels::opaque);
        svg::ImageRows rows(data);
        const int tolerance = data.format == svg::ImageData::Format::jpeg ? 40 : 0;
        for (std::uint32_t y = 0; y < 30; ++y) {
            ASSERT_EQ(rows.next_index(), y);
            const auto row = rows.next_row();
            // JPEG blurs colour edges: its pixels are checked away from them.
            if (tolerance && y < 4) continue;
            for (std::uint32_t x : {0u, 10u, 20u, 45u, 59u}) {
                const Rgba want = two_halves(x, y);
                EXPECT_NEAR(row[4 * x], want.r, tolerance) << x << "," << y;
                EXPECT_NEAR(row[4 * x + 1], want.g, tolerance) << x << "," << y;
                EXPECT_NEAR(row[4 * x + 2], want.b, tolerance) << x << "," << y;
                EXPECT_EQ(row[4 * x + 3], 255);
            }
        }
        EXPECT_THROW(rows.next_row(), std::out_of_range);
    }
}

TEST(SvgImage, PixelKinds) {
    DrawingFiles files;
    const auto uri = [](PngKind kind) {
        return test_images::data_uri(test_images::png(9, 3, [](std::uint32_t x, std::uint32_t) {
            return x % 2 ? Rgba{255, 255, 255, 0} : Rgba{0, 0, 0, 255};
        }, kind));
    };
    const svg::Drawing drawing = files.read(mm_drawing("<image href='" + uri(PngKind::grey1) + "'/><image href='" +
                                                       uri(PngKind::rgba) + "'/><image href='" + uri(PngKind::rgb) +
                                                       "'/>"));
    ASSERT_EQ(drawing.images.size(), 3u);
    EXPECT_EQ(drawing.images[0].data.pixels, svg::ImageData::Pixels::bitonal);
    EXPECT_EQ(drawing.images[1].data.pixels, svg::ImageData::Pixels::transparent);
    EXPECT_EQ(drawing.images[2].data.pixels, svg::ImageData::Pixels::opaque);
    // One bit per pixel decodes to black and white.
    svg::ImageRows bits(drawing.images[0].data);
    const auto row = bits.next_row();
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(row[4], 255);
    EXPECT_EQ(row[4 * 8], 0);
}

// A PNG chunk with its length and CRC.
void add_chunk(std::vector<std::uint8_t>& png, const std::string& type, const std::vector<std::uint8_t>& data) {
    const auto put32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    put32(static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type.begin(), type.end());
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::uint8_t byte : body) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    put32(crc ^ 0xFFFFFFFF);
}

// A PNG that claims `width` x `height` grey pixels and holds one short IDAT.
std::vector<std::uint8_t> claimed_png(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(v >> shift));
    header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, deflate, no filter method, no interlace
    add_chunk(png, "IHDR", header);
    add_chunk(png, "IDAT", {0x78, 0x01, 0x01, 0x00, 0x00});  // a zlib stream cut short
    add_chunk(png, "IEND", {});
    return png;
}

std::vector<std::uint8_t> damaged(std::vector<std::uint8_t> bytes, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count && i < bytes.size(); ++i) bytes[i] ^= 0x5A;
    return bytes;
}

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

Rgba noise(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t v = (x * 2654435761u) ^ (y * 40503u);
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16)};
}

struct BadImageCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string type;
    bool refused_when_read;  // else: read, then refused while decoding
    std::string reason;  // part of the message
};

void PrintTo(const BadImageCase& c, std::ostream* out) { *out << c.name; }

class SvgBadImages : public ::testing::TestWithParam<BadImageCase> {};

// Damaged data is a clear error, found when the drawing is read (the
// header) or when the rows are decoded for the plot, never a crash and
// never made-up pixels.
TEST_P(SvgBadImages, AreAClearError) {
    const BadImageCase& c = GetParam();
    DrawingFiles files;
    const std::string text = mm_drawing("\n<image href='" + test_images::data_uri(c.bytes, c.type) + "'/>");
    if (c.refused_when_read) {
        // Found when read: the image is left out, and the drawing says so.
        const auto fault = files.fault(text);
        ASSERT_TRUE(fault) << "read without a fault";
        EXPECT_FALSE(fault->refused);
        EXPECT_EQ(fault->line, 3u);
        EXPECT_NE(fault->reason.find(c.reason), std::string::npos) << fault->reason;
        EXPECT_NE(fault->reason.find("(the element is left out)"), std::string::npos) << fault->reason;
        return;
    }
    const svg::Drawing drawing = files.read(text);
    ASSERT_EQ(drawing.images.size(), 1u);
    svg::ImageRows rows(drawing.images[0].data);
    try {
        for (std::uint32_t y = 0; y < rows.height(); ++y) rows.next_row();
        ADD_FAILURE() << "decoded without error";
    } catch (const svg::ImageError& error) {
        EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
}

const std::vector<std::uint8_t> kPng = test_images::png(64, 64, noise);
const std::vector<std::uint8_t> kJpeg = test_images::jpeg(64, 64, noise);

INSTANTIATE_TEST_SUITE_P(
    Data, SvgBadImages,
    ::testing::Values(
        BadImageCase{"png_cut_in_its_header", cut(kPng, 20), "image/png", true, "ends early"},
        BadImageCase{"png_cut_in_its_pixels", cut(kPng, kPng.size() / 2), "image/png", false, "ends early"},
        BadImageCase{"png_pixels_damaged", damaged(kPng, kPng.size() / 2, 16), "image/png", false, "IDAT"},
        BadImageCase{"png_of_zero_pixels", claimed_png(0, 10), "image/png", true, "width is zero"},
        BadImageCase{"png_wider_than_the_limit", claimed_png(2000000, 1), "image/png", true, "exceeds"},
        // 40000 x 25000 = 10^9 pixels: read as the header says, refused
        // as soon as a row is missing, without memory for the whole image.
        BadImageCase{"png_of_a_billion_pixels_without_them", claimed_png(40000, 25000), "image/png", false, ""},
        BadImageCase{"jpeg_cut", cut(kJpeg, kJpeg.size() / 2), "image/jpeg", false, "end"},
        BadImageCase{"jpeg_cut_in_its_header", cut(kJpeg, 100), "image/jpeg", true, ""},
        BadImageCase{"jpeg_pixels_damaged", damaged(kJpeg, kJpeg.size() / 2, 64), "image/jpeg", false, "JPEG"}),
    [](const auto& info) { return std::string(info.param.name); });

// Empty image data (the drawing reader skips it as no known format, but the
// decoder is handed whatever bytes it is given) is refused as too short.
TEST(SvgImageRows, EmptyDataIsRefused) {
    for (const auto format : {svg::ImageData::Format::png, svg::ImageData::Format::jpeg}) {
        svg::ImageData data;
        data.format = format;
        data.bytes = std::make_shared<const std::vector<std::uint8_t>>();
        EXPECT_THROW(svg::ImageRows rows(data), svg::ImageError) << static_cast<int>(format);
    }
}

struct BadReferenceCase {
    const char* name;
    const char* href;
    const char* reason;
};

void PrintTo(const BadReferenceCase& c, std::ostream* out) { *out << c.name; }

class SvgBadImageReferences : public ::testing::TestWithParam<BadReferenceCase> {};

TEST_P(SvgBadImageReferences, AreAClearError) {
    DrawingFiles files;
    std::filesystem::create_directories(files.folder() / "folder.png");
    const auto fault =
        files.fault(mm_drawing(std::string("<image width='5' height='5' href='") + GetParam().href + "'/>"));
    ASSERT_TRUE(fault) << "read without a fault";
    EXPECT_FALSE(fault->refused);
    EXPECT_NE(fault->reason.find(GetParam().reason), std::string::npos) << fault->reason;
}

INSTANTIATE_TEST_SUITE_P(
    Hrefs, SvgBadImageReferences,
    ::testing::Values(BadReferenceCase{"missing_file", "missing.png", "no such file"},
                      BadReferenceCase{"folder", "folder.png", "not a regular file"},
                      BadReferenceCase{"network", "https://example.com/a.png", "network"},
                      BadReferenceCase{"bad_base64", "data:image/png;base64,iVBO*w0K", "base64"},
                      BadReferenceCase{"not_base64", "data:image/png,abc", "base64"},
                      BadReferenceCase{"no_href", "", "no href"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace svg_test
