// Clip regions: the even-odd rule over every contour, boundaries by the
// fill's own coverage rule, banding that holds for large regions, and the
// clip applied to fills through the host's polytriangle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "plotcfg/smart_pointer.h"
#include "test_device.h"
#include "vexel/contour_set.h"
#include "vexel/standard_routines.h"

namespace {

// Builds the flat array of x, y, z per point and the per-contour counts that VT_Contour_Set_Data's
// constructor takes.
struct Contours {
    std::vector<float> points;
    std::vector<int32_t> counts;

    // Appends one closed contour of the given corners, with z always 0.
    Contours& ring(std::initializer_list<std::pair<float, float>> corners) {
        for (const auto& [x, y] : corners) points.insert(points.end(), {x, y, 0.0f});
        counts.push_back(static_cast<int32_t>(corners.size()));
        return *this;
    }
    Contours& box(float x0, float y0, float x1, float y1) { return ring({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }

    VT_Smart_Pointer<VT_Contour_Set_Data> make() const {
        return VT_Smart_Pointer<VT_Contour_Set_Data>(
            new VT_Contour_Set_Data(points.data(), static_cast<int32_t>(counts.size()), counts.data()));
    }
};

TEST(ContourSet, EvenOddOverEveryContourWithHalfOpenBoundaries) {
    // A frame (outer 0..100, hole 20..80), an island 40..60 inside the hole,
    // and a separate triangle.
    const auto region = Contours{}
                            .box(0, 0, 100, 100)
                            .box(20, 20, 80, 80)
                            .box(40, 40, 60, 60)
                            .ring({{200, 0}, {300, 0}, {250, 100}})
                            .make();
    struct Case {
        float x, y;
        bool inside;
    };
    // NaN coordinates are expected to fall outside every region.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // (10,10) lies in the frame, (30,30) in its hole, (50,50) on the island, (150,50) between the
    // shapes, (250,50) in the triangle and (210,50) left of the triangle's slanted edge.
    for (const Case c : {Case{10, 10, true}, Case{30, 30, false}, Case{50, 50, true}, Case{90, 50, true},
                         Case{150, 50, false}, Case{250, 50, true}, Case{210, 50, false},
                         // Left and bottom boundaries belong to the area, right and top do not.
                         Case{0, 50, true}, Case{100, 50, false}, Case{50, 0, true}, Case{50, 100, false},
                         Case{20, 50, false}, Case{80, 50, true}, Case{40, 50, true}, Case{60, 50, false},
                         Case{-1, 50, false}, Case{50, -0.5f, false}, Case{nan, 50, false}, Case{50, nan, false}}) {
        EXPECT_EQ(region->point_inside(c.x, c.y, 7.0f), c.inside) << c.x << "," << c.y;
    }
    // Three boxes and one triangle: 4 + 4 + 4 + 3 = 15 points, three floats each, so 45 values are
    // kept.
    EXPECT_EQ(region->contour_count(), 4);
    EXPECT_EQ(region->point_counts(), (std::vector<int32_t>{4, 4, 4, 3}));
    EXPECT_EQ(region->points().size(), 15u * 3u);
}

TEST(ContourSet, EmptyOrMalformedRegionsHoldNothing) {
    const float points[] = {0, 0, 0, 10, 0, 0, 10, 10, 0};
    const int32_t negative[] = {-3};
    const int32_t two[] = {2};
    // No contours, counts missing, a negative count, and one contour of two points that encloses
    // nothing: none of these may report a point inside.
    VT_Smart_Pointer<VT_Contour_Set_Data> regions[] = {
        new VT_Contour_Set_Data(nullptr, 0, nullptr), new VT_Contour_Set_Data(points, 1, nullptr),
        new VT_Contour_Set_Data(points, 1, negative), new VT_Contour_Set_Data(points, 1, two)};
    for (const auto& region : regions) {
        EXPECT_FALSE(region->point_inside(5, 1, 0));
        EXPECT_FALSE(region->point_inside(0, 0, 0));
    }
}

// A region of many edges in one band of rows (a circle of 100000 points) and
// one of tall edges (a comb): both answer by the geometry.
TEST(ContourSet, LargeRegionsAnswerByTheGeometry) {
    constexpr int n = 100000;
    constexpr double radius = 1000;
    Contours circle;
    circle.counts.push_back(n);
    for (int i = 0; i < n; ++i) {
        // Neighbouring points are about 0.06 apart on a radius of 1000, so a probe 1 unit inside
        // or outside lies clearly on one side of the polygon.
        const double a = 2 * std::numbers::pi * i / n;
        circle.points.insert(circle.points.end(),
                             {static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a)), 0});
    }
    const auto round = circle.make();
    // Every 7 degrees, probe just inside, halfway to the centre and just outside along that
    // direction.
    for (int k = 0; k < 360; k += 7) {
        const double a = k * std::numbers::pi / 180;
        const auto at = [&](double r) {
            return round->point_inside(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), 0);
        };
        EXPECT_TRUE(at(radius - 1)) << k;
        EXPECT_TRUE(at(radius / 2)) << k;
        EXPECT_FALSE(at(radius + 1)) << k;
    }

