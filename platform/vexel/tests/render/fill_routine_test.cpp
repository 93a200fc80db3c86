// The host's fill routines: exact coverage, adjoining triangles, the meaning
// of spacing, step, sweep and outline, and the screened fill code.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "test_device.h"
#include "vexel/standard_routines.h"

namespace {

using Points = std::vector<VT_DCI_Point>;

// Strip order bottom-left, bottom-right, top-left, top-right, so triangles (0,1,2) and (1,2,3)
// tile the rectangle and share the diagonal between the second and third points.
Points rectangle_strip(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return {{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}};
}

// Collects every painted pixel in the window, so that runs drawing dots in different orders can be
// compared as sets.
std::set<std::pair<int32_t, int32_t>> painted_set(const Test_Device& device) {
    std::set<std::pair<int32_t, int32_t>> set;
    for (int32_t y = 0; y < device.height(); ++y)
        for (int32_t x = 0; x < device.width(); ++x)
            if (device.painted(x, y)) set.insert({x, y});
    return set;
}

TEST(FillRoutine, RectangleCoversExactlyItsPixels) {
    struct Case {
        int32_t x0, y0, x1, y1;
    };
    // Includes a one-pixel square, a zero-width rectangle at x = 3 that must paint nothing, one
    // cut by the window's low edges and one running past its high edges.
    for (const Case c : {Case{10, 10, 20, 15}, Case{0, 0, 1, 1}, Case{5, 30, 6, 60}, Case{3, 3, 3, 9},
                         Case{-5, -5, 4, 2}, Case{90, 90, 110, 120}}) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
        Test_Device device(100, 100, 360, Test_Device::Triangles::forward);
        VT_Rendition rendition;
        const Points strip = rectangle_strip(c.x0, c.y0, c.x1, c.y1);
        // One call for each of the strip's two triangles, starting at vertex 0 and vertex 1. The
        // arguments after the points are spacing 1, step 4, wide sweep and no outline. Every pixel
        // painted exactly once means the shared diagonal goes to one triangle only.
        for (int i = 0; i < 2; ++i) VD_Fill_2DI_Polygon(&device, &rendition, 3, &strip[i], 1, 4, true, false);
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 0; x < 100; ++x) {
                const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                ASSERT_EQ(device.at(x, y).paints, inside ? 1 : 0) << "pixel " << x << "," << y;
            }
    }
}

// A mesh of triangles over a rectangle whose inner vertices are shifted at
// random: every pixel of the rectangle belongs to exactly one triangle.
TEST(FillRoutine, AdjoiningTrianglesNeitherOverlapNorLeaveGaps) {
    // An 8 by 8 grid of 10-pixel cells, covering 80 by 80 pixels.
    constexpr int32_t cells = 8, cell = 10, size = cells * cell;
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> jitter(-2, 2);  // keeps every cell convex
    std::vector<VT_DCI_Point> grid;
    for (int32_t j = 0; j <= cells; ++j)
        for (int32_t i = 0; i <= cells; ++i) {
            // Border vertices stay on the rectangle's edges, so the mesh covers exactly 0..80 on
            // both axes.
            const bool edge_x = i == 0 || i == cells, edge_y = j == 0 || j == cells;
            grid.push_back({i * cell + (edge_x ? 0 : jitter(random)), j * cell + (edge_y ? 0 : jitter(random)), 0});
        }
    // The grid is stored row by row, with cells + 1 vertices per row.
    const auto vertex = [&](int32_t i, int32_t j) { return grid[static_cast<std::size_t>(j * (cells + 1) + i)]; };

    Test_Device device(size + 10, size + 10, 360, Test_Device::Triangles::forward);
    VT_Rendition rendition;
    for (int32_t j = 0; j < cells; ++j)
        for (int32_t i = 0; i < cells; ++i) {
            // Alternate the diagonal so that edges of every slope occur.
            const bool flip = (i + j) % 2 == 1;
            const std::array<VT_DCI_Point, 4> quad{vertex(i, j), vertex(i + 1, j), vertex(i, j + 1),
                                                   vertex(i + 1, j + 1)};
            // Reordered as (1, 3, 0, 2), the two triangles share the diagonal from (i, j) to (i+1,
            // j+1), where the unflipped order shares (i+1, j) to (i, j+1).
            const std::array<VT_DCI_Point, 4> strip =
                flip ? std::array{quad[1], quad[3], quad[0], quad[2]} : quad;
            VD_Standard_Draw_DCI_Polytriangle(&device, &rendition, 4, strip.data());
        }
    // Together with the loop below: no pixel painted twice and 6400 painted in all, so every pixel
    // of the rectangle is covered exactly once.
    EXPECT_EQ(device.most_paints(), 1);
    EXPECT_EQ(device.painted_count(), size * size);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) ASSERT_TRUE(device.painted(x, y)) << x << "," << y;
}

