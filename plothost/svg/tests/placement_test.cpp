// Where the drawing reader puts things: transforms on elements and groups,
// the drawing's size in its units, and the viewBox mapping.
#include <gtest/gtest.h>

#include <ostream>

#include "svg_fixture.h"

namespace svg_test {
namespace {

using svg::Point;

// A transform and where it should send three probe points; the points form an L, so the origin and
// both axes are checked.
struct TransformCase {
    const char* name;
    const char* transform;
    std::vector<Point> expected;  // where (0,0), (10,0) and (0,10) go
};

// Test names show the case, not its bytes.
void PrintTo(const TransformCase& c, std::ostream* out) { *out << c.name; }

class SvgTransforms : public ::testing::TestWithParam<TransformCase> {};

// Each transform is tried on the polyline itself and on an enclosing group, and both shapes must
// land on the same expected points.
TEST_P(SvgTransforms, MapPointsAsTheAttributeSays) {
    DrawingFiles files;
    // The same transform on the element and, in a second shape, on a group.
    const std::string transform = GetParam().transform;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<polyline points='0,0 10,0 0,10' transform='" + transform + "'/>"
        "<g transform='" + transform + "'><polyline points='0,0 10,0 0,10'/></g>"));
    ASSERT_EQ(drawing.shapes.size(), 2u);
    for (const svg::Shape& shape : drawing.shapes) {
        const auto& points = shape.contours.at(0).points;
        ASSERT_EQ(points.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(points[i].x, GetParam().expected[i].x, 1e-9) << "point " << i;
            EXPECT_NEAR(points[i].y, GetParam().expected[i].y, 1e-9) << "point " << i;
        }
    }
}

// rotate(90) sends (10,0) to (0,10) and (0,10) to (-10,0). rotate(90 5 5) turns about (5,5),
// sending (0,0) to (10,0). matrix(a b c d e f) maps (x,y) to (a x + c y + e, b x + d y + f), so
// (10,0) goes to (15,26). In "translate(10,0) scale(2)", (10,0) is first scaled to (20,0) and then
// moved to (30,0).
INSTANTIATE_TEST_SUITE_P(
    Functions, SvgTransforms,
    ::testing::Values(
        TransformCase{"translate", "translate(10 20)", {{10, 20}, {20, 20}, {10, 30}}},
        TransformCase{"translate_x_only", "translate(10)", {{10, 0}, {20, 0}, {10, 10}}},
        TransformCase{"scale_uniform", "scale(2)", {{0, 0}, {20, 0}, {0, 20}}},
        TransformCase{"scale_both", "scale(2,3)", {{0, 0}, {20, 0}, {0, 30}}},
        TransformCase{"rotate", "rotate(90)", {{0, 0}, {0, 10}, {-10, 0}}},
        TransformCase{"rotate_about_a_centre", "rotate(90 5 5)", {{10, 0}, {10, 10}, {0, 0}}},
        TransformCase{"skewX", "skewX(45)", {{0, 0}, {10, 0}, {10, 10}}},
        TransformCase{"skewY", "skewY(45)", {{0, 0}, {10, 10}, {0, 10}}},
        TransformCase{"matrix", "matrix(1 2 3 4 5 6)", {{5, 6}, {15, 26}, {35, 46}}},
        // A list applies its last function first.
        TransformCase{"translate_then_scale", "translate(10,0) scale(2)", {{10, 0}, {30, 0}, {10, 20}}},
        TransformCase{"scale_then_translate", "scale(2)translate(10,0)", {{20, 0}, {40, 0}, {20, 20}}},
        TransformCase{"separated_by_commas", " translate(1e1 , 0) ,rotate( 90 ) ", {{10, 0}, {10, 10}, {0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The inner rotate(90) sends (10,0) to (0,10), the group's scale(2) takes that to (0,20), and the
// outer translate takes it to (100,70), so the innermost transform applies first. The stroke width
// of 0.25 doubles with the scale.
TEST(SvgPlacement, NestedGroupsComposeFromTheOutside) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<g transform='translate(100,50)'><g transform='scale(2)'>"
        "<line x1='0' y1='0' x2='10' y2='0' stroke='black' stroke-width='0.25' transform='rotate(90)'/>"
        "</g></g>"));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    const auto& points = drawing.shapes[0].contours.at(0).points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, 100, 1e-9);
    EXPECT_NEAR(points[0].y, 50, 1e-9);
    EXPECT_NEAR(points[1].x, 100, 1e-9);
    EXPECT_NEAR(points[1].y, 70, 1e-9);
    EXPECT_NEAR(drawing.shapes[0].stroke_width_mm, 0.5, 1e-12);  // scaled with the group
}

// The stroke factor is the square root of the absolute determinant. scale(4,1) has determinant 4
// and so factor 2, which turns 0.5 into 1. rotate(30) scale(-2) also has determinant 4, because
// the rotation leaves it unchanged and the sign of the mirrored scale is dropped.
TEST(SvgPlacement, StrokeWidthScalesWithTheGeometricMeanOfTheAxes) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<line x2='10' stroke='black' stroke-width='0.5' transform='scale(4,1)'/>"
        "<line x2='10' stroke='black' stroke-width='0.5' transform='rotate(30) scale(-2)'/>"));
    ASSERT_EQ(drawing.shapes.size(), 2u);
    EXPECT_NEAR(drawing.shapes[0].stroke_width_mm, 1.0, 1e-12);
    EXPECT_NEAR(drawing.shapes[1].stroke_width_mm, 1.0, 1e-12);
}

