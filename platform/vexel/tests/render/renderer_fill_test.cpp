// Filled areas through the renderer: exact rectangles, holes, fill rules,
// rounding of floating-point coordinates, large and absurd input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "test_device.h"
#include "vexel/render.h"

namespace {

// The renderer's input: floating-point points and a count for each contour.
struct Shape {
    std::vector<VT_DC_Point> points;
    std::vector<int32_t> counts;

    Shape& ring(std::initializer_list<std::pair<float, float>> corners) {
        for (const auto& [x, y] : corners) points.push_back({x, y, 0});
        counts.push_back(static_cast<int32_t>(corners.size()));
        return *this;
    }
    // Counter-clockwise, or clockwise when `reversed`.
    Shape& box(float x0, float y0, float x1, float y1, bool reversed = false) {
        return reversed ? ring({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}) : ring({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    }
};

// Makes a renderer at the device's own resolution for one fill, and returns whether the renderer
// accepted the input.
bool fill(Test_Device& device, const Shape& shape, VT_Fill_Rule rule) {
    VT_Renderer renderer(device, static_cast<float>(device.dpi()));
    return renderer.fill(shape.points, shape.counts, rule);
}

TEST(RendererFill, RectanglesCoverTheirPixelsOnceAndGoOutAsFewStrips) {
    struct Case {
        float x0, y0, x1, y1;
        int32_t px0, py0, px1, py1;  // expected pixels px0 <= x < px1, py0 <= y < py1
    };
    // Edges round to the nearest pixel boundary: 9.6 to 10, 10.4 to 10, 20.5 to 21 and 20.49 to
    // 20. Negative parts are cut at 0, 99.4 rounds to 99 and 99.6 to 100, the window's edge.
    for (const Case c : {Case{10, 10, 50, 30, 10, 10, 50, 30}, Case{9.6f, 10.4f, 20.5f, 20.49f, 10, 10, 21, 20},
                         Case{-20, -20, 5, 5, 0, 0, 5, 5}, Case{0, 0, 99.4f, 99.6f, 0, 0, 99, 100}}) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
        Test_Device device(100, 100, 360, Test_Device::Triangles::forward);
        ASSERT_TRUE(fill(device, Shape{}.box(c.x0, c.y0, c.x1, c.y1), VT_Fill_Rule::even_odd));
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 0; x < 100; ++x)
                ASSERT_EQ(device.at(x, y).paints, x >= c.px0 && x < c.px1 && y >= c.py0 && y < c.py1 ? 1 : 0)
                    << x << "," << y;
        // One rectangle: one strip of four points.
        ASSERT_EQ(device.strips.size(), 1u);
        EXPECT_EQ(device.strips[0].size(), 4u);
    }
}

TEST(RendererFill, HolesAndFillRules) {
    struct Case {
        const char* name;
        Shape shape;
        VT_Fill_Rule rule;
        int expected_pixels;
        bool centre_painted;  // pixel (50, 50)
    };
    // A 40 by 40 hole removes 1600 of 10000. Two 60 by 60 boxes overlapping in 20 by 20 give 7200
    // - 800 by even-odd, with the overlap empty, and 7200 - 400 by nonzero, with the overlap
    // counted once. The island adds its 400 back inside the 3600 hole.
    const Case cases[] = {
        {"hole, even-odd", Shape{}.box(0, 0, 100, 100).box(30, 30, 70, 70), VT_Fill_Rule::even_odd, 10000 - 1600,
         false},
        {"reversed hole, nonzero", Shape{}.box(0, 0, 100, 100).box(30, 30, 70, 70, true), VT_Fill_Rule::nonzero,
         10000 - 1600, false},
        {"same-direction inner box, nonzero", Shape{}.box(0, 0, 100, 100).box(30, 30, 70, 70),
         VT_Fill_Rule::nonzero, 10000, true},
        {"overlap, even-odd", Shape{}.box(0, 0, 60, 60).box(40, 40, 100, 100), VT_Fill_Rule::even_odd,
         2 * 3600 - 2 * 400, false},
        {"overlap, nonzero", Shape{}.box(0, 0, 60, 60).box(40, 40, 100, 100), VT_Fill_Rule::nonzero, 2 * 3600 - 400,
         true},
        {"island in a hole", Shape{}.box(0, 0, 100, 100).box(20, 20, 80, 80, true).box(40, 40, 60, 60),
         VT_Fill_Rule::nonzero, 10000 - 3600 + 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Test_Device device(110, 110, 360, Test_Device::Triangles::forward);
        ASSERT_TRUE(fill(device, c.shape, c.rule));
        EXPECT_EQ(device.painted_count(), c.expected_pixels);
        // Each pixel is painted at most once, whatever the rule and however many contours cover
        // it.
        EXPECT_EQ(device.most_paints(), 1);
        EXPECT_EQ(device.painted(50, 50), c.centre_painted);
        // (5,5) lies in the outer part of every shape.
        EXPECT_TRUE(device.painted(5, 5));
    }
}

// A self-intersecting star: even-odd leaves its pentagon empty, nonzero fills it.
TEST(RendererFill, PentagramByBothRules) {
    Shape star;
    star.counts.push_back(5);
    for (int i = 0; i < 5; ++i) {
        const double a = std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        // Vertices every 144 degrees, starting from the top, at radius 90 around (100,100). Joined
        // in order they draw the five-pointed star, whose inner pentagon has winding number 2.
        star.points.push_back({float(100 + 90 * std::cos(a)), float(100 + 90 * std::sin(a)), 0});
    }
    Test_Device even_odd(200, 200, 360, Test_Device::Triangles::forward);
    Test_Device nonzero(200, 200, 360, Test_Device::Triangles::forward);
    ASSERT_TRUE(fill(even_odd, star, VT_Fill_Rule::even_odd));
    ASSERT_TRUE(fill(nonzero, star, VT_Fill_Rule::nonzero));
    EXPECT_FALSE(even_odd.painted(100, 100));
    EXPECT_TRUE(nonzero.painted(100, 100));
    EXPECT_TRUE(even_odd.painted(100, 180));  // the top point
    EXPECT_TRUE(nonzero.painted(100, 180));
    EXPECT_EQ(nonzero.most_paints(), 1);
    EXPECT_GT(nonzero.painted_count(), even_odd.painted_count());
    // Every pixel that even-odd paints, nonzero paints too.
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 200; ++x)
            ASSERT_TRUE(!even_odd.painted(x, y) || nonzero.painted(x, y)) << x << "," << y;
}

TEST(RendererFill, AboveFourHundredDpiTheSquaresWidenTheAreaByTheirReach) {
    Test_Device device(100, 100, 720, Test_Device::Triangles::forward);
    ASSERT_TRUE(fill(device, Shape{}.box(20, 20, 60, 50).box(30, 30, 40, 40), VT_Fill_Rule::even_odd));
    // Each dot's square reaches one pixel left and down, two right and up:
    // the area grows to 19..61 x 19..51 and the hole shrinks to 32..38 x 32..38.
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 100; ++x) {
            const bool outer = x >= 19 && x <= 61 && y >= 19 && y <= 51;
            const bool hole = x >= 32 && x <= 38 && y >= 32 && y <= 38;
            ASSERT_EQ(device.painted(x, y), outer && !hole) << x << "," << y;
        }
}

