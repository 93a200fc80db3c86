// Images through the renderer: placement, scaling, clip regions, bitonal
// data, the host's standard image routines, and the row source that serves
// strips in each pixel kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "plotcfg/res_color_mem.h"
#include "plotcfg/smart_pointer.h"
#include "vexel/render.h"
#include "vexel/render_actions.h"
#include "vexel/standard_routines.h"

namespace {

// Fill value for cells that nothing has painted. put stores only 0xRRGGBB values, whose top byte
// is zero, so a painted cell can never equal this value.
constexpr uint32_t kEmpty = 0xDEADBEEFu;

// A device that takes images at position 91 (when asked to) and RGB pixel
// arrays at position 97, painting them into a grid of 0xRRGGBB values. Its
// image action asks the row source for RGBA strips of at most 8 rows and
// leaves transparent and key-coloured pixels alone, as a raster device's
// direct mode does.
class Image_Device : public VT_Plotter_Device_Data {
public:
    // The image action is registered only when takes_images is set. Without it the renderer has to
    // go through the RGB array action instead. The tests use both devices to compare the two
    // paths.
    Image_Device(int32_t width, int32_t height, bool takes_images)
        : m_width(width), m_height(height), m_grid(static_cast<std::size_t>(width * height), kEmpty) {
        if (takes_images)
            set_action(VT_ACTION_DCI_IMAGE, this, reinterpret_cast<VT_Action_Routine>(&image_action), 0.0f, true);
        set_action(VT_ACTION_RGB32_ARRAY, this, reinterpret_cast<VT_Action_Routine>(&rgb32_action), 0.0f, true);
        // width - 1 and height - 1 are the largest column and row indices of the grid.
        working_options().set_window_size(width - 1, height - 1);
        working_options().set_color_system(VT_COLOR_RGB);
    }