// scale(0) and scale(1,0) have determinant 0 and flatten the rect to nothing, so it is dropped
// whether the transform is on the element or on its group; only the rect at x 5 remains.
TEST(SvgPlacement, TransformThatFlattensEverythingDrawsNothing) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<rect width='10' height='10' transform='scale(0)'/><g transform='scale(1,0)'><rect width='10' height='10'/></g>"
        "<rect x='5' width='10' height='10'/>"));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    EXPECT_EQ(drawing.shapes[0].contours.at(0).points.at(0).x, 5);
}

// A root svg's attributes, the drawing size they should give in mm, and one user-unit point with
// where it should land.
struct SizeCase {
    const char* name;
    const char* root_attributes;
    double width_mm, height_mm;
    Point user;      // a point in user units
    Point expected;  // where it lands in mm
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class SvgSizes : public ::testing::TestWithParam<SizeCase> {};

// The line runs from the probe point to the origin, so the contour's first point is the probe
// mapped through the root's viewBox, aspect rule and transform.
TEST_P(SvgSizes, SizeAndMappingFromWidthHeightAndViewBox) {
    const SizeCase& c = GetParam();
    DrawingFiles files;
    const svg::Drawing drawing = files.read("<svg xmlns='http://www.w3.org/2000/svg' " + std::string(c.root_attributes) +
                                            "><line x1='" + std::to_string(c.user.x) + "' y1='" + std::to_string(c.user.y) +
                                            "' x2='0' y2='0' stroke='black'/></svg>");
    EXPECT_NEAR(drawing.width_mm, c.width_mm, 1e-9);
    EXPECT_NEAR(drawing.height_mm, c.height_mm, 1e-9);
    ASSERT_EQ(drawing.shapes.size(), 1u);
    const Point p = drawing.shapes[0].contours.at(0).points.at(0);
    EXPECT_NEAR(p.x, c.expected.x, 1e-9);
    EXPECT_NEAR(p.y, c.expected.y, 1e-9);
}

// One CSS pixel: 96 of them make an inch of 25.4 mm, so one is about 0.2646 mm.
constexpr double px = 25.4 / 96;  // mm

// Without a viewBox, one user unit is one px whatever unit the size uses, so 96 units are 25.4 mm.
// With viewBox 0 0 100 100 in 200 × 100 mm, meet takes the smaller scale, 1, and centres the 100
// mm of spare width, so (10,10) lands at (60,10). slice takes the larger scale, 2, and centres the
// 100 mm overflow of height, so y 10 becomes 20 - 50 = -30. none scales x by 2 and y by 1. The
// root transform applies inside the viewBox: translate(5 0) and then scale 2 send (10,10) to
// (30,20).
INSTANTIATE_TEST_SUITE_P(
    Units, SvgSizes,
    ::testing::Values(
        SizeCase{"mm_without_viewbox_user_unit_is_px", "width='100mm' height='50mm'", 100, 50, {10, 10}, {10 * px, 10 * px}},
        SizeCase{"cm", "width='10cm' height='5cm'", 100, 50, {96, 0}, {25.4, 0}},
        SizeCase{"in", "width='4in' height='2in'", 101.6, 50.8, {10, 10}, {10 * px, 10 * px}},
        SizeCase{"pt_and_pc", "width='72pt' height='6pc'", 25.4, 25.4, {10, 10}, {10 * px, 10 * px}},
        SizeCase{"px_and_plain_numbers", "width='96' height=' 96px '", 25.4, 25.4, {10, 10}, {10 * px, 10 * px}},
        SizeCase{"viewbox_scales", "width='100mm' height='50mm' viewBox='0 0 200 100'", 100, 50, {10, 10}, {5, 5}},
        SizeCase{"viewbox_offset", "width='100mm' height='50mm' viewBox='100,50,200,100'", 100, 50, {110, 60}, {5, 5}},
        SizeCase{"meet_centres_by_default", "width='200mm' height='100mm' viewBox='0 0 100 100'", 200, 100, {10, 10},
                 {60, 10}},
        SizeCase{"xMinYMin", "width='200mm' height='100mm' viewBox='0 0 100 100' preserveAspectRatio='xMinYMin'",
                 200, 100, {10, 10}, {10, 10}},
        SizeCase{"xMaxYMax_meet", "width='200mm' height='100mm' viewBox='0 0 100 100' preserveAspectRatio='xMaxYMax meet'",
                 200, 100, {10, 10}, {110, 10}},
        SizeCase{"none_stretches", "width='200mm' height='100mm' viewBox='0 0 100 100' preserveAspectRatio='none'",
                 200, 100, {10, 10}, {20, 10}},
        SizeCase{"slice_fills", "width='200mm' height='100mm' viewBox='0 0 100 100' preserveAspectRatio='xMidYMid slice'",
                 200, 100, {10, 10}, {20, -30}},
        SizeCase{"viewbox_alone_is_px", "viewBox='0 0 96 48'", 25.4, 12.7, {10, 10}, {10 * px, 10 * px}},
        SizeCase{"percentages_fall_back_to_the_viewbox", "width='100%' height='100%' viewBox='0 0 96 48'", 25.4, 12.7,
                 {96, 0}, {25.4, 0}},
        SizeCase{"root_transform_inside_the_viewbox",
                 "width='100mm' height='100mm' viewBox='0 0 50 50' transform='translate(5 0)'", 100, 100, {10, 10},
                 {30, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace svg_test