// 100000 vertices: a circle and a star of thin spikes finish and cover what
// their geometry says.
TEST(RendererFill, LargePolygonsFinish) {
    constexpr int n = 100000;
    constexpr double radius = 900, centre = 1000;
    Shape circle, spikes;
    circle.counts.push_back(n);
    spikes.counts.push_back(n);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        circle.points.push_back({float(centre + radius * std::cos(a)), float(centre + radius * std::sin(a)), 0});
        // Vertices alternate between full and half radius, giving 50000 thin spikes.
        const double r = i % 2 ? radius : radius / 2;
        spikes.points.push_back({float(centre + r * std::cos(a)), float(centre + r * std::sin(a)), 0});
    }
    Test_Device device(2000, 2000, 360, Test_Device::Triangles::forward);
    ASSERT_TRUE(fill(device, circle, VT_Fill_Rule::nonzero));
    const double area = std::numbers::pi * radius * radius;
    // The tolerance is one circumference, so only pixels along the boundary may differ from the
    // exact area.
    EXPECT_NEAR(device.painted_count(), area, 2 * std::numbers::pi * radius);
    EXPECT_EQ(device.most_paints(), 1);

    Test_Device spiked(2000, 2000, 360, Test_Device::Triangles::forward);
    ASSERT_TRUE(fill(spiked, spikes, VT_Fill_Rule::even_odd));
    // (1000, 1400) lies at radius 400, inside the half-radius core shared by every spike.
    EXPECT_TRUE(spiked.painted(1000, 1000 + 400));
    EXPECT_EQ(spiked.most_paints(), 1);
}