    // Reads row-major, with no bounds check, so callers keep x and y inside the grid.
    uint32_t at(int32_t x, int32_t y) const {
        return m_grid[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
    }
    VT_Renderer_Options& options() { return working_options(); }
    // Counts the cells whose value differs from kEmpty. Drawing twice over the same cell still
    // counts it once.
    int painted() const {
        int n = 0;
        for (const uint32_t v : m_grid) n += v != kEmpty;
        return n;
    }

    // Snapshot of one image action call: the device point, the image height, the source rect and
    // the row source's flag. The tests expect the flag to be 0 for colour images and 1 for bitonal
    // data.
    struct Image_Call {
        VT_DCI_Point point;
        int32_t height;
        VT_Image_Rect source;
        uint8_t flag;
    };
    std::vector<Image_Call> image_calls;
    std::vector<std::vector<int32_t>> clip_points;  // of every clipped image
    // Number of RGB array action calls. The standard routine makes one call per run of shown
    // pixels.
    int array_calls = 0;

private:
    // Coordinates outside the grid are dropped silently, so actions may paint past the edges.
    void put(int32_t x, int32_t y, uint32_t rgb) {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
        m_grid[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] = rgb;
    }

    // Like a raster device, the image action hands the rendition's clip
    // region to the row source as rounded points.
    static void image_action(void* owner, const VT_Rendition* rendition, const VT_DCI_Point* point,
                             const VT_Shared_Image* image) {
        // The row source belongs to the image. Its source rect, foreground and matrix are copied
        // into the request unchanged.
        auto* self = static_cast<Image_Device*>(owner);
        VT_Image_Row_Source& source = *image->row_source();
        self->image_calls.push_back({*point, image->height(), source.source, source.flag});
        const VT_Image_Rect rect = source.source;
        VT_Strip_Request request;
        request.source = rect;
        request.pixel_kind = VT_STRIP_RGBA;
        request.bits_per_pixel = 32;
        request.background = {1, 2, 3};
        request.key = {42, 78, 87};
        request.foreground = source.foreground;
        request.matrix = source.matrix;
        std::vector<int32_t> clip;
        // The region's points come three numbers to a point. Only the first two are rounded and
        // kept, so eight points give the sixteen integers recorded in clip_points.
        if (const VT_Contour_Set_Data* region = rendition->clip_region()) {
            for (std::size_t i = 0; i < region->points().size(); i += 3) {
                clip.push_back(static_cast<int32_t>(std::lround(region->points()[i])));
                clip.push_back(static_cast<int32_t>(std::lround(region->points()[i + 1])));
            }
            // The request points into clip. clip lives until the action returns, so it outlasts
            // every acquire.
            request.clip_points = clip.data();
            request.clip_contour_count = region->contour_count();
            request.clip_point_counts = region->point_counts().data();
            self->clip_points.push_back(clip);
        }
        // Row bounds are inclusive, so rows 10..29 give a height of 20.
        const int32_t height = rect.last_row - rect.first_row + 1;
        // Strips are asked for from the rect's last row downward, at most 8 rows each. For a
        // height of 20, the requests cover rows first_row+12..+19, then +4..+11, then +0..+3.
        for (int32_t remaining = height; remaining > 0;) {
            const int32_t rows = std::min(remaining, 8);
            request.request = {rect.first_column, rect.first_row + remaining - rows, rect.last_column,
                               rect.first_row + remaining - 1};
            // Each strip gets the next number.
            ++request.strip_number;
            // busy is 1 only while this strip is fetched and painted.
            source.busy = 1;
            const VT_Image_Strip* strip = source.acquire(&request, source.user, source.context);
            // A strip with no data paints nothing but still goes back through release.
            if (strip->data)
                for (int32_t i = 0; i < rows; ++i)
                    for (int32_t j = 0; j <= rect.last_column - rect.first_column; ++j) {
                        const uint8_t* p = strip->data + i * strip->row_bytes + 4 * j;
                        // Skips transparent pixels and pixels in the key colour given in
                        // request.key.
                        if (p[3] == 0 || (p[0] == 42 && p[1] == 78 && p[2] == 87)) continue;
                        // Row i of a strip is drawn at point->y minus the rows already done minus
                        // i. The first strip's first row therefore lands on point->y, and later
                        // rows go toward smaller y.
                        self->put(point->x + j, point->y - (height - remaining) - i,
                                  uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
                    }
            source.busy = 0;
            source.release(strip, source.user, source.context);
            // An error or end flag ends the image early, leaving its lower rows undrawn.
            if (strip->error || strip->end) return;
            remaining -= rows;
        }
    }

    // a and b are the first and last pixels of a single row, so they must share a y. The stride
    // must be exactly four bytes per pixel.
    static void rgb32_action(void* owner, const VT_Rendition*, const VT_DCI_Point* a, const VT_DCI_Point* b,
                             int32_t stride, const uint8_t* first_row) {
        auto* self = static_cast<Image_Device*>(owner);
        ++self->array_calls;
        EXPECT_EQ(a->y, b->y);
        EXPECT_EQ(stride, 4 * (b->x - a->x + 1));
        for (int32_t x = a->x; x <= b->x; ++x) {
            const uint8_t* p = first_row + 4 * (x - a->x);  // host colour: blue first
            self->put(x, a->y, uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]);
        }
    }

    int32_t m_width, m_height;
    std::vector<uint32_t> m_grid;
};

// An image whose pixel (column, row) is 0xFF000000 | column << 8 | row, read
// through a callback that logs the rows asked for.
struct Logged_Image {
    // The row callback captures this, so a Logged_Image must stay where it was built while its
    // image is drawn. pixel is read at each call, so a test can replace it before drawing.
    Logged_Image(int32_t width, int32_t height, VT_Image_Rows kind = VT_Image_Rows::opaque)
        : image(VT_Shared_Image::from_rows(
              width, height,
              [this, width](int32_t first, int32_t count, uint32_t* pixels) {
                  // Fills count whole rows of width pixels, one after another, and logs each row
                  // index as it is read.
                  for (int32_t r = first; r < first + count; ++r) {
                      reads.push_back(r);
                      for (int32_t c = 0; c < width; ++c) *pixels++ = pixel(c, r);
                  }
                  return true;
              },
              kind)) {}