    // 2000 teeth, each 1000 high: tall edges in every band.
    Contours comb;
    // The whole comb is a single contour, whose count grows with every point added.
    comb.counts.push_back(0);
    for (int t = 0; t < 2000; ++t)
        for (const auto& [x, y] : {std::pair{4 * t, 0}, {4 * t, 1000}, {4 * t + 2, 1000}, {4 * t + 2, 0}}) {
            comb.points.insert(comb.points.end(), {float(x), float(y), 0});
            ++comb.counts.back();
        }
    const auto teeth = comb.make();
    for (const int t : {0, 1, 999, 1999})
        for (const float y : {0.0f, 500.0f, 999.5f}) {
            // x = 4t+1 is the middle of a tooth and 4t+3 the middle of a gap; y = 0 is the shared
            // bottom row and 999.5 lies just below the top.
            EXPECT_TRUE(teeth->point_inside(4.0f * t + 1, y, 0)) << t << "," << y;
            EXPECT_FALSE(teeth->point_inside(4.0f * t + 3, y, 0)) << t << "," << y;
        }
}

TEST(ContourSet, ClipsFillsHandedToTheHostPolytriangle) {
    for (const int dpi : {360, 720}) {
        SCOPED_TRACE(dpi);
        Test_Device device(120, 120, dpi, Test_Device::Triangles::forward);
        // A frame 10..70 with hole 30..50, and a separate square 80..100.
        const auto region = Contours{}.box(10, 10, 70, 70).box(30, 30, 50, 50).box(80, 80, 100, 100).make();
        VT_Rendition rendition;
        rendition.set_clip_region(region);
        // Two triangles covering 0..90 on both axes; at 360 dpi pixels 0..89 are painted before
        // clipping.
        const std::vector<VT_DCI_Point> strip{{0, 0, 0}, {90, 0, 0}, {0, 90, 0}, {90, 90, 0}};
        device.draw_polytriangle(&rendition, strip);
        for (int32_t y = 0; y < 120; ++y)
            for (int32_t x = 0; x < 120; ++x) {
                const bool in_fill = x < 90 && y < 90;
                // At 720 dpi each dot's square reaches two pixels further right and up, so the
                // fill reaches 91. Each painted pixel must still lie in the region, so the clip
                // applies to the pixels the squares cover, not only to the dot centres.
                const bool in_fill_with_squares = x < 92 && y < 92;
                const bool inside = region->point_inside(float(x), float(y), 0);
                ASSERT_EQ(device.painted(x, y), inside && (dpi == 360 ? in_fill : in_fill_with_squares))
                    << x << "," << y;
            }
        // Parts of both clip areas were reached.
        EXPECT_TRUE(device.painted(15, 15));
        EXPECT_FALSE(device.painted(35, 35));
        EXPECT_TRUE(device.painted(85, 85));
    }
}

}  // namespace
