// Text: glyph outlines of DejaVu Sans (the default font) where x, y,
// text-anchor and font-size put them, tspans with their own paint and
// offsets, accented letters, collapsed whitespace, and a missing font.
#include <gtest/gtest.h>

#include <algorithm>

#include "svg_fixture.h"

namespace svg_test {
namespace {

struct Bounds {
    // The start values lie beyond any coordinate, so the first point sets all four; with no points
    // they stay as they are.
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    std::size_t contours = 0;
};

// Covers every contour of every shape, and contours counts them across all shapes.
Bounds bounds_of(const std::vector<svg::Shape>& shapes) {
    Bounds b;
    for (const svg::Shape& shape : shapes)
        for (const svg::Contour& contour : shape.contours) {
            ++b.contours;
            for (const svg::Point& p : contour.points) {
                b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
                b.top = std::min(b.top, p.y), b.bottom = std::max(b.bottom, p.y);
            }
        }
    return b;
}

// DejaVu Sans "H" (2048 units to the em): from 201 to 1339 units across,
// 1493 units above the baseline, advancing 1540 units.
constexpr double kCapHeight = 1493.0 / 2048, kHLeft = 201.0 / 2048, kHRight = 1339.0 / 2048,
                 kHAdvance = 1540.0 / 2048;

struct AnchorCase {
    const char* name;
    const char* attributes;
    // Both values are in user units, which are millimetres in mm_drawing.
    double size, left;  // font size and where the H's left stem should start, in mm
};

// gtest calls PrintTo to report a case by its name rather than by its bytes.
void PrintTo(const AnchorCase& c, std::ostream* out) { *out << c.name; }

class SvgTextPlacement : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(SvgTextPlacement, GlyphsWhereXYAnchorAndSizePutThem) {
    const AnchorCase& c = GetParam();
    DrawingFiles files;
    // The baseline is y=50 and the anchor point is x=100; attributes are spliced in with single
    // quotes.
    const svg::Drawing drawing = files.read(mm_drawing(std::string("<text x='100' y='50' ") + c.attributes + ">H</text>"));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    const svg::Shape& shape = drawing.shapes[0];
    EXPECT_EQ(shape.element, "text");
    EXPECT_EQ(shape.fill, (svg::Color{0, 0, 0}));
    EXPECT_EQ(shape.fill_rule, svg::FillRule::nonzero);
    const Bounds b = bounds_of(drawing.shapes);
    EXPECT_EQ(b.contours, 1u);
    EXPECT_NEAR(b.bottom, 50, 1e-6);  // on the baseline
    // At size 10 the top is at 50 - 1493/2048 * 10, about 42.71.
    EXPECT_NEAR(b.top, 50 - kCapHeight * c.size, 1e-6);
    EXPECT_NEAR(b.left, c.left, 1e-6);
    EXPECT_NEAR(b.right - b.left, (kHRight - kHLeft) * c.size, 1e-6);
}

// middle shifts the glyph left by half its advance and end by the whole advance. At size 10 the
// stem starts at about 100 + (201 - 770)/2048 * 10 = 97.22 for middle and at about 93.46 for end.
// 7.5pt is 10 user units, since a point is 4/3 px and px is the user unit here.
INSTANTIATE_TEST_SUITE_P(
    Anchors, SvgTextPlacement,
    ::testing::Values(AnchorCase{"default_size_16px", "", 16, 100 + kHLeft * 16},
                      AnchorCase{"start", "font-size='10'", 10, 100 + kHLeft * 10},
                      AnchorCase{"middle", "font-size='10' text-anchor='middle'", 10, 100 + (kHLeft - kHAdvance / 2) * 10},
                      AnchorCase{"end", "font-size='10' style='text-anchor: end'", 10, 100 + (kHLeft - kHAdvance) * 10},
                      AnchorCase{"twice_the_size", "font-size='20'", 20, 100 + kHLeft * 20},
                      AnchorCase{"size_in_points", "font-size='7.5pt'", 10, 100 + kHLeft * 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SvgText, TspansKeepTheirOwnPaintAndOffsets) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<text x='10' y='50' font-size='10'>H<tspan dy='20' fill='red'>H</tspan><tspan x='150'>H</tspan></text>"));
    ASSERT_EQ(drawing.shapes.size(), 3u);
    EXPECT_EQ(drawing.shapes[1].fill, (svg::Color{255, 0, 0}));
    const Bounds first = bounds_of({drawing.shapes[0]}), second = bounds_of({drawing.shapes[1]}),
                 third = bounds_of({drawing.shapes[2]});
    EXPECT_NEAR(second.bottom - first.bottom, 20, 1e-6);
    // The second H starts where the first one's advance ends.
    EXPECT_NEAR(second.left - first.left, kHAdvance * 10, 1e-6);
    EXPECT_NEAR(third.left, 150 + kHLeft * 10, 1e-6);  // a new x starts a new chunk
    EXPECT_NEAR(third.bottom, 70, 1e-6);  // dy carries on
}

TEST(SvgText, AccentedLettersAndCollapsedWhitespace) {
    DrawingFiles files;
    const svg::Drawing plain = files.read(mm_drawing("<text y='50'>e</text>"));
    // The escaped bytes make é, so the test does not depend on the source file's encoding.
    const svg::Drawing accented = files.read(mm_drawing("<text y='50'>\xC3\xA9</text>"));  // é in UTF-8
    // The accent adds one contour to the e's.
    EXPECT_EQ(bounds_of(accented.shapes).contours, bounds_of(plain.shapes).contours + 1);
    EXPECT_LT(bounds_of(accented.shapes).top, bounds_of(plain.shapes).top);  // the accent sits above

    // Newlines, tabs and runs of spaces collapse to one space, and the leading and trailing ones
    // are dropped, so both texts span the same width.
    const svg::Drawing spaced = files.read(mm_drawing("<text x='10' y='50'>\n   A  \t\n  B   </text>"));
    const svg::Drawing single = files.read(mm_drawing("<text x='10' y='50'>A B</text>"));
    const Bounds a = bounds_of(spaced.shapes), b = bounds_of(single.shapes);
    EXPECT_NEAR(a.left, b.left, 1e-9);
    EXPECT_NEAR(a.right, b.right, 1e-9);
}

TEST(SvgText, MissingFontFallsBackToTheDefaultAndSaysSo) {
    DrawingFiles files;
    const svg::Drawing missing = files.read(mm_drawing(
        "<text y='50' font-family='No Such Font 4711'>H</text><text y='90' font-family='NoSuch, sans-serif'>H</text>"));
    const svg::Drawing fallback = files.read(mm_drawing("<text y='50'>H</text>"));
    ASSERT_EQ(missing.shapes.size(), 2u);
    EXPECT_EQ(missing.substituted,
              std::vector<std::string>{"font \"No Such Font 4711\" is not installed; drawn in DejaVu Sans"});
    // The missing font is drawn in the default font, so the H spans exactly what the default H
    // spans.
    EXPECT_NEAR(bounds_of({missing.shapes[0]}).right, bounds_of(fallback.shapes).right, 1e-9);
}

TEST(SvgText, TextPathIsSkippedAndSaysSo) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(
        mm_drawing("<text x='10' y='50'>A<textPath href='#p'>B</textPath><title>t</title></text>"));
    EXPECT_EQ(drawing.skipped, std::vector<std::string>{"textPath"});
    EXPECT_EQ(drawing.shapes.size(), 1u);
}

TEST(SvgText, BoldIsAnotherFace) {
    DrawingFiles files;
    const svg::Drawing regular = files.read(mm_drawing("<text y='50' font-size='20'>H</text>"));
    const svg::Drawing bold = files.read(mm_drawing("<text y='50' font-size='20' font-weight='bold'>H</text>"));
    // At size 20 the bold H reaches more than 0.5 mm further right, and no substitution is noted,
    // so a bold face was found.
    EXPECT_GT(bounds_of(bold.shapes).right, bounds_of(regular.shapes).right + 0.5);
    EXPECT_TRUE(bold.substituted.empty());
}

}  // namespace
}  // namespace svg_test