    // Opaque by default, with the column in bits 8..15 and the row in bits 0..7. Column 3, row 5
    // gives 0xFF000305.
    std::function<uint32_t(int32_t, int32_t)> pixel = [](int32_t c, int32_t r) {
        return 0xFF000000u | static_cast<uint32_t>(c) << 8 | static_cast<uint32_t>(r);
    };
    std::vector<int32_t> reads;
    VT_Smart_Pointer<VT_Shared_Image> image;
};

TEST(RendererImage, AnUprightImageAtIntegerCornersShowsEveryPixelOnce) {
    Image_Device device(40, 40, true);
    VT_Renderer renderer(device, 72);
    // A 4 x 20 image on corners (10,30), (14,30) and (10,10) covers columns 10..13 and rows
    // 10..29, which is 80 pixels. The corner at y 30 arrives as device row 29.
    Logged_Image picture(4, 20);
    ASSERT_TRUE(renderer.image(*picture.image, VT_Image_Placement::to_corners({10, 30}, {14, 30}, {10, 10}, 4, 20)));

    ASSERT_EQ(device.image_calls.size(), 1u);
    EXPECT_EQ(device.image_calls[0].point.x, 10);
    EXPECT_EQ(device.image_calls[0].point.y, 29);
    EXPECT_EQ(device.image_calls[0].height, 20);
    EXPECT_EQ(device.image_calls[0].source.first_column, 10);
    EXPECT_EQ(device.image_calls[0].source.last_row, 29);
    EXPECT_EQ(device.image_calls[0].flag, 0);
    EXPECT_EQ(device.painted(), 80);
    // Image row 0 lies at device row 29, so the expected row is 29 - y. The device drops the alpha
    // byte.
    for (int32_t y = 10; y < 30; ++y)
        for (int32_t x = 10; x < 14; ++x)
            EXPECT_EQ(device.at(x, y), static_cast<uint32_t>(x - 10) << 8 | static_cast<uint32_t>(29 - y)) << x << "," << y;
    // Strips from the top down read the rows once, in order.
    std::vector<int32_t> once(20);
    // The three strips read rows 0..7, 8..15 and 16..19.
    for (int32_t r = 0; r < 20; ++r) once[static_cast<std::size_t>(r)] = r;
    EXPECT_EQ(picture.reads, once);
}

TEST(RendererImage, AScaledImageRepeatsItsPixelsAndAFloatingPointActionIsUsed) {
    Image_Device device(20, 20, false);
    // The floating-point action only: it receives the same top-left corner.
    std::vector<VT_DC_Point> points;
    // The action is a captureless lambda converted with +, so it reaches the vector through this
    // static pointer.
    static std::vector<VT_DC_Point>* seen = nullptr;
    seen = &points;
    device.set_action(VT_ACTION_DC_IMAGE, &device,
                      reinterpret_cast<VT_Action_Routine>(+[](void*, const VT_Rendition*, const VT_DC_Point* point,
                                                              const VT_Shared_Image*) { seen->push_back(*point); }),
                      0.0f, true);
    VT_Renderer renderer(device, 72);
    Logged_Image picture(2, 2);
    ASSERT_TRUE(renderer.image(*picture.image, VT_Image_Placement::to_corners({2, 6}, {6, 6}, {2, 2}, 2, 2)));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].x, 2.0f);
    // The same rounding as the integer case: the corner at y 6 arrives as 5.
    EXPECT_EQ(points[0].y, 5.0f);

