// Opacity in the drawing reader: fill and stroke opacities, the alpha of
// colours in every notation, elements and groups drawn at an opacity (as
// groups of the drawing), and what is not painted at all.
#include <gtest/gtest.h>

#include <string>

#include "svg_fixture.h"

namespace svg_test {
namespace {

using svg::Color;

// One rect's attributes and the fill the reader should give it; any alpha written into the colour
// comes out in fill_opacity, and the Color keeps only the channels.
struct OpacityCase {
    const char* attributes;  // of a rect
    Color fill;
    double fill_opacity;
};

// A colour's alpha and fill-opacity multiply: rgba 0.5 with fill-opacity 0.5 gives 0.25, and in
// the style case 0.5 times .4 gives 0.2. Values above 1 clamp to 1. hsl(120, 100%, 25%) gives a
// green of 2 × 0.25 × 255 = 127.5, rounded to 128. A hue of -60 wraps round to 300, which is
// magenta. An icc-color is passed over for the sRGB colour before it, and currentColor brings the
// alpha of color along with its channels.
TEST(SvgOpacity, FillOpacityAndColourAlphaMultiply) {
    const OpacityCase cases[] = {
        {"fill='red' fill-opacity='0.25'", {255, 0, 0}, 0.25},
        {"fill='red' fill-opacity='50%'", {255, 0, 0}, 0.5},
        {"fill='red' fill-opacity='1.5'", {255, 0, 0}, 1},  // clamped
        {"fill='#0f08'", {0, 255, 0}, 0x88 / 255.0},
        {"fill='#00FF0040'", {0, 255, 0}, 0x40 / 255.0},
        {"fill='rgba(0,0,255,0.5)'", {0, 0, 255}, 0.5},
        {"fill='rgb(0 0 255 / 25%)'", {0, 0, 255}, 0.25},
        {"fill='rgba(0,0,255,0.5)' fill-opacity='0.5'", {0, 0, 255}, 0.25},
        {"style='fill: rgba(0,0,255,0.5); fill-opacity: .4'", {0, 0, 255}, 0.2},
        {"fill='hsl(120, 100%, 25%)'", {0, 128, 0}, 1},
        {"fill='hsl(120deg 100% 25%)'", {0, 128, 0}, 1},
        {"fill='HSLA(240, 100%, 50%, 0.3)'", {0, 0, 255}, 0.3},
        {"fill='hsl(-60, 100%, 50%)'", {255, 0, 255}, 1},
        {"fill='#CD853F icc-color(acmecmyk, 0.11, 0.48, 0.83, 0.00)'", {205, 133, 63}, 1},
        {"color='rgba(255,0,0,0.5)' fill='currentColor'", {255, 0, 0}, 0.5},
    };
    for (const OpacityCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        DrawingFiles files;
        const svg::Drawing drawing =
            files.read(mm_drawing("<rect width='1' height='1' " + std::string(c.attributes) + "/>"));
        ASSERT_EQ(drawing.shapes.size(), 1u);
        EXPECT_EQ(drawing.shapes[0].fill, c.fill);
        EXPECT_NEAR(drawing.shapes[0].fill_opacity, c.fill_opacity, 1e-9);
        // Paint opacity stays on the shape, so no group is made for it, unlike the opacity
        // attribute in the tests below.
        EXPECT_FALSE(drawing.shapes[0].group.has_value());
        EXPECT_TRUE(drawing.groups.empty());
    }
}

// The stroke's alpha of 0x80/255 times stroke-opacity 0.5 gives about 0.251, while the fill keeps
// 1, so neither paint's opacity leaks into the other's.
TEST(SvgOpacity, StrokeOpacityIsTheStrokesOwn) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<rect width='10' height='10' fill='red' stroke='#0000ff80' stroke-width='2' stroke-opacity='0.5'/>"));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    EXPECT_EQ(drawing.shapes[0].fill_opacity, 1);
    EXPECT_NEAR(drawing.shapes[0].stroke_opacity, 0x80 / 255.0 * 0.5, 1e-9);
}

// None of these rects has a stroke, so once the fill or the whole element is at zero opacity
// nothing is left to paint and no shape is emitted.
TEST(SvgOpacity, FullyTransparentPaintIsNotPainted) {
    for (const char* attributes : {"fill-opacity='0'", "fill='#f000'", "fill='rgba(0,0,0,0)'", "opacity='0'",
                                   "fill='hsla(0, 50%, 50%, 0%)'"}) {
        SCOPED_TRACE(attributes);
        DrawingFiles files;
        const svg::Drawing drawing =
            files.read(mm_drawing("<rect width='1' height='1' " + std::string(attributes) + "/>"));
        EXPECT_TRUE(drawing.shapes.empty());
    }
}

// Groups are numbered in the order they are met: the outer g is 0 and its nested g is 1. The rect
// drawn through the use is 2, inside group 0, and the rect where it stands is 3, at the top level.
// An element drawn twice therefore gets a group each time.
TEST(SvgOpacity, ElementsAndGroupsAtAnOpacityAreGroupsOfTheDrawing) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<rect width='1' height='1'/>"
        "<g opacity='0.5'><rect width='1' height='1'/><g opacity='40%'><rect width='1' height='1'/></g>"
        "<use href='#r'/></g>"
        "<rect id='r' width='1' height='1' fill='blue' stroke='red' opacity='0.7'/>"));
    ASSERT_EQ(drawing.groups.size(), 4u);
    EXPECT_EQ(drawing.groups[0].opacity, 0.5);
    EXPECT_FALSE(drawing.groups[0].parent.has_value());
    // The 40% is kept as this group's own 0.4 and is not multiplied by its parent's 0.5; the
    // nesting is carried by the parent index instead.
    EXPECT_EQ(drawing.groups[1].opacity, 0.4);
    EXPECT_EQ(drawing.groups[1].parent, 0u);
    EXPECT_EQ(drawing.groups[2].opacity, 0.7);  // the rect drawn by the use, inside the group
    EXPECT_EQ(drawing.groups[2].parent, 0u);
    EXPECT_EQ(drawing.groups[3].opacity, 0.7);  // the rect where it stands
    EXPECT_FALSE(drawing.groups[3].parent.has_value());
    ASSERT_EQ(drawing.shapes.size(), 5u);
    EXPECT_FALSE(drawing.shapes[0].group.has_value());
    EXPECT_EQ(drawing.shapes[1].group, 0u);
    EXPECT_EQ(drawing.shapes[2].group, 1u);
    EXPECT_EQ(drawing.shapes[3].group, 2u);
    EXPECT_EQ(drawing.shapes[4].group, 3u);
    // The element's opacity is not its paint's.
    EXPECT_EQ(drawing.shapes[4].fill_opacity, 1);
    EXPECT_EQ(drawing.shapes[4].stroke_opacity, 1);
}