TEST(RendererFill, AbsurdInputIsRefusedOrCutToTheWindow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Test_Device device(50, 50, 360, Test_Device::Triangles::forward);
    VT_Renderer renderer(device, 360);
    const Shape with_nan = Shape{}.ring({{0, 0}, {nan, 10}, {10, 10}});
    const Shape with_inf = Shape{}.ring({{0, 0}, {inf, 10}, {10, 10}});
    const Shape square = Shape{}.box(0, 0, 10, 10);
    // The square has four points, so a contour of five reads past them.
    const int32_t too_many[] = {5};
    const int32_t negative[] = {-1};
    // NaN or infinite coordinates, a count beyond the points given and a negative count each make
    // fill return false before anything reaches the device.
    EXPECT_FALSE(renderer.fill(with_nan.points, with_nan.counts, VT_Fill_Rule::even_odd));
    EXPECT_FALSE(renderer.fill(with_inf.points, with_inf.counts, VT_Fill_Rule::even_odd));
    EXPECT_FALSE(renderer.fill(square.points, too_many, VT_Fill_Rule::even_odd));
    EXPECT_FALSE(renderer.fill(square.points, negative, VT_Fill_Rule::even_odd));
    EXPECT_TRUE(device.strips.empty());

    // A band from -1e30 to 1e30 across rows 10..19, and a triangle whose far
    // corners lie beyond 32 bits: cut to the window, with their shapes kept.
    ASSERT_TRUE(renderer.fill(Shape{}.box(-1e30f, 10, 1e30f, 20).points, std::vector<int32_t>{4},
                              VT_Fill_Rule::even_odd));
    // Exactly 10 pixels in every column: the band is cut to the window without being lost or
    // widened.
    for (int32_t x = 0; x < 50; ++x) ASSERT_EQ(device.painted_in_column(x), 10) << x;
    Test_Device wedge(50, 50, 360, Test_Device::Triangles::forward);
    VT_Renderer wedge_renderer(wedge, 360);
    // The edge from (0, 0) to (1e30, 1e30) is the diagonal y = x.
    ASSERT_TRUE(wedge_renderer.fill(Shape{}.ring({{0, 0}, {1e30f, 0}, {1e30f, 1e30f}}).points,
                                    std::vector<int32_t>{3}, VT_Fill_Rule::even_odd));
    // Pixels on the diagonal itself are painted, and those above it are not.
    for (int32_t y = 0; y < 50; ++y)
        for (int32_t x = 0; x < 50; ++x) ASSERT_EQ(wedge.painted(x, y), y <= x) << x << "," << y;
}

TEST(RendererFill, DeviceWithoutPolytrianglesFallsBackToTheHostRoutine) {
    Test_Device device(30, 30, 360, Test_Device::Triangles::forward);
    // With entry 13 disabled, the later expectations show the fill going through the host routine
    // instead of into device.strips.
    device.action(13).enabled = 0;
    const Shape square = Shape{}.box(5, 5, 15, 25);
    {
        VT_Renderer renderer(device, 360);
        ASSERT_TRUE(renderer.fill(square.points, square.counts, VT_Fill_Rule::even_odd));
    }
    EXPECT_EQ(device.painted_count(), 0);  // standard actions are off
    device.set_standard_actions(true);
    VT_Renderer renderer(device, 360);
    ASSERT_TRUE(renderer.fill(square.points, square.counts, VT_Fill_Rule::even_odd));
    // Nothing reached the device's strip list, yet the area was painted, so the host routine drew
    // it.
    EXPECT_TRUE(device.strips.empty());
    // The box covers 10 by 20 = 200 pixels, each painted once.
    EXPECT_EQ(device.painted_count(), 200);
    EXPECT_EQ(device.most_paints(), 1);
}

}  // namespace