    // Through the integer action, each image pixel covers 2 x 2 device pixels.
    Image_Device scaled(20, 20, true);
    VT_Renderer scaled_renderer(scaled, 72);
    // The 2 x 2 image is spread over the 4 x 4 square at 2..5, so pixel (x, y) shows image column
    // (x-2)/2 and row (5-y)/2. For example, (4, 2) shows column 1, row 1.
    ASSERT_TRUE(scaled_renderer.image(*picture.image, VT_Image_Placement::to_corners({2, 6}, {6, 6}, {2, 2}, 2, 2)));
    EXPECT_EQ(scaled.painted(), 16);
    for (int32_t y = 2; y < 6; ++y)
        for (int32_t x = 2; x < 6; ++x)
            EXPECT_EQ(scaled.at(x, y), static_cast<uint32_t>((x - 2) / 2) << 8 | static_cast<uint32_t>((5 - y) / 2));
}

TEST(RendererImage, AClipRegionKeepsImagePixelsInsideItAndTravelsInTheRequest) {
    Image_Device device(40, 40, true);
    VT_Renderer renderer(device, 72);
    // A frame: the square 10..20 without the hole 13..17.
    const VT_DC_Point frame[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {13, 13}, {17, 13}, {17, 17}, {13, 17}};
    const int32_t counts[] = {4, 4};
    // Two contours of four points each. The inner one cuts a hole out of the outer one.
    ASSERT_TRUE(renderer.set_clip(frame, counts));
    Logged_Image picture(30, 30);
    ASSERT_TRUE(renderer.image(*picture.image, VT_Image_Placement::to_corners({0, 30}, {30, 30}, {0, 0}, 30, 30)));
    // Square pixels 10..19 each way make 100. The hole's pixels 13..16 make 16 and stay empty.
    // That is why (20,15) and (15,15) are unpainted.
    EXPECT_EQ(device.painted(), 100 - 16);
    EXPECT_NE(device.at(10, 10), kEmpty);
    EXPECT_EQ(device.at(15, 15), kEmpty);
    EXPECT_EQ(device.at(20, 15), kEmpty);
    EXPECT_EQ(device.image_calls[0].flag, 0);
    ASSERT_EQ(device.clip_points.size(), 1u);
    EXPECT_EQ(device.clip_points[0], (std::vector<int32_t>{10, 10, 20, 10, 20, 20, 10, 20, 13, 13, 17, 13, 17, 17, 13, 17}));

    // With the clip gone, the same 30 x 30 image paints every one of its 900 pixels.
    renderer.clear_clip();
    EXPECT_EQ(renderer.rendition().clip_region(), nullptr);
    ASSERT_TRUE(renderer.image(*picture.image, VT_Image_Placement::to_corners({0, 30}, {30, 30}, {0, 0}, 30, 30)));
    EXPECT_EQ(device.painted(), 900);
}

TEST(RendererImage, BitonalDataDrawsItsInkInTheDrawingColourAndNothingElse) {
    Image_Device device(20, 20, true);
    VT_Renderer renderer(device, 72);
    renderer.set_color(0x00FF00);
    Logged_Image picture(3, 1, VT_Image_Rows::bitonal);
    // Only column 1 is dark, so only pixel (6,5) takes the drawing colour. The white pixels around
    // it are left untouched.
    picture.pixel = [](int32_t c, int32_t) { return c == 1 ? 0xFF000000u : 0xFFFFFFFFu; };
    ASSERT_TRUE(renderer.image(*picture.image, VT_Image_Placement::to_corners({5, 6}, {8, 6}, {5, 5}, 3, 1)));
    EXPECT_EQ(device.image_calls[0].flag, 1);
    EXPECT_EQ(device.at(5, 5), kEmpty);
    EXPECT_EQ(device.at(6, 5), 0x00FF00u);
    EXPECT_EQ(device.at(7, 5), kEmpty);
}

