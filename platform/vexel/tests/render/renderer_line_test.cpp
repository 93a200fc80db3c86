// Lines through the renderer: one-pixel lines through the dot action, thick
// lines as outlines through the polytriangle action, widths in millimetres.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "test_device.h"
#include "vexel/render.h"

namespace {

using Line = std::vector<VT_DC_Point>;

// Weight 0 draws one-pixel lines through the dot action. Each pixel is painted once, and the
// polytriangle action is never used.
TEST(RendererLine, ThinLinesPaintEachPixelOnce) {
    struct Case {
        const char* name;
        Line points;
        bool closed;
        int expected_pixels;
    };
    const Case cases[] = {
        {"horizontal", {{2, 5, 0}, {20, 5, 0}}, false, 19},
        {"steep", {{3, 2, 0}, {9, 40, 0}}, false, 39},
        {"shallow backwards", {{40, 9, 0}, {2, 3, 0}}, false, 39},
        {"polyline with joints", {{2, 2, 0}, {20, 2, 0}, {20, 30, 0}, {5, 30, 0}}, false, 19 + 28 + 15},
        {"closed square", {{2, 2, 0}, {20, 2, 0}, {20, 20, 0}, {2, 20, 0}}, true, 4 * 18},
        {"closed square with repeated first point", {{2, 2, 0}, {20, 2, 0}, {20, 20, 0}, {2, 20, 0}, {2, 2, 0}},
         true, 4 * 18},
        {"single point", {{7.4f, 7.6f, 0}}, false, 1},
        {"repeated points", {{5, 5, 0}, {5, 5, 0}, {9, 5, 0}, {9, 5, 0}}, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Test_Device device(50, 50, 360, Test_Device::Triangles::record);
        VT_Renderer renderer(device, 360);
        ASSERT_TRUE(renderer.polyline(c.points, 0.0f, c.closed));
        EXPECT_EQ(device.painted_count(), c.expected_pixels);
        EXPECT_EQ(device.most_paints(), 1);
        EXPECT_EQ(device.dots.size(), static_cast<std::size_t>(c.expected_pixels));
        EXPECT_TRUE(device.strips.empty());
        // Rounding is half up, by floor(v + 0.5), so every given point's own pixel is painted.
        for (const VT_DC_Point& p : c.points)
            EXPECT_TRUE(device.painted(int32_t(std::floor(p.x + 0.5f)), int32_t(std::floor(p.y + 0.5f))));
    }
}

TEST(RendererLine, ThinLineIsTheSameEitherWay) {
    const VT_DC_Point a{3.2f, 4.7f, 0}, b{41.6f, 17.1f, 0};
    Test_Device forward(50, 50, 360, Test_Device::Triangles::record);
    Test_Device backward(50, 50, 360, Test_Device::Triangles::record);
    VT_Renderer(forward, 360).polyline(Line{a, b}, 0.0f, false);
    VT_Renderer(backward, 360).polyline(Line{b, a}, 0.0f, false);
    for (int32_t y = 0; y < 50; ++y)
        for (int32_t x = 0; x < 50; ++x) ASSERT_EQ(forward.painted(x, y), backward.painted(x, y)) << x << "," << y;
    // One pixel per column of a shallow line.
    for (int32_t x = 3; x <= 42; ++x) EXPECT_EQ(forward.painted_in_column(x), 1) << x;
}

// At 360 dpi a line of weight w mm is w * 360 / 25.4 pixels wide within a
// pixel, whichever way it runs; above 400 dpi the dot squares add exactly
// their reach of three pixels.
TEST(RendererLine, ThickLinesAreAsWideAsTheirWeight) {
    for (const int dpi : {360, 720})
        for (const float weight : {0.1f, 0.25f, 0.35f, 0.5f, 1.0f, 2.0f}) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi, " << weight << " mm");
            // For example, 1 mm at 360 dpi is 14.17 pixels.
            const double pixels = weight * dpi / 25.4;
            const int reach = dpi > 400 ? 3 : 0;
            Test_Device device(300, 300, dpi, Test_Device::Triangles::forward);
            VT_Renderer renderer(device, float(dpi));
            ASSERT_TRUE(renderer.polyline(Line{{20, 100.3f, 0}, {250, 100.3f, 0}}, weight, false));
            ASSERT_TRUE(renderer.polyline(Line{{150.6f, 120, 0}, {150.6f, 280, 0}}, weight, false));
            // Column 60 crosses only the horizontal line and row 200 only the vertical one. Even a
            // 2 mm line at 720 dpi, about 57 pixels wide, stays clear of the other.
            const int across_horizontal = device.painted_in_column(60);
            const int across_vertical = device.painted_in_row(200);
            EXPECT_NEAR(across_horizontal - reach, pixels, 1.0);
            EXPECT_NEAR(across_vertical - reach, pixels, 1.0);
            EXPECT_FLOAT_EQ(renderer.rendition().line_weight(), weight);
            EXPECT_FALSE(device.strips.empty());

            // A slanted line: its pixel count is length times width, give or
            // take its outline.
            Test_Device slanted(300, 300, dpi, Test_Device::Triangles::forward);
            VT_Renderer(slanted, float(dpi)).polyline(Line{{30, 40, 0}, {270, 220, 0}}, weight, false);
            const double length = std::hypot(240.0, 180.0);
            // The diagonal is 300 long. At 1 mm and 360 dpi this expects about 300 * 14.17 = 4252
            // pixels. Above 400 dpi, half the reach is added along the outline.
            const double expected = length * pixels + (2 * length + 2 * pixels) * reach / 2;
            EXPECT_NEAR(slanted.painted_count(), expected, 2 * length + 4 * pixels);
        }
}

TEST(RendererLine, CapsAndJoins) {
    const float weight = 2.0f;  // 28.3 pixels at 360 dpi
    const double half = weight * 360 / 25.4 / 2;
    struct Case {
        const char* name;
        VT_Line_Cap cap;
        int32_t first_column;  // of the horizontal line from x = 100 to 200
        int32_t last_column;
    };
    // A butt cap stops at pixels 100..199. A square cap reaches out half the width, 14.17 pixels:
    // floor(86.33) = 86 and floor(214.67) - 1 = 213.
    for (const Case& c : {Case{"butt", VT_Line_Cap::butt, 100, 199},
                          Case{"square", VT_Line_Cap::square, int32_t(std::floor(100 - half + 0.5)),
                               int32_t(std::floor(200 + half + 0.5)) - 1}}) {
        SCOPED_TRACE(c.name);
        Test_Device device(300, 300, 360, Test_Device::Triangles::forward);
        VT_Renderer(device, 360).polyline(Line{{100, 150, 0}, {200, 150, 0}}, weight, false, c.cap);
        EXPECT_TRUE(device.painted(c.first_column, 150));
        EXPECT_FALSE(device.painted(c.first_column - 1, 150));
        EXPECT_TRUE(device.painted(c.last_column, 150));
        EXPECT_FALSE(device.painted(c.last_column + 1, 150));
    }

    // A right angle: the miter fills the outer corner square; a hairpin turn
    // is bevelled, so nothing reaches far beyond its end.
    Test_Device corner(300, 300, 360, Test_Device::Triangles::forward);
    VT_Renderer(corner, 360).polyline(Line{{50, 50, 0}, {200, 50, 0}, {200, 200, 0}}, weight, false);
    // With half truncated to 14: (213, 37) lies inside the mitred corner reaching to (214.17,
    // 35.83), and (216, 34) lies outside it.
    EXPECT_TRUE(corner.painted(200 + int32_t(half) - 1, 50 - int32_t(half) + 1));
    EXPECT_FALSE(corner.painted(200 + int32_t(half) + 2, 50 - int32_t(half) - 2));

    Test_Device hairpin(300, 300, 360, Test_Device::Triangles::forward);
    // The second segment turns back only 2 pixels lower, and a mitre there would run far beyond x
    // 200.
    VT_Renderer(hairpin, 360).polyline(Line{{50, 150, 0}, {200, 150, 0}, {50, 152, 0}}, weight, false);
    EXPECT_TRUE(hairpin.painted(199, 150));
    EXPECT_FALSE(hairpin.painted(200 + int32_t(half) + 2, 150));

    // A closed square outline: the corners are filled, the inside is not.
    Test_Device ring(300, 300, 360, Test_Device::Triangles::forward);
    VT_Renderer(ring, 360).polyline(Line{{50, 50, 0}, {250, 50, 0}, {250, 250, 0}, {50, 250, 0}}, weight, true);
    // With half truncated to 14, (37,37) and (263,263) lie in the filled outer corners.
    EXPECT_TRUE(ring.painted(50 - int32_t(half) + 1, 50 - int32_t(half) + 1));
    EXPECT_TRUE(ring.painted(250 + int32_t(half) - 1, 250 + int32_t(half) - 1));
    EXPECT_FALSE(ring.painted(150, 150));
}

TEST(RendererLine, AbsurdCoordinatesAreRefusedOrCut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Test_Device device(100, 100, 360, Test_Device::Triangles::forward);
    VT_Renderer renderer(device, 360);
    // A NaN point or weight is refused before anything is painted.
    EXPECT_FALSE(renderer.polyline(Line{{0, 0, 0}, {nan, 5, 0}}, 0.0f, false));
    EXPECT_FALSE(renderer.polyline(Line{{0, 0, 0}, {5, 5, 0}}, nan, false));
    EXPECT_FALSE(renderer.dot({nan, 1, 0}));
    EXPECT_EQ(device.painted_count(), 0);

    // Lines from far off the page keep their course across it.
    ASSERT_TRUE(renderer.polyline(Line{{-1e30f, 20, 0}, {1e30f, 20, 0}}, 0.0f, false));
    EXPECT_EQ(device.painted_in_row(20), 100);
    ASSERT_TRUE(renderer.polyline(Line{{50, 50, 0}, {1e30f, 1e30f, 0}}, 1.0f, false));
    // The diagonal keeps its course toward the far point: (80,80) is on it, and (80,50) is not.
    EXPECT_TRUE(device.painted(80, 80));
    EXPECT_FALSE(device.painted(80, 50));
    ASSERT_TRUE(renderer.polyline(Line{{-1e30f, 70, 0}, {1e30f, 70, 0}}, 1.0f, false));
    // Column 10 holds one pixel of the thin line at row 20, plus the 1 mm line at row 70, about
    // 14.17 pixels wide.
    EXPECT_NEAR(device.painted_in_column(10) - 1, 1.0 * 360 / 25.4, 1.0);
    // Pixels are painted at most twice here: once each where the lines cross.
    EXPECT_LT(device.most_paints(), 3);
}

}  // namespace
