// Elements drawn again or in pieces: use (of shapes, groups and symbols),
// nested svg viewports, and dashed strokes.
#include <gtest/gtest.h>

#include <ostream>

#include "svg_fixture.h"

namespace svg_test {
namespace {

// The use of r has x and y but no transform, so the rect's first point lands at (20, 30). The rect
// has no fill of its own, so it takes red from the use. The second use draws group g through the
// inner use of r, so that copy inherits g's blue, and translate(100 0) moves its first point to x
// = 100. Nothing inside defs is drawn by itself, which is why exactly two shapes come out, one per
// use.
TEST(SvgUse, DrawsItsTargetMovedAndStyledByTheUse) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<defs><rect id='r' width='10' height='5'/><g id='g' fill='blue'><use href='#r'/></g></defs>"
        "<use href='#r' x='20' y='30' fill='red'/>"
        "<use xmlns:xlink='http://www.w3.org/1999/xlink' xlink:href='#g' transform='translate(100 0)'/>"));
    ASSERT_EQ(drawing.shapes.size(), 2u);
    EXPECT_EQ(drawing.shapes[0].fill, (svg::Color{255, 0, 0}));  // inherited from the use
    EXPECT_DOUBLE_EQ(drawing.shapes[0].contours[0].points[0].x, 20);
    EXPECT_DOUBLE_EQ(drawing.shapes[0].contours[0].points[0].y, 30);
    EXPECT_EQ(drawing.shapes[1].fill, (svg::Color{0, 0, 255}));
    EXPECT_DOUBLE_EQ(drawing.shapes[1].contours[0].points[0].x, 100);
}

// The symbol's 10 by 10 viewBox is mapped onto the use's 20 by 20 box at (50, 60), a scale of 2.
// The rect's corner (0, 0) goes to (50, 60) and its far corner (10, 10) goes to (50 + 20, 60 + 20)
// = (70, 80). The test reads the far corner from points[2].
TEST(SvgUse, SymbolsScaleIntoTheUsesSize) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<symbol id='s' viewBox='0 0 10 10'><rect width='10' height='10'/></symbol>"
        "<use href='#s' x='50' y='60' width='20' height='20'/>"));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    const auto& p = drawing.shapes[0].contours[0].points;
    EXPECT_DOUBLE_EQ(p[0].x, 50);
    EXPECT_DOUBLE_EQ(p[0].y, 60);
    EXPECT_DOUBLE_EQ(p[2].x, 70);
    EXPECT_DOUBLE_EQ(p[2].y, 80);
    EXPECT_TRUE(drawing.shapes[0].clip.has_value());  // a symbol shows its viewport only
}

// In the first svg, a viewBox 100 wide fills a viewport 50 wide, giving a scale of 0.5 and an
// offset of (10, 20). The rect corner (10, 10) maps to (10 + 5, 20 + 5) = (15, 25), and its far
// corner x = 30 maps to 10 + 15 = 25. The second svg has no viewBox, and its x='50%' is resolved
// against the enclosing drawing's width.
TEST(SvgNestedSvg, MapsItsViewBoxOntoItsViewport) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(
        mm_drawing("<svg x='10' y='20' width='50' height='50' viewBox='0 0 100 100'><rect x='10' y='10' width='20' "
                   "height='20'/></svg><svg x='50%' width='10%'><rect width='1' height='1'/></svg>"));
    ASSERT_EQ(drawing.shapes.size(), 2u);
    EXPECT_DOUBLE_EQ(drawing.shapes[0].contours[0].points[0].x, 15);
    EXPECT_DOUBLE_EQ(drawing.shapes[0].contours[0].points[0].y, 25);
    EXPECT_DOUBLE_EQ(drawing.shapes[0].contours[0].points[2].x, 25);
    EXPECT_DOUBLE_EQ(drawing.shapes[1].contours[0].points[0].x, 100);  // 50 % of the 200 mm drawing
}

// One broken drawing. name becomes the test's suffix, body is the markup placed inside the
// drawing, and reason must appear somewhere in the fault's reason text.
struct BadUseCase {
    const char* name;
    std::string body;
    const char* reason;
    bool limit = false;  // a limit against absurd input: the drawing is refused
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const BadUseCase& c, std::ostream* out) { *out << c.name; }

class SvgBadUses : public ::testing::TestWithParam<BadUseCase> {};

// A broken reference must give a fault, whether or not the drawing is also refused. refused must
// equal limit: only the copy-count case expects the whole drawing to be turned down.
TEST_P(SvgBadUses, AreAClearError) {
    DrawingFiles files;
    // The element with the broken reference is left out, and the drawing
    // says so; a limit reached refuses the drawing.
    const auto fault = files.fault(mm_drawing(GetParam().body));
    // ASSERT rather than EXPECT, so the test stops before it dereferences an empty fault.
    ASSERT_TRUE(fault) << "read without a fault";
    EXPECT_EQ(fault->refused, GetParam().limit);
    EXPECT_NE(fault->reason.find(GetParam().reason), std::string::npos) << fault->reason;
}

// Ten uses of ten uses of ... of a group: 10^8 copies if drawn.
std::string use_bomb() {
    // Level l0 holds a single rect. Each later level l1 to l8 holds ten uses of the level below
    // it, so l8 stands for 10^8 rects.
    std::string body = "<defs><g id='l0'><rect width='1' height='1'/></g>";
    for (int level = 1; level <= 8; ++level) {
        body += "<g id='l" + std::to_string(level) + "'>";
        // For example, level 1 gets ten uses of '#l0', and level 8 gets ten uses of '#l7'.
        for (int i = 0; i < 10; ++i) body += "<use href='#l" + std::to_string(level - 1) + "'/>";
        body += "</g>";
    }
    // Only this last use lies outside defs, so it alone asks for anything to be drawn: all 10^8
    // copies.
    return body + "</defs><use href='#l8'/>";
}

