// The image actions on a device page: pixel arrays of each colour system,
// images streamed strip by strip from a row source, the request record of
// each mode, cancellation and the errors.
#include <gtest/gtest.h>

#include "image_page.h"
#include <algorithm>

#include "plotcfg/error.h"
#include "vexel/render.h"
#include "vexel/test_hooks.h"

namespace {

// Action slot from which the tests read the device's bitonal pixel-array routine and its owner.
constexpr int kBitonalAction = 105;

// A bitonal pixel array as the device's bitonal action received it.
struct Bitonal_Call {
    // Corners a and b as passed on; the rows are copied into bytes, so they can be inspected after
    // the caller's buffer is gone.
    VT_DCI_Point a, b;
    int32_t stride = 0;
    std::vector<uint8_t> bytes;
    VT_Bitonal_Format format = 0;
};
// Shared by every call of record_bitonal and cleared before each use, so its size counts only the
// calls of one check.
std::vector<Bitonal_Call> bitonal_calls;

void record_bitonal(void*, const VT_Rendition*, const VT_DCI_Point* a, const VT_DCI_Point* b, int32_t stride,
                    const uint8_t* first_row, VT_Bitonal_Format format) {
    // Corners may run downward, so the row count comes from the absolute difference: a.y 3 and b.y
    // 3 give one row, a.y 5 and b.y 4 give two.
    const auto rows = static_cast<std::size_t>(std::abs(b->y - a->y) + 1);
    bitonal_calls.push_back({*a, *b, stride, {first_row, first_row + rows * static_cast<std::size_t>(stride)}, format});
}

// An opaque RGBA strip pixel (red first) that tells its source row.
uint32_t row_color(int32_t row) {
    // Row 290 gives red 290 & 0xFF = 34, green 290 >> 8 = 1 and blue 7. So the low three bytes,
    // which the page keeps, identify rows below 65536.
    return static_cast<uint32_t>(row & 0xFF) | static_cast<uint32_t>(row >> 8) << 8 | 7u << 16 | 0xFF000000u;
}

class ImageActions : public ImagePage {};

// Rows are 2 bytes apart but x 2..9 needs only one byte. The 0xEE bytes would cover x from 10 on,
// outside the corners. The first row lands at a.y 5 and the second at b.y 4.
TEST_F(ImageActions, BitonalRowsOfTheDevicesFormatAreCopiedAsTheyAre) {
    begin_page(kBitonalEntry);  // white paper: the device's format is "a set bit is dark"
    ASSERT_EQ(device().working_renderer_options().bitonal_format(), VT_BITONAL_DARK_SET);
    const VT_Action_Entry& entry = device().action(kBitonalAction);
    const VT_DCI_Point a{2, 5, 0}, b{9, 4, 0};
    const uint8_t rows[] = {0b10100000, 0xEE, 0b01000000, 0xEE};
    reinterpret_cast<VT_Bitonal_Array_Action>(entry.routine)(entry.owner, nullptr, &a, &b, 2, rows,
                                                              VT_BITONAL_DARK_SET);
    EXPECT_EQ(pixel(2, 5), 1u);
    EXPECT_EQ(pixel(3, 5), 0u);
    EXPECT_EQ(pixel(4, 5), 1u);
    EXPECT_EQ(pixel(2, 4), 0u);
    EXPECT_EQ(pixel(3, 4), 1u);
}

TEST_F(ImageActions, BitonalRowsOfAnotherFormatGoToTheHostRoutineEvenOutsideThePage) {
    begin_page(kBitonalEntry);
    VT_Action_Entry& entry = device().action(kBitonalAction);
    const auto driver_routine = reinterpret_cast<VT_Bitonal_Array_Action>(entry.routine);
    // The driver's routine is kept in a local variable before the slot is swapped, so the call
    // below still enters the driver, and its forwarding reaches the recorder.
    const VT_Action_Routine installed = entry.routine;
    // The host routine converts the rows and calls the device's action again:
    // a recorder in its place shows what it passes on.
    entry.routine = reinterpret_cast<VT_Action_Routine>(&record_bitonal);
    bitonal_calls.clear();
    const VT_DCI_Point outside{-5, 3, 0}, end{4, 3, 0};
    const uint8_t row[] = {0b10100000, 0b01000000};
    // x -5..4 is ten pixels. The light-set bits 10100000 01 are flipped to 01011111 10, and the
    // six padding bits of the second byte are cleared. The corners reach the recorder unchanged
    // even though x -5 is off the page.
    driver_routine(entry.owner, nullptr, &outside, &end, 2, row, VT_BITONAL_LIGHT_SET);
    // Restored before the assertions, so an ASSERT that ends the test early cannot leave the
    // recorder in the device's slot.
    entry.routine = installed;
    ASSERT_EQ(bitonal_calls.size(), 1u);
    EXPECT_EQ(bitonal_calls[0].format, VT_BITONAL_DARK_SET);
    EXPECT_EQ(bitonal_calls[0].a.x, -5);
    // Ten pixels: every bit flipped, the padding of the last byte clear.
    EXPECT_EQ(bitonal_calls[0].bytes, (std::vector<uint8_t>{0b01011111, 0b10000000}));

    // Inside the page the converted rows land.
    const VT_DCI_Point a{1, 6, 0}, b{4, 6, 0};
    const uint8_t light[] = {0b10100000};
    // A set bit means light here, so 1010 becomes dark, light, dark, light on the page: 0, 1, 0, 1
    // in the page's dark-set bits.
    driver_routine(entry.owner, nullptr, &a, &b, 1, light, VT_BITONAL_LIGHT_SET);
    EXPECT_EQ(pixel(1, 6), 0u);
    EXPECT_EQ(pixel(2, 6), 1u);
    EXPECT_EQ(pixel(3, 6), 0u);
    EXPECT_EQ(pixel(4, 6), 1u);
}

struct Index8Case {
    const char* name;
    CustomItems items;
    // Whether every non-zero index is expected to print as the palette's black index; index 0 is
    // expected to stay 0 either way.
    bool to_black;
};

class Index8Images : public ImagePage, public ::testing::WithParamInterface<Index8Case> {};

TEST_P(Index8Images, WriteTheIndicesOrTheBlackIndex) {
    begin_page(kIndexedEntry, 0xFFFFFF, GetParam().items);
    const int black = palette_index(0x000000);
    ASSERT_GE(black, 0);
    // Stride 4 with three pixels per row (x 3..5): each row's fourth byte, 0xEE, is padding. The
    // first row goes to y 7 and the second to y 6.
    const std::vector<uint8_t> indices = {0, 5, 217, 0xEE, 0, 9, 40, 0xEE};
    index8(in_color(0), {3, 7, 0}, {5, 6, 0}, 4, indices);
    const uint8_t expected_black = static_cast<uint8_t>(black);
    for (int32_t k = 0; k < 2; ++k)
        for (int32_t j = 0; j < 3; ++j) {
            const uint8_t index = indices[static_cast<std::size_t>(4 * k + j)];
            const uint32_t expected = GetParam().to_black && index != 0 ? expected_black : index;
            EXPECT_EQ(pixel(3 + j, 7 - k), expected) << j << "," << k;
        }
    // x 6 would receive the padding byte if the stride were misread as pixel width.
    EXPECT_EQ(pixel(6, 7), 0u);  // beyond corner B
}

INSTANTIATE_TEST_SUITE_P(Cases, Index8Images,
                         ::testing::Values(Index8Case{"conversion_off", {}, false},
                                           Index8Case{"all_to_black",
                                                      {{L"RASTER_ChangeColor", 1}, {L"RASTER_Draw2Black", 1}},
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageActions, RGB32RowsHoldTheStrideOverFourPixelsOrTheWidth) {
    begin_page(kRGBEntry);
    // Host colours: white, black, and blue 10, green 20, red 30.
    std::vector<uint32_t> pixels(20, 0xFF1E140Au);
    pixels[0] = 0xFFFFFFFFu;
    pixels[1] = 0xFF000000u;
    pixels[10] = 0xFF000000u;

    // Stride 0: the width of three pixels per row, rows three pixels apart.
    rgb32(in_color(0), {1, 5, 0}, {3, 4, 0}, 0, pixels);
    EXPECT_EQ(pixel(1, 5), 0x000000u);
    EXPECT_EQ(pixel(2, 5), 0xFFFFFFu);
    EXPECT_EQ(pixel(3, 5), 0x0A141Eu);
    EXPECT_EQ(pixel(4, 5), 0x000000u);  // untouched
    EXPECT_EQ(pixel(1, 4), 0x0A141Eu);  // pixels[3]

    // Stride 40: ten pixels per row whatever the width.
    rgb32(in_color(0), {20, 9, 0}, {22, 8, 0}, 40, pixels);
    EXPECT_EQ(pixel(20, 9), 0x000000u);
    EXPECT_EQ(pixel(29, 9), 0x0A141Eu);
    EXPECT_EQ(pixel(30, 9), 0x000000u);  // the eleventh pixel is not written
    EXPECT_EQ(pixel(20, 8), 0xFFFFFFu);  // pixels[10], black
    EXPECT_EQ(pixel(29, 8), 0x0A141Eu);
}

TEST_F(ImageActions, RGB32RowsOfAStrideBelowOnePixelWriteNothing) {
    begin_page(kRGBEntry);
    const std::vector<uint32_t> pixels(8, 0xFF1E140Au);
    // None of these strides holds a whole 4-byte pixel, and all four pixels of the 2x2 area stay
    // at their cleared value.
    for (const int32_t stride : {1, 2, 3}) {
        rgb32(in_color(0), {1, 5, 0}, {2, 4, 0}, stride, pixels);
        for (const auto& [column, row] : {std::pair{1, 5}, {2, 5}, {1, 4}, {2, 4}})
            EXPECT_EQ(pixel(column, row), 0x000000u) << "stride " << stride << " at " << column << ", " << row;
    }
}

TEST_F(ImageActions, AStreamedRGBImageOf1000PixelsTakesStripsOf131RowsFromTheTopDown) {
    begin_page(kRGBEntry);
    // RGB32 rows of 1000 pixels are 4000 bytes. With the 524288-byte strip budget that the indexed
    // test below spells out, 524288 / 4000 = 131 rows per strip: rows 169..299, then 38..168, then
    // the 38 rows 0..37.
    Recording_Source rows({0, 0, 999, 299}, [](int32_t row, int32_t) { return row_color(row); });
    const VT_Shared_Image image(300, &rows.source);
    // Top-left at y 149: the image covers host rows -150 .. 149.
    dci_image(in_color(0), {0, 149, 0}, image);

    ASSERT_EQ(rows.requests.size(), 3u);
    const int32_t expected_rows[3][2] = {{169, 299}, {38, 168}, {0, 37}};
    for (std::size_t i = 0; i < 3; ++i) {
        const VT_Strip_Request& request = rows.requests[i].values;
        EXPECT_EQ(request.request.first_row, expected_rows[i][0]) << i;
        EXPECT_EQ(request.request.last_row, expected_rows[i][1]) << i;
        EXPECT_EQ(request.request.first_column, 0);
        EXPECT_EQ(request.request.last_column, 999);
        EXPECT_EQ(request.strip_number, i + 1);
        EXPECT_EQ(request.strip_count, 3);
    }
    // Each strip is acquired and released before the next is asked for, and the source's busy
    // count is back to 0 between strips and at the end.
    EXPECT_EQ(rows.events, (std::vector<std::string>{"acquire 1 busy 1", "release 1 busy 0", "acquire 2 busy 1",
                                                     "release 2 busy 0", "acquire 3 busy 1", "release 3 busy 0"}));
    EXPECT_EQ(rows.source.busy, 0);
    // Host row y shows source row y + 150.
    for (int32_t y = 0; y <= device().max_y(); ++y) EXPECT_EQ(pixel(5, y), row_color(y + 150) & 0xFFFFFFu) << y;
}

TEST_F(ImageActions, AStreamedIndexedImageOf1001PixelsHasStripRowsOf1004Bytes) {
    begin_page(kIndexedEntry);
    // Indices are one byte per pixel and rows are padded to a multiple of four, so 1001 pixels
    // take 1004 bytes; values row % 200 + 1 stay within 1..200.
    Recording_Source rows({0, 0, 1000, 599}, [](int32_t row, int32_t) { return static_cast<uint32_t>(row % 200 + 1); });
    const VT_Shared_Image image(600, &rows.source);
    dci_image(in_color(0), {0, 99, 0}, image);
    ASSERT_EQ(rows.requests.size(), 2u);
    // 524288 / 1004 = 522 rows, then the 78 left.
    EXPECT_EQ(rows.requests[0].values.request.first_row, 78);
    EXPECT_EQ(rows.requests[1].values.request.last_row, 77);
    // Host row y shows source row y + 500, through the pasted palette image.
    for (const int32_t y : {0, 50, 99}) EXPECT_EQ(pixel(1000 - 900, y), static_cast<uint32_t>((y + 500) % 200 + 1));
}

TEST_F(ImageActions, DirectPixelsThatAreTransparentOrTheKeyColourLeaveThePage) {
    begin_page(kRGBEntry);
    const VT_Rendition gray = in_color(0xFF808080u);
    for (int32_t x = 0; x < 3; ++x) dot(gray, x, 5);
    Recording_Source rows({0, 0, 2, 0}, [](int32_t, int32_t column) {
        const uint32_t colors[] = {0x000000FFu,    // red, alpha 0
                                   0xFF574E2Au,    // red 42, green 78, blue 87
                                   0xFF00C800u};   // green 200
        return colors[column];
    });
    // flag 1 asks for the direct path, where source pixels are judged one by one instead of being
    // pasted as a whole image.
    rows.source.flag = 1;
    const VT_Shared_Image image(1, &rows.source);
    dci_image(in_color(0), {0, 5, 0}, image);
    // An alpha of 0 and the key colour (42, 78, 87), the key the rgb request cases expect, both
    // leave the grey dots in place; only the opaque green is written.
    EXPECT_EQ(pixel(0, 5), 0x808080u);
    EXPECT_EQ(pixel(1, 5), 0x808080u);
    EXPECT_EQ(pixel(2, 5), 0x00C800u);
}

TEST_F(ImageActions, CancellationStopsTheStripsAndKeepsThePage) {
    begin_page(kRGBEntry);
    Recording_Source rows({0, 0, 999, 299}, [](int32_t row, int32_t) { return row_color(row); });
    // Cancels while strip 1 is being acquired, so the abort is seen only after that strip has been
    // handled.
    rows.on_acquire = [&](int) { host->get_shoebox()->get_plot_info()->get_abort_monitor()->cancel(); };
    const VT_Shared_Image image(300, &rows.source);
    dci_image(in_color(0), {0, 149, 0}, image);
    EXPECT_EQ(rows.requests.size(), 1u);
    EXPECT_EQ(rows.events.back(), "release 1 busy 0");
    ASSERT_NE(device().raster().image(), nullptr);
    // Host row 140 shows source row 290, which is in strip 1 (rows 169..299), so the strip already
    // in hand reaches the page before the stop.
    EXPECT_EQ(pixel(5, 140), row_color(290) & 0xFFFFFFu);  // the strip in hand was written
}

TEST_F(ImageActions, AStripReportingEndOrErrorEndsTheImageUnwritten) {
    begin_page(kRGBEntry);
    for (const bool error : {false, true}) {
        Recording_Source rows({0, 0, 999, 299}, [](int32_t row, int32_t) { return row_color(row); });
        (error ? rows.error_at : rows.end_at) = 2;
        const VT_Shared_Image image(300, &rows.source);
        device().raster().image()->clear();
        dci_image(in_color(0), {0, 149, 0}, image);
        EXPECT_EQ(rows.requests.size(), 2u) << error;
        EXPECT_EQ(rows.events.back(), "release 2 busy 0") << error;
        EXPECT_EQ(pixel(5, 140), row_color(290) & 0xFFFFFFu) << error;  // strip 1
        // Host row 0 shows source row 150, in strip 2 (rows 38..168), which stays unwritten.
        EXPECT_EQ(pixel(5, 0), 0u) << error;                            // strip 2 is not written
    }
}

TEST_F(ImageActions, ThePlacementPointIsTheTopLeftCornerAndIsTruncated) {
    begin_page(kRGBEntry);
    // A 1x2 image whose rows are coloured as if they were rows 1 and 2, so a misplaced row shows
    // as the wrong colour, not as a missing one.
    Recording_Source rows({0, 0, 0, 1}, [](int32_t row, int32_t) { return row_color(row + 1); });
    const VT_Shared_Image image(2, &rows.source);
    // (2.9, 5.7) is truncated to (2, 5), not rounded to (3, 6), and the last source row goes on
    // that top row.
    dc_image(in_color(0), {2.9f, 5.7f, 0.2f}, image);
    EXPECT_EQ(pixel(2, 5), row_color(2) & 0xFFFFFFu);  // source row 1 on top
    EXPECT_EQ(pixel(2, 4), row_color(1) & 0xFFFFFFu);
    EXPECT_EQ(pixel(3, 5), 0u);
}

TEST_F(ImageActions, AnImageOfAnotherFormatGoesThroughTheHostRoutineToThePixelArrays) {
    begin_page(kRGBEntry);
    // Host pixels are 0xAARRGGBB; the second one has alpha 0. This image's format code differs
    // from the streamed sources above, so it goes through the host's conversion into the rgb32
    // pixel arrays.
    const VT_Smart_Pointer<VT_Shared_Image> image(
        VT_Shared_Image::from_pixels(2, 2, {0xFFFF0000u, 0x00FFFFFFu, 0xFF00FF00u, 0xFF0000FFu},
                                     VT_Image_Rows::transparent));
    ASSERT_EQ(image->format_code(), VT_IMAGE_RGB32);
    dot(in_color(0xFF808080u), 4, 9);
    dci_image(in_color(0), {3, 9, 0}, *image);
    EXPECT_EQ(pixel(3, 9), 0x0000FFu);  // red, stored red first
    EXPECT_EQ(pixel(4, 9), 0x808080u);  // transparent: the dot stays
    EXPECT_EQ(pixel(3, 8), 0x00FF00u);
    EXPECT_EQ(pixel(4, 8), 0xFF0000u);  // blue
}

TEST_F(ImageActions, TheRenderersImagesReachThePageClippedByItsClipRegion) {
    begin_page(kRGBEntry);
    VT_Renderer renderer(device(), 360);
    const VT_Smart_Pointer<VT_Shared_Image> picture(VT_Shared_Image::from_rows(
        4, 4,
        [](int32_t, int32_t count, uint32_t* pixels) {
            std::fill(pixels, pixels + 4 * count, 0xFFFF0000u);
            return true;
        },
        VT_Image_Rows::opaque));
    // The clip square spans 0..12; the pixel checks below show that row 12 and column 12 are
    // outside it.
    const VT_DC_Point square[] = {{0, 0}, {12, 0}, {12, 12}, {0, 12}};
    const int32_t counts[] = {4};
    ASSERT_TRUE(renderer.set_clip(square, counts));
    // The image spans x 10..14 and y 10..14, but its four pixels cover only x 10..13 and y 10..13,
    // as the unclipped check below shows.
    ASSERT_TRUE(renderer.image(*picture, VT_Image_Placement::to_corners({10, 14}, {14, 14}, {10, 10}, 4, 4)));
    EXPECT_EQ(pixel(10, 10), 0x0000FFu);
    EXPECT_EQ(pixel(11, 11), 0x0000FFu);
    EXPECT_EQ(pixel(12, 11), 0u);
    EXPECT_EQ(pixel(11, 12), 0u);

    renderer.clear_clip();
    // Without the clip the whole 4x4 block lands, up to x 13 and y 13, and x 14 stays clear.
    ASSERT_TRUE(renderer.image(*picture, VT_Image_Placement::to_corners({10, 14}, {14, 14}, {10, 10}, 4, 4)));
    EXPECT_EQ(pixel(13, 13), 0x0000FFu);
    EXPECT_EQ(pixel(14, 13), 0u);
}

// ---- The request record -----------------------------------------------------

struct Request_Case {
    const char* name;
    int entry;
    long back_color;  // 0x00BBGGRR
    uint8_t flag;
    bool clip;
    int32_t pixel_kind, bits_per_pixel;
    std::array<uint8_t, 3> background, key, foreground;
    std::vector<uint8_t> palette;  // empty: not filled (or the device palette, for indexed)
    // How far the driver's picture counter is expected to advance for one image; the request's
    // serial number must equal its new value.
    int serial_steps;
};

class RequestValues : public ImagePage, public ::testing::WithParamInterface<Request_Case> {};

const std::vector<uint8_t> kWhiteBlack = {255, 255, 255, 0, 0, 0};
// Four RGB triples for the 2-bit direct modes: white, black, then white twice.
const std::vector<uint8_t> kWhiteBlackWhiteWhite = {255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255};

TEST_P(RequestValues, AreThoseOfTheMode) {
    const Request_Case& c = GetParam();
    begin_page(c.entry, c.back_color);
    // A 10x10 source covering columns 3..12 and rows 10..19; one 10-row image fits in a single
    // strip.
    Recording_Source rows({3, 10, 12, 19}, [](int32_t, int32_t) { return 0u; });
    rows.source.flag = c.flag;
    const VT_Shared_Image image(10, &rows.source);
    VT_Rendition rendition = in_color(0xFF000000u, 0x1A7);
    // Clip corners are rounded to the nearest whole value, halves upward: 2.5 to 3, -2.5 to -2,
    // 10.4 to 10 and 7.6 to 8, as recorded below.
    if (c.clip) rendition.set_clip_region(square_clip(2.5f, -2.5f, 10.4f, 7.6f));
    // The counter is read before the call, since each image advances it by the case's
    // serial_steps.
    const int32_t counter = RasterDriverTestAccess::picture_counter(device());
    dci_image(rendition, {3, 20, 0}, image);

    ASSERT_EQ(rows.requests.size(), 1u);
    const Recorded_Request& recorded = rows.requests[0];
    const VT_Strip_Request& request = recorded.values;
    EXPECT_EQ(request.pixel_kind, c.pixel_kind);
    EXPECT_EQ(request.bits_per_pixel, c.bits_per_pixel);
    EXPECT_EQ(request.background, c.background);
    EXPECT_EQ(request.key, c.key);
    EXPECT_EQ(request.foreground, c.foreground);
    EXPECT_EQ(static_cast<int32_t>(request.serial_number), counter + c.serial_steps);
    EXPECT_EQ(RasterDriverTestAccess::picture_counter(device()), counter + c.serial_steps);
    if (c.entry == kIndexedEntry) {
        ASSERT_EQ(recorded.palette.size(), 3u * 256u);
        for (int i = 0; i < 256; ++i) {
            const uint32_t entry = RasterDriverTestAccess::palette_entry(device(), i);
            const auto at = static_cast<std::size_t>(3 * i);
            // Device palette entries are read as 0x..RRGGBB and must be passed on as red, green,
            // blue triples for all 256 entries.
            EXPECT_EQ(recorded.palette[at], entry >> 16 & 0xFFu) << i;
            EXPECT_EQ(recorded.palette[at + 1], entry >> 8 & 0xFFu) << i;
            EXPECT_EQ(recorded.palette[at + 2], entry & 0xFFu) << i;
        }
    } else {
        EXPECT_EQ(recorded.palette, c.palette);
    }
    // Every mode expects the same constant, matrix and pass-through values, so these checks sit
    // outside the per-case fields.
    EXPECT_EQ(request.constant, 1.0);
    EXPECT_EQ(request.matrix, (std::array<double, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(request.pass_through, (std::array<int32_t, 2>{7, 9}));
    EXPECT_EQ(request.source.first_column, 3);
    EXPECT_EQ(request.source.last_row, 19);
    EXPECT_EQ(request.request.first_row, 10);
    EXPECT_EQ(request.request.last_row, 19);
    EXPECT_EQ(request.strip_number, 1);
    EXPECT_EQ(request.strip_count, 1);
    if (c.clip) {
        EXPECT_EQ(recorded.clip_points, (std::vector<int32_t>{3, -2, 10, -2, 10, 8, 3, 8}));
        EXPECT_EQ(recorded.clip_counts, (std::vector<int32_t>{4}));
    } else {
        // Without a clip region the request carries a null point list and zero contours.
        EXPECT_EQ(request.clip_points, nullptr);
        EXPECT_EQ(request.clip_contour_count, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RequestValues,
    ::testing::Values(
        // Background item 0x332211: red 0x11, green 0x22, blue 0x33.
        Request_Case{"rgb_temporary", kRGBEntry, 0x332211, 0, false, 3, 32, {0x11, 0x22, 0x33}, {42, 78, 87},
                     {11, 22, 33}, {}, 1},
        Request_Case{"rgb_direct_clipped", kRGBEntry, 0x332211, 0, true, 3, 32, {0x11, 0x22, 0x33}, {42, 78, 87},
                     {11, 22, 33}, {}, 1},
        Request_Case{"indexed", kIndexedEntry, 0xFFFFFF, 0, true, 1, 8, {0, 0, 0}, {254, 0, 0}, {0xA7, 0, 0}, {}, 2},
        Request_Case{"bitonal_direct_white_paper", kBitonalEntry, 0xFFFFFF, 0, false, 1, 2, {2, 0, 0}, {0, 0, 0},
                     {1, 0, 0}, kWhiteBlackWhiteWhite, 2},
        Request_Case{"bitonal_direct_black_paper", kBitonalEntry, 0, 0, true, 1, 2, {1, 0, 0}, {0, 0, 0}, {2, 0, 0},
                     kWhiteBlackWhiteWhite, 2},
        Request_Case{"bitonal_direct_by_flag", kBitonalEntry, 0xFFFFFF, 1, true, 1, 2, {2, 0, 0}, {0, 0, 0},
                     {1, 0, 0}, kWhiteBlackWhiteWhite, 2},
        Request_Case{"bitonal_temporary", kBitonalEntry, 0xFFFFFF, 0, true, 0, 1, {0, 0, 0}, {0, 0, 0}, {1, 0, 0},
                     kWhiteBlack, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageActions, BitonalStripsWriteTheirValuesIntoThePageBits) {
    begin_page(kBitonalEntry);
    const VT_Rendition black = in_color(0xFF000000u);
    dot(black, 0, 5);
    dot(black, 1, 5);
    // Direct mode: 1 ink, 2 and 3 paper, 0 and 4 leave the page.
    Recording_Source direct({0, 0, 4, 0}, [](int32_t, int32_t column) { return static_cast<uint32_t>(column); });
    const VT_Shared_Image direct_image(1, &direct.source);
    dci_image(black, {0, 5, 0}, direct_image);
    const uint32_t direct_expected[] = {1, 1, 0, 0, 0};
    // x 0 keeps its black dot because value 0 leaves the page, x 1 is ink, x 2 and 3 become paper,
    // and x 4 stays clear.
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(pixel(x, 5), direct_expected[x]) << x;

    // The temporary 1-bit image is pasted whole.
    VT_Rendition clipped = black;
    clipped.set_clip_region(square_clip(0, 0, 100, 100));
    Recording_Source bits({0, 0, 3, 0}, [](int32_t, int32_t column) { return column == 2 ? 1u : 0u; });
    const VT_Shared_Image bit_image(1, &bits.source);
    dot(black, 0, 7);
    // The black dot at (0, 7) is overwritten with 0, since the pasted image writes its zero bits
    // too.
    dci_image(clipped, {0, 7, 0}, bit_image);
    const uint32_t pasted[] = {0, 0, 1, 0};
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(pixel(x, 7), pasted[x]) << x;
}

// ---- Errors ----------------------------------------------------------------

template <class Error, class Call>
Error error_of(Call&& call) {
    // Returns the caught error by value. If nothing is thrown, the test failure is recorded and a
    // blank error is returned, so the caller's checks still run and fail on its empty fields.
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        return e;
    }
    return Error(nullptr, 0, L"", L"", L"");
}

TEST_F(ImageActions, AnInvalidColourSystemFailsTheStreamingPath) {
    begin_page(kRGBEntry);
    Recording_Source rows({0, 0, 9, 9}, [](int32_t, int32_t) { return 0u; });
    const VT_Shared_Image image(10, &rows.source);
    // 7 is not a colour system the streaming path accepts. The valid one is put back right after
    // the call, before any assertion can end the test.
    RasterDriverTestAccess::set_color_system(device(), 7);
    const auto error = error_of<VT_Severe_Error>([&] { dci_image(in_color(0), {0, 9, 0}, image); });
    RasterDriverTestAccess::set_color_system(device(), VT_COLOR_RGB);
    EXPECT_EQ(error.id(), 102);
    ASSERT_FALSE(error.contexts().empty());
    EXPECT_EQ(error.contexts()[0].str(), L"raster_plotter_draw_dci_ism_image");
    EXPECT_EQ(error.detail().str(), L"Invalid color system or palette depth");
    // The error is raised before any strip is asked for.
    EXPECT_TRUE(rows.requests.empty());
}

TEST_F(ImageActions, ATemporaryRowThatCannotBeHadIsASevereError) {
    const std::vector<uint8_t> bytes(64, 3);
    struct Case {
        int entry;
        CustomItems items;
        const wchar_t* context;
    };
    const Case cases[] = {
        {kIndexedEntry, {{L"RASTER_ChangeColor", 1}, {L"RASTER_Draw2Black", 1}}, L"raster_plotter_draw_index8_image"},
        {kRGBEntry, {}, L"raster_plotter_draw_rgb32_image"},
    };
    for (const Case& c : cases) {
        begin_page(c.entry, 0xFFFFFF, c.items);
        // Arms a failing allocation and disarms it with 0 before any check, so a failed assertion
        // cannot leave later allocations failing. Both the indexed page converting to black and
        // the RGB page need a temporary row here.
        vexel_test::fail_allocation(1);
        const auto error = error_of<VT_Severe_Error>([&] {
            if (c.entry == kIndexedEntry)
                index8(in_color(0), {0, 5, 0}, {3, 5, 0}, 4, bytes);
            else
                rgb32(in_color(0), {0, 5, 0}, {3, 5, 0}, 16, {0, 0, 0, 0});
        });
        vexel_test::fail_allocation(0);
        EXPECT_EQ(error.id(), 102);
        ASSERT_FALSE(error.contexts().empty());
        EXPECT_EQ(error.contexts()[0].str(), c.context);
        EXPECT_EQ(error.detail().str(), L"INTERNAL ERROR - Memory allocation");
    }
}

TEST_F(ImageActions, AClipRegionWithoutPointsGivesTheRequestNoPoints) {
    begin_page(kRGBEntry);
    Recording_Source rows({0, 0, 9, 9}, [](int32_t, int32_t) { return 0u; });
    const VT_Shared_Image image(10, &rows.source);
    VT_Rendition clipped = in_color(0);
    // A clip region with no contours is passed on as an empty point list with zero contours, and
    // raises no error.
    clipped.set_clip_region(VT_Smart_Pointer<VT_Contour_Set_Data>(new VT_Contour_Set_Data(nullptr, 0, nullptr)));
    dci_image(clipped, {0, 9, 0}, image);
    ASSERT_EQ(rows.requests.size(), 1u);
    EXPECT_TRUE(rows.requests[0].clip_points.empty());
    EXPECT_EQ(rows.requests[0].values.clip_contour_count, 0);
}

TEST_F(ImageActions, AClipPointListThatCannotBeHadIsAnError) {
    begin_page(kIndexedEntry);
    Recording_Source rows({0, 0, 9, 9}, [](int32_t, int32_t) { return 0u; });
    const VT_Shared_Image image(10, &rows.source);
    VT_Rendition clipped = in_color(0);
    clipped.set_clip_region(square_clip(0, 0, 5, 5));
    // Failing to build the clip point list gives an ordinary VT_Error with id 100, not a severe
    // one, and no strip is requested.
    vexel_test::fail_allocation(1);
    const auto error = error_of<VT_Error>([&] { dci_image(clipped, {0, 9, 0}, image); });
    vexel_test::fail_allocation(0);
    EXPECT_EQ(error.id(), 100);
    ASSERT_FALSE(error.contexts().empty());
    EXPECT_EQ(error.contexts()[0].str(), L"raster_plotter_draw_dci_ism_image");
    EXPECT_EQ(error.detail().str(), L"INTERNAL ERROR - Memory allocation");
    EXPECT_TRUE(rows.requests.empty());
}

}  // namespace