// Whether the centre of pixel (x, y) lies inside the polygon, by counting the
// edges that cross its row at or left of it (an edge covers the rows
// bottom <= y < top), in exact integers.
bool centre_inside(const Points& polygon, int64_t x, int64_t y) {
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        // Each edge runs from a vertex to the next, the last closing back to the first.
        VT_DCI_Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // A horizontal edge never crosses a row.
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        // An edge counts on rows from its lower end up to, but not including, its upper end, so a
        // vertex shared by two edges toggles only once.
        if (y < a.y || y >= b.y) continue;
        const int64_t dy = b.y - a.y;
        // The edge's x on row y is a.x + (y - a.y)(b.x - a.x)/dy; multiplying through by dy, which
        // is positive after the swap, keeps the test exact in 64 bits. For example, edge
        // (0,0)-(10,10) and pixel (5,5): 0 + 5·10 = 50 <= 5·10, so an edge through the centre
        // toggles.
        if (int64_t{a.x} * dy + (y - a.y) * (int64_t{b.x} - a.x) <= x * dy) inside = !inside;
    }
    return inside;
}

TEST(FillRoutine, PaintsThePixelsWhoseCentresAreInside) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> coordinate(-5, 45);
    // 200 random triangles with corners from -5 to 45, so many reach past the 40 by 40 window on
    // either side.
    for (int n = 0; n < 200; ++n) {
        const Points triangle{{coordinate(random), coordinate(random), 0},
                              {coordinate(random), coordinate(random), 0},
                              {coordinate(random), coordinate(random), 0}};
        Test_Device device(40, 40, 360, Test_Device::Triangles::forward);
        VT_Rendition rendition;
        // Spacing 1 and step 2, with the sweep alternating between wide and not on successive
        // triangles.
        VD_Fill_2DI_Polygon(&device, &rendition, 3, triangle.data(), 1, 2, n % 2 == 0, false);
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 40; ++x)
                ASSERT_EQ(device.at(x, y).paints, centre_inside(triangle, x, y) ? 1 : 0)
                    << "triangle " << n << ", pixel " << x << "," << y;
    }
}

TEST(FillRoutine, StepAndSweepOrderTheDotsButNeverChangeThem) {
    const Points triangle{{3, 2, 0}, {40, 11, 0}, {17, 35, 0}};
    Test_Device reference(50, 50, 360, Test_Device::Triangles::forward);
    VT_Rendition rendition;
    // The reference uses step 1 and a wide sweep; every other combination must paint exactly this
    // set, each pixel once.
    VD_Fill_2DI_Polygon(&reference, &rendition, 3, triangle.data(), 1, 1, true, false);
    const auto expected = painted_set(reference);
    ASSERT_GT(expected.size(), 300u);

    // Step 0 and a step far beyond the triangle's height are included; the batch check below
    // treats 0 as 1.
    for (const int32_t step : {0, 1, 3, 7, 1000})
        for (const bool wide : {true, false}) {
            SCOPED_TRACE(testing::Message() << "step " << step << " wide " << wide);
            Test_Device device(50, 50, 360, Test_Device::Triangles::forward);
            VD_Fill_2DI_Polygon(&device, &rendition, 3, triangle.data(), 1, step, wide, false);
            EXPECT_EQ(painted_set(device), expected);
            EXPECT_EQ(device.most_paints(), 1);
            // Within a batch of `step` rows the dots run along the rows when
            // wide, else up the columns.
            const int32_t rows = std::max(step, 1);
            // Batches are counted from the first dot's row; the assertions require dots never to
            // return to an earlier batch.
            const int32_t bottom = device.dots.front().y;
            for (std::size_t i = 1; i < device.dots.size(); ++i) {
                const VT_DCI_Point a = device.dots[i - 1], b = device.dots[i];
                // For example, with rows = 3 and bottom = 2, rows 2..4 form batch 0 and rows 5..7
                // batch 1.
                const int32_t batch_a = (a.y - bottom) / rows, batch_b = (b.y - bottom) / rows;
                ASSERT_LE(batch_a, batch_b);
                if (batch_a != batch_b) continue;
                if (wide)
                    ASSERT_TRUE(a.y < b.y || (a.y == b.y && a.x < b.x));
                else
                    ASSERT_TRUE(a.x < b.x || (a.x == b.x && a.y < b.y));
            }
        }
}