TEST(RendererImage, WithoutAnImageActionTheStandardRoutinePaintsRunsOfShownPixels) {
    Image_Device device(20, 20, false);
    VT_Renderer renderer(device, 72);
    Logged_Image picture(5, 2, VT_Image_Rows::transparent);
    // Row 0: opaque, transparent, opaque opaque opaque; row 1 all opaque.
    picture.pixel = [](int32_t c, int32_t r) { return r == 0 && c == 1 ? 0x00FFFFFFu : 0xFF000000u | (c << 4 | r); };
    ASSERT_TRUE(renderer.image(*picture.image, VT_Image_Placement::to_corners({2, 9}, {7, 9}, {2, 7}, 5, 2)));
    // The transparent pixel splits row 0 into runs 0 and 2..4. Row 1 is one run, which makes three
    // array calls.
    EXPECT_EQ(device.array_calls, 3);
    EXPECT_EQ(device.at(2, 8), 0x00u);
    EXPECT_EQ(device.at(3, 8), kEmpty);
    EXPECT_EQ(device.at(6, 8), 0x40u);
    EXPECT_EQ(device.at(6, 7), 0x41u);

    // Clipped, the routine leaves the pixels outside alone.
    Image_Device clipped(20, 20, false);
    VT_Renderer clipped_renderer(clipped, 72);
    // The clip keeps x >= 4. That leaves columns 2..4 of both image rows: 6 pixels, with (4,7)
    // being column 2, row 1, or 0x21.
    const VT_DC_Point square[] = {{4, 0}, {20, 0}, {20, 20}, {4, 20}};
    const int32_t counts[] = {4};
    ASSERT_TRUE(clipped_renderer.set_clip(square, counts));
    ASSERT_TRUE(clipped_renderer.image(*picture.image, VT_Image_Placement::to_corners({2, 9}, {7, 9}, {2, 7}, 5, 2)));
    EXPECT_EQ(clipped.painted(), 6);
    EXPECT_EQ(clipped.at(3, 7), kEmpty);
    EXPECT_EQ(clipped.at(4, 7), 0x21u);
}

TEST(RendererImage, AnInMemoryImageGoesToThePixelArraysUnscaled) {
    Image_Device device(20, 20, true);
    const VT_Smart_Pointer<VT_Shared_Image> image(
        VT_Shared_Image::from_pixels(2, 1, {0xFF123456u, 0xFF654321u}, VT_Image_Rows::opaque));
    ASSERT_TRUE(image);
    const VT_DCI_Point at{3, 4, 0};
    // Called with no rendition: pixel i lands unscaled at (3 + i, 4) through the RGB array action.
    VD_Standard_Draw_DCI_Image(&device, nullptr, &at, image.get());
    EXPECT_EQ(device.at(3, 4), 0x123456u);
    EXPECT_EQ(device.at(4, 4), 0x654321u);
    // Three pixels cannot fill a 2 x 2 image, so no image is made. A width of 0 is refused the
    // same way.
    EXPECT_EQ(VT_Shared_Image::from_pixels(2, 2, {1, 2, 3}, VT_Image_Rows::opaque), nullptr);
    EXPECT_EQ(VT_Shared_Image::from_rows(0, 2, [](int32_t, int32_t, uint32_t*) { return true; },
                                         VT_Image_Rows::opaque),
              nullptr);
}

