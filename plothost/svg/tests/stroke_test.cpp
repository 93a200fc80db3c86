// Strokes of the drawing reader: the outline a stroke paints, built in the
// element's user space with its caps, joins, miter limit and dashes, then
// mapped to millimetres; zero-length subpaths shown by their caps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "stroker.h"
#include "svg_fixture.h"

namespace svg_test {
namespace {

// Whether p lies inside the stroke outline: the contours' winding number
// around it is not 0.
bool painted(const svg::Shape& shape, svg::Point p) {
    // Each edge crossing p's horizontal line upward with p on its left adds one, and each crossing
    // downward with p on its right takes one away. The half-open test a.y <= p.y < b.y keeps a
    // shared vertex from being counted twice.
    int winding = 0;
    for (const svg::Contour& contour : shape.stroke_outline)
        for (std::size_t i = 0; i < contour.points.size(); ++i) {
            // The modulo wraps the last point back to the first, so every contour is treated as
            // closed.
            const svg::Point a = contour.points[i], b = contour.points[(i + 1) % contour.points.size()];
            // side is the cross product of a→b with a→p: positive when p lies to the left of the
            // edge, negative to the right, and zero on it.
            const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (a.y <= p.y && b.y > p.y && side > 0) ++winding;
            if (a.y > p.y && b.y <= p.y && side < 0) --winding;
        }
    return winding != 0;
}

// inside lists points that must be painted and outside lists points that must not be, in the same
// coordinates as the stroke outline.
struct StrokeCase {
    const char* name;
    const char* element;
    std::vector<svg::Point> inside, outside;
};

// Lets gtest print a failing case by its name.
void PrintTo(const StrokeCase& c, std::ostream* out) { *out << c.name; }

class SvgStrokes : public ::testing::TestWithParam<StrokeCase> {};

// Each case's element must give a single shape with a non-empty stroke outline. The winding test
// then checks the case's points against that outline.
TEST_P(SvgStrokes, OutlineCoversWhatTheStrokePaints) {
    const StrokeCase& c = GetParam();
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(c.element));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    const svg::Shape& shape = drawing.shapes[0];
    ASSERT_FALSE(shape.stroke_outline.empty());
    for (const svg::Point& p : c.inside) EXPECT_TRUE(painted(shape, p)) << p.x << "," << p.y;
    for (const svg::Point& p : c.outside) EXPECT_FALSE(painted(shape, p)) << p.x << "," << p.y;
}

// The corner of the polyline 10,30 20,10 30,30 at (20, 10): its miter
// reaches 2 / sin(26.57 degrees) = 4.47 above it with a width of 4 (a ratio
// of 2.24 to the width), its bevel 0.89, its round join 2.
const StrokeCase kStrokeCases[] = {
    {"ButtCap", "<line x1='20' y1='20' x2='80' y2='20' stroke='black' stroke-width='10'/>",
     {{21, 24}, {79, 16}}, {{19, 20}, {81, 20}, {50, 25.5}}},
    {"SquareCap", "<line x1='20' y1='20' x2='80' y2='20' stroke='black' stroke-width='10' stroke-linecap='square'/>",
     {{16, 24}, {84, 16}}, {{14.5, 20}, {85.5, 20}}},
    {"RoundCap", "<line x1='20' y1='20' x2='80' y2='20' stroke='black' stroke-width='10' stroke-linecap='round'/>",
     {{15.5, 20}, {84.5, 20}, {17, 23}}, {{16, 24.5}, {84, 15.5}, {14.5, 20}}},
    {"MiterJoin", "<polyline points='10,30 20,10 30,30' fill='none' stroke='black' stroke-width='4'/>",
     {{20, 6}, {20, 9}}, {{20, 5.2}}},
    {"MiterLimitBevels", "<polyline points='10,30 20,10 30,30' fill='none' stroke='black' stroke-width='4' "
                         "stroke-miterlimit='2'/>",
     {{20, 9.3}}, {{20, 8.9}, {20, 6}}},
    {"BevelJoin", "<polyline points='10,30 20,10 30,30' fill='none' stroke='black' stroke-width='4' "
                  "stroke-linejoin='bevel'/>",
     {{20, 9.3}}, {{20, 8.9}}},
    {"RoundJoin", "<polyline points='10,30 20,10 30,30' fill='none' stroke='black' stroke-width='4' "
                  "stroke-linejoin='round'/>",
     {{20, 8.1}}, {{20, 7.9}}},
    {"ThickUnderUnequalScale", "<g transform='scale(1,3)'><line x1='10' y1='10' x2='90' y2='10' stroke='black' "
                               "stroke-width='10'/></g>",
     {{50, 16}, {50, 44}}, {{50, 14}, {50, 46}, {9, 30}}},
    {"SkewedSquare", "<g transform='skewX(45)'><line x1='0' y1='20' x2='0' y2='40' stroke='black' "
                     "stroke-width='2'/></g>",
     {{30, 30}, {30.9, 30}, {39, 39.5}}, {{28.9, 30}, {31.1, 30}}},
    {"DashesWithRoundCaps", "<line x1='10' y1='10' x2='50' y2='10' stroke='black' stroke-width='4' "
                            "stroke-dasharray='10 10' stroke-linecap='round'/>",
     {{15, 10}, {21.5, 10}, {9, 10}}, {{25, 10}, {22.5, 10}, {45, 10}}},
    {"ZeroLengthRoundCap", "<path d='M50 50 L50 50' stroke='black' stroke-width='10' stroke-linecap='round'/>",
     {{50, 50}, {54.5, 50}, {50, 45.5}}, {{54, 54}, {55.5, 50}}},
    {"ZeroLengthSquareCap", "<path d='M50 50 z' stroke='black' stroke-width='10' stroke-linecap='square'/>",
     {{54.5, 54.5}, {45.5, 45.5}}, {{55.5, 50}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SvgStrokes, ::testing::ValuesIn(kStrokeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With butt caps, a subpath of zero length has no area, so no shape is made at all rather than an
// empty one.
TEST(SvgStroke, ZeroLengthSubpathWithButtCapsDrawsNothing) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing("<path d='M50 50 L50 50 M60 60 z' stroke='black' "
                                                       "stroke-width='10'/>"));
    EXPECT_TRUE(drawing.shapes.empty());
}

TEST(SvgStroke, OutlinePiecesTurnOneWaySoTheyAddUp) {
    // Pieces turned both ways would cancel where they overlap under the
    // nonzero rule: every piece of a mirrored stroke turns the same way.
    const svg::Contour zigzag{{{0, 0}, {10, 5}, {0, 10}, {10, 15}}, false};
    // Width 4 with round caps and round joins.
    const svg::StrokeStyle style{4, svg::LineCap::round, svg::LineJoin::round, 4};
    // The identity, then the mirror x → -x, which reverses the turning direction of anything it
    // maps.
    for (const svg::Affine& map : {svg::Affine{}, svg::Affine{-1, 0, 0, 1, 0, 0}}) {
        const std::vector<svg::Contour> outline = svg::stroke_outline({zigzag}, {{20, 20}}, style, map, 0.01);
        ASSERT_GT(outline.size(), 5u);
        int positive = 0;
        for (const svg::Contour& piece : outline) {
            // The shoelace sum: twice the signed area, whose sign tells which way the piece turns.
            double area = 0;
            for (std::size_t i = 0; i < piece.points.size(); ++i) {
                const svg::Point a = piece.points[i], b = piece.points[(i + 1) % piece.points.size()];
                area += a.x * b.y - a.y * b.x;
            }
            positive += area > 0;
        }
        // Either no piece turns positively or all of them do.
        EXPECT_TRUE(positive == 0 || positive == int(outline.size())) << positive << " of " << outline.size();
    }
}

}  // namespace
}  // namespace svg_test