// Inside the clipPath, opacity 0 and fill-opacity 0 would leave nothing to paint, yet the circle
// still gives the clip its contours and the rect keeps its clip, which is an index into
// drawing.clips.
TEST(SvgOpacity, AClipPathIgnoresTheOpacityOfItsChildren) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<clipPath id='c'><circle cx='5' cy='5' r='4' opacity='0' fill-opacity='0'/></clipPath>"
        "<rect width='10' height='10' clip-path='url(#c)'/>"));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    ASSERT_TRUE(drawing.shapes[0].clip.has_value());
    EXPECT_FALSE(drawing.clips[*drawing.shapes[0].clip].contours.empty());
}

// CSS comments are dropped before the declarations are split. The comment holding "a: b;"
// therefore adds no property, and the comment between red and its semicolon leaves the value as
// red.
TEST(SvgOpacity, CommentsInTheStyleAttributeHideNothing) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<rect width='1' height='1' style='/* outline */ fill: green; /* a: b; */ stroke: red /* pen */; "
        "stroke-width: 2'/>"));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    EXPECT_EQ(drawing.shapes[0].fill, (Color{0, 128, 0}));
    EXPECT_EQ(drawing.shapes[0].stroke, (Color{255, 0, 0}));
    EXPECT_EQ(drawing.shapes[0].stroke_width_mm, 2);
}

}  // namespace
}  // namespace svg_test