TEST(RendererImage, PlacementsThatAreNotInvertibleOrFiniteAreRefused) {
    Image_Device device(20, 20, true);
    VT_Renderer renderer(device, 72);
    Logged_Image picture(2, 2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The two rows (1,0) and (2,0) are proportional, so this matrix has no inverse.
    EXPECT_FALSE(renderer.image(*picture.image, VT_Image_Placement{1, 0, 2, 0, 0, 0}));
    EXPECT_FALSE(renderer.image(*picture.image, VT_Image_Placement{1, 0, 0, -1, nan, 0}));
    // An image width of 0 gives a degenerate placement.
    EXPECT_FALSE(renderer.image(*picture.image, VT_Image_Placement::to_corners({0, 0}, {1, 0}, {0, 1}, 0, 2)));
    // Far off the page: nothing to draw, nothing asked of the device.
    EXPECT_TRUE(renderer.image(*picture.image, VT_Image_Placement{1e12, 0, 0, -1e12, 1e15, 1e15}));
    EXPECT_TRUE(device.image_calls.empty());
    EXPECT_TRUE(picture.reads.empty());
}

TEST(RendererImage, AClipWithABadPointOrCountKeepsTheClipAsItWas) {
    Image_Device device(20, 20, true);
    VT_Renderer renderer(device, 72);
    const VT_DC_Point square[] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    const int32_t four[] = {4};
    // region is kept so the failed calls below can be shown to leave the very same clip object in
    // place.
    ASSERT_TRUE(renderer.set_clip(square, four));
    const VT_Contour_Set_Data* region = renderer.rendition().clip_region();
    const VT_DC_Point bad[] = {{0, 0}, {std::numeric_limits<float>::infinity(), 0}, {5, 5}};
    const int32_t three[] = {3};
    const int32_t too_many[] = {5};
    EXPECT_FALSE(renderer.set_clip(bad, three));
    // A count of 5 asks for more points than the four given.
    EXPECT_FALSE(renderer.set_clip(square, too_many));
    EXPECT_EQ(renderer.rendition().clip_region(), region);
    EXPECT_TRUE(region->point_inside(1, 1, 0));
}

// ---- The standard bitonal routine ------------------------------------------

std::vector<std::vector<uint8_t>> bitonal_rows;
std::vector<VT_Bitonal_Format> bitonal_formats;

// Copies all the rows handed over: |b.y - a.y| + 1 rows of stride bytes each.
void record_bitonal(void*, const VT_Rendition*, const VT_DCI_Point* a, const VT_DCI_Point* b, int32_t stride,
                    const uint8_t* first_row, VT_Bitonal_Format format) {
    const int32_t rows = std::abs(b->y - a->y) + 1;
    bitonal_rows.emplace_back(first_row, first_row + rows * stride);
    bitonal_formats.push_back(format);
}

TEST(StandardBitonalImage, RowsOfTheOtherFormatAreFlippedToTheDevicesFormat) {
    Image_Device device(20, 20, false);
    device.set_action(VT_ACTION_BITONAL_ARRAY, &device, reinterpret_cast<VT_Action_Routine>(&record_bitonal), 0.0f,
                      true);
    // The device wants light-set data, so dark-set input has to be flipped.
    device.options().set_bitonal_format(VT_BITONAL_LIGHT_SET);
    bitonal_rows.clear();
    bitonal_formats.clear();
    const VT_DCI_Point a{0, 5, 0}, b{11, 4, 0};
    const uint8_t rows[] = {0xF0, 0x50, 0x77, 0x0F, 0xA0, 0x77};  // stride 3, 12 pixels a row
    VD_Standard_Draw_DCI_Bitonal_Image(&device, nullptr, &a, &b, 3, rows, VT_BITONAL_DARK_SET);
    VD_Standard_Draw_DCI_Bitonal_Image(&device, nullptr, &a, &b, 3, rows, VT_BITONAL_LIGHT_SET);
    VD_Standard_Draw_DCI_Bitonal_Image(&device, nullptr, &a, &b, 3, rows, 2);  // unknown: nothing
    VD_Standard_Draw_DCI_Bitonal_Image(&device, nullptr, &a, &b, 1, rows, VT_BITONAL_DARK_SET);  // stride too short
    // The calls with an unknown format and with a stride too short for 12 pixels reach the device
    // with nothing.
    ASSERT_EQ(bitonal_rows.size(), 2u);
    // Each row is inverted and trimmed to the 2 bytes 12 pixels need. Bits past pixel 12 are
    // cleared. Row 0 goes from 0xF0 0x50 to 0x0F 0xAF and then to 0x0F 0xA0, with 0xF0 0x50 as row
    // 1.
    EXPECT_EQ(bitonal_rows[0], (std::vector<uint8_t>{0x0F, 0xA0, 0xF0, 0x50}));
    EXPECT_EQ(bitonal_formats[0], VT_BITONAL_LIGHT_SET);
    EXPECT_EQ(bitonal_rows[1], std::vector<uint8_t>(rows, rows + 6));  // the same format passes unchanged
}

// ---- Strips in each pixel kind ---------------------------------------------

struct Strip_Case {
    const char* name;
    VT_Image_Rows kind;
    int32_t pixel_kind, bits;
    std::vector<uint8_t> expected;  // the strip's first row
};

class ImageStrips : public ::testing::TestWithParam<Strip_Case> {};

TEST_P(ImageStrips, HoldThePixelsInTheKindAsked) {
    // Pixels: red, transparent, black, white, the key colour.
    const std::vector<uint32_t> pixels = {0xFFFF0000u, 0x00FF0000u, 0xFF000000u, 0xFFFFFFFFu, 0xFF2A4E57u};
    const VT_Smart_Pointer<VT_Shared_Image> image(VT_Shared_Image::from_rows(
        5, 1,
        [&](int32_t, int32_t, uint32_t* out) {
            std::copy(pixels.begin(), pixels.end(), out);
            return true;
        },
        GetParam().kind));
    // The row source of a fresh image is used directly, without a renderer, for one strip covering
    // the whole image.
    VT_Image_Row_Source& source = *image->row_source();
    // Three RGB entries: black, white and a near red. In the indexed results, 0, 1 and 2 refer to
    // these.
    const uint8_t palette[] = {0, 0, 0, 255, 255, 255, 250, 0, 0};
    VT_Strip_Request request;
    request.request = source.source;
    request.source = source.source;
    request.pixel_kind = GetParam().pixel_kind;
    request.bits_per_pixel = GetParam().bits;
    // For indexed strips, the first value of background and foreground is what appears in the
    // data, as 9 and 5.
    request.background = {9, 0, 0};
    request.key = {42, 78, 87};
    request.foreground = {5, 0, 0};
    request.palette = palette;
    request.palette_entries = 3;
    request.matrix = source.matrix;
    request.strip_number = 1;
    const VT_Image_Strip* strip = source.acquire(&request, source.user, source.context);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->error, 0);
    // Only the first expected.size() bytes are compared, so the row may hold padding beyond them.
    ASSERT_GE(strip->row_bytes, static_cast<int32_t>(GetParam().expected.size()));
    EXPECT_EQ(std::vector<uint8_t>(strip->data, strip->data + GetParam().expected.size()), GetParam().expected);
    source.release(strip, source.user, source.context);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ImageStrips,
    ::testing::Values(
        // Transparent pixels take the background with alpha 0; the key
        // colour moves one step of blue.
        Strip_Case{"rgba", VT_Image_Rows::transparent, VT_STRIP_RGBA, 32,
                   {255, 0, 0, 255, 9, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 42, 78, 86, 255}},
        Strip_Case{"rgba_opaque", VT_Image_Rows::opaque, VT_STRIP_RGBA, 32,
                   {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255, 42, 78, 86, 255}},
        // Nearest palette entries; transparent pixels the background index.
        Strip_Case{"indexed", VT_Image_Rows::transparent, VT_STRIP_INDEXED, 8, {2, 9, 0, 1, 0}},
        // Bitonal values: dark the foreground, light the background,
        // transparent 0.
        Strip_Case{"bitonal_values", VT_Image_Rows::transparent, VT_STRIP_INDEXED, 2, {5, 0, 5, 9, 5}},
        // Bitonal data: dark pixels (red among them) are ink, the rest nothing.
        Strip_Case{"bitonal_data_values", VT_Image_Rows::bitonal, VT_STRIP_INDEXED, 2, {5, 0, 5, 0, 5}},
        Strip_Case{"one_bit", VT_Image_Rows::transparent, VT_STRIP_ONE_BIT, 1, {0b10101000, 0, 0, 0}},
        Strip_Case{"rgba_bitonal_data", VT_Image_Rows::bitonal, VT_STRIP_RGBA, 32,
                   {5, 0, 0, 255, 9, 0, 0, 0, 5, 0, 0, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