// The cases are: a use pointing at itself, a group holding a use of that same group, two groups
// that use each other, an id that exists nowhere, and the copy bomb, which alone sets limit. The
// name lambda gives each case its readable test name, which is why the names are written with
// underscores.
INSTANTIATE_TEST_SUITE_P(
    References, SvgBadUses,
    ::testing::Values(BadUseCase{"itself", "<use id='u' href='#u'/>", "contains it"},
                      BadUseCase{"its_own_group", "<g id='g'><use href='#g'/></g>", "contains it"},
                      BadUseCase{"circle_of_two", "<defs><g id='a'><use href='#b'/></g><g id='b'><use href='#a'/></g>"
                                                  "</defs><use href='#a'/>",
                                 "refers to itself"},
                      BadUseCase{"missing", "<use href='#nothing'/>", "no element with the id \"nothing\""},
                      BadUseCase{"copies_beyond_the_limit", use_bomb(), "drawn through use", true}),
    [](const auto& info) { return std::string(info.param.name); });

// dashes lists, in order, the expected points of each open contour the stroke is cut into.
struct DashCase {
    const char* name;
    const char* element;
    std::vector<std::vector<svg::Point>> dashes;
};

void PrintTo(const DashCase& c, std::ostream* out) { *out << c.name; }

class SvgDashes : public ::testing::TestWithParam<DashCase> {};

// A dashed line with no fill gives one shape whose contours are the dashes themselves. Every dash
// is open, even when it comes from a closed rect.
TEST_P(SvgDashes, StrokeCutIntoThePattern) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(GetParam().element));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    const svg::Shape& shape = drawing.shapes[0];
    EXPECT_FALSE(shape.fill.has_value());
    ASSERT_EQ(shape.contours.size(), GetParam().dashes.size());
    for (std::size_t i = 0; i < shape.contours.size(); ++i) {
        EXPECT_FALSE(shape.contours[i].closed);
        const auto& want = GetParam().dashes[i];
        ASSERT_EQ(shape.contours[i].points.size(), want.size()) << "dash " << i;
        for (std::size_t k = 0; k < want.size(); ++k) {
            EXPECT_NEAR(shape.contours[i].points[k].x, want[k].x, 1e-9) << "dash " << i;
            EXPECT_NEAR(shape.contours[i].points[k].y, want[k].y, 1e-9) << "dash " << i;
        }
    }
}

// Worked values. A 40-long line with '10 5' gives 0-10, 15-25 and 30-40. A single '10' repeats as
// '10 10', giving 0-10 and 20-30. An offset of 5 starts halfway into the first dash, giving 0-5,
// 10-20 and 25-30 cut at the end. The rect's 40 perimeter with '15 10' gives one dash turning the
// corner at (10, 0) and another running back to the start. Under scale(2), '5 5' becomes 10 mm
// dashes. An all-zero pattern draws the line solid.
INSTANTIATE_TEST_SUITE_P(
    Patterns, SvgDashes,
    ::testing::Values(
        DashCase{"dash_and_gap", "<line x2='40' stroke='black' stroke-dasharray='10 5'/>",
                 {{{0, 0}, {10, 0}}, {{15, 0}, {25, 0}}, {{30, 0}, {40, 0}}}},
        DashCase{"odd_count_repeats", "<line x2='40' stroke='black' stroke-dasharray='10'/>",
                 {{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}}},
        DashCase{"offset", "<line x2='30' stroke='black' stroke-dasharray='10,5' stroke-dashoffset='5'/>",
                 {{{0, 0}, {5, 0}}, {{10, 0}, {20, 0}}, {{25, 0}, {30, 0}}}},
        DashCase{"round_a_closed_corner",
                 "<rect width='10' height='10' fill='none' stroke='black' stroke-dasharray='15 10'/>",
                 {{{0, 0}, {10, 0}, {10, 5}}, {{5, 10}, {0, 10}, {0, 0}}}},
        DashCase{"scaled_with_the_drawing",
                 "<line x2='20' stroke='black' stroke-dasharray='5 5' transform='scale(2)'/>",
                 {{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}}},
        DashCase{"zeros_are_solid", "<line x2='20' stroke='black' stroke-dasharray='0 0'/>", {{{0, 0}, {20, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A filled, dashed rect splits into two shapes: the first has the whole fill and no stroke, the
// second has the dashes and no fill. The perimeter of 40 with '2', repeated as '2 2', gives 40 / 4
// = 10 dashes.
TEST(SvgDashes, FillStaysWholeBesideTheDashes) {
    DrawingFiles files;
    const svg::Drawing drawing =
        files.read(mm_drawing("<rect width='10' height='10' fill='red' stroke='black' stroke-dasharray='2'/>"));
    ASSERT_EQ(drawing.shapes.size(), 2u);
    EXPECT_EQ(drawing.shapes[0].fill, (svg::Color{255, 0, 0}));
    EXPECT_FALSE(drawing.shapes[0].stroke.has_value());
    EXPECT_EQ(drawing.shapes[1].contours.size(), 10u);
    EXPECT_FALSE(drawing.shapes[1].fill.has_value());
}

}  // namespace
}  // namespace svg_test