TEST(FillRoutine, SpacingPaintsTheDotGridAndOutlineAddsTheEdges) {
    const Points square{{10, 10, 0}, {30, 10, 0}, {30, 30, 0}, {10, 30, 0}};
    VT_Rendition rendition;

    Test_Device spaced(40, 40, 360, Test_Device::Triangles::forward);
    // With spacing 3, only pixels whose coordinates are both multiples of 3 are painted. The grid
    // is anchored at pixel 0, not at the square's corner: 10 is off it and 12 is on it.
    VD_Fill_2DI_Polygon(&spaced, &rendition, 4, square.data(), 3, 5, true, false);
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            const bool on_grid = x % 3 == 0 && y % 3 == 0 && x >= 10 && x < 30 && y >= 10 && y < 30;
            ASSERT_EQ(spaced.painted(x, y), on_grid) << x << "," << y;
        }

    Test_Device outlined(40, 40, 360, Test_Device::Triangles::forward);
    VD_Fill_2DI_Polygon(&outlined, &rendition, 4, square.data(), 1, 5, true, true);
    // The fill covers 10..29; the outline adds column and row 30.
    EXPECT_EQ(outlined.painted_count(), 21 * 21);
    EXPECT_TRUE(outlined.painted(30, 30));
    EXPECT_TRUE(outlined.painted(30, 10));
    EXPECT_TRUE(outlined.painted(10, 30));
    // The outline stops at the corner's column: nothing is painted beyond x = 30.
    EXPECT_FALSE(outlined.painted(31, 20));
}

TEST(FillRoutine, ScreenedFillCodePaintsOnePixelInFour) {
    Test_Device device(60, 60, 360, Test_Device::Triangles::forward);
    VT_Rendition rendition;
    rendition.set_fill_code(VT_FILL_SCREENED);
    // Two adjoining strips: the screen continues across their shared edge.
    const Points left = rectangle_strip(0, 0, 25, 40), right = rectangle_strip(25, 0, 50, 40);
    VD_Standard_Draw_DCI_Polytriangle(&device, &rendition, 4, left.data());
    VD_Standard_Draw_DCI_Polytriangle(&device, &rendition, 4, right.data());
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 60; ++x) {
            // The screen is anchored at pixel 0 on both axes, so the right strip, starting at x =
            // 25, continues the same pattern.
            const bool expected = x < 50 && y < 40 && x % VT_FILL_SCREEN_SPACING == 0 && y % VT_FILL_SCREEN_SPACING == 0;
            ASSERT_EQ(device.at(x, y).paints, expected ? 1 : 0) << x << "," << y;
        }
}

TEST(FillRoutine, DegenerateAndAbsurdInputPaintsNothingOrOnlyTheWindow) {
    VT_Rendition rendition;
    Test_Device device(20, 20, 360, Test_Device::Triangles::forward);
    // A collinear triangle, a flat one, zero points, null points and a two-point strip all enclose
    // nothing, and no dot may be issued for them.
    const Points collinear{{0, 0, 0}, {5, 5, 0}, {10, 10, 0}};
    const Points flat{{0, 4, 0}, {10, 4, 0}, {5, 4, 0}};
    VD_Fill_2DI_Polygon(&device, &rendition, 3, collinear.data(), 1, 1, true, false);
    VD_Fill_2DI_Polygon(&device, &rendition, 3, flat.data(), 1, 1, true, false);
    VD_Fill_2DI_Polygon(&device, &rendition, 0, collinear.data(), 1, 1, true, false);
    VD_Fill_2DI_Polygon(&device, &rendition, 3, nullptr, 1, 1, true, false);
    VD_Standard_Draw_DCI_Polytriangle(&device, &rendition, 2, collinear.data());
    EXPECT_EQ(device.painted_count(), 0);
    EXPECT_TRUE(device.dots.empty());

    // A triangle spanning the whole 32-bit plane: only the window and its
    // margin are visited, and the window is covered once.
    constexpr int32_t low = -2147483647, high = 2147483647;
    const Points huge{{low, low, 0}, {high, low, 0}, {0, high, 0}};
    VD_Fill_2DI_Polygon(&device, &rendition, 3, huge.data(), 1, 1000, true, true);
    // Fewer dots than twice the area of a 40 by 40 square, with the outline on and step 1000, show
    // that only the window and a bounded margin are visited.
    EXPECT_LT(device.dots.size(), 40u * 40u * 2u);
    EXPECT_EQ(device.painted_count(), 20 * 20);
}

TEST(FillRoutine, AboveFourHundredDpiSquaresWidenTheFillByTheirReachOnly) {
    const Points strip = rectangle_strip(20, 20, 40, 30);
    VT_Rendition rendition;
    Test_Device device(80, 80, 720, Test_Device::Triangles::forward);
    // At 720 dpi each dot is drawn as a square, whereas the 360 dpi tests above paint a single
    // pixel per dot.
    VD_Standard_Draw_DCI_Polytriangle(&device, &rendition, 4, strip.data());
    // Dots at 20..39 x 20..29, each a square reaching one pixel left and
    // down and two right and up: 19..41 x 19..31.
    for (int32_t y = 0; y < 80; ++y)
        for (int32_t x = 0; x < 80; ++x)
            ASSERT_EQ(device.painted(x, y), x >= 19 && x <= 41 && y >= 19 && y <= 31) << x << "," << y;
}

}  // namespace
