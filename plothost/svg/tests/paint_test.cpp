// Paint of the drawing reader: colours in every notation, the SVG defaults,
// inheritance through groups and the style attribute, the fill rule, what is
// not painted at all, and the list of what was skipped.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>

#include "svg_fixture.h"

namespace svg_test {
namespace {

using svg::Color;

// A fill value and the colour it should give; any alpha in the value is not part of the expected
// colour.
struct ColorCase {
    const char* value;
    Color expected;
};

// Names match without regard to case, and a three-digit hex doubles each digit, so #f80 is
// #ff8800, or 255 136 0. Percentages scale 255 and round, so 50% is 127.5 and becomes 128.
// Channels out of range clamp to 0..255 and fractions round, so 12.4 becomes 12. A paint server
// with a fallback colour is painted with the fallback.
TEST(SvgPaint, ColourNotations) {
    const ColorCase cases[] = {
        {"red", {255, 0, 0}},
        {"Blue", {0, 0, 255}},
        {"cornflowerblue", {100, 149, 237}},
        {"yellowgreen", {154, 205, 50}},
        {"aliceblue", {240, 248, 255}},
        {"#f80", {255, 136, 0}},
        {"#FF8000", {255, 128, 0}},
        {"#0f08", {0, 255, 0}},  // the alpha is the shape's opacity
        {" rgb(255, 128,0) ", {255, 128, 0}},
        {"rgb(100%, 50%, 0%)", {255, 128, 0}},
        {"rgb(300,-5,12.4)", {255, 0, 12}},  // clamped and rounded
        {"rgba(0,0,255,0.5)", {0, 0, 255}},
        {"rgb(0 0 255 / 50%)", {0, 0, 255}},
        {"url(#gradient) green", {0, 128, 0}},  // the fallback
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.value);
        DrawingFiles files;
        const svg::Drawing drawing =
            files.read(mm_drawing("<rect width='1' height='1' fill='" + std::string(c.value) + "'/>"));
        ASSERT_EQ(drawing.shapes.size(), 1u);
        EXPECT_EQ(drawing.shapes[0].fill, c.expected);
    }
}

// A path with no paint attributes gets SVG's initial values: a black fill, no stroke and so a
// width of 0, and the nonzero rule. Its subpath stays open in the contour even though it is
// filled.
TEST(SvgPaint, DefaultsAreBlackFillNoStrokeNonzero) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing("<path d='M0 0 H10 V10'/>"));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    const svg::Shape& shape = drawing.shapes[0];
    EXPECT_EQ(shape.fill, (Color{0, 0, 0}));
    EXPECT_FALSE(shape.stroke.has_value());
    EXPECT_EQ(shape.stroke_width_mm, 0);
    EXPECT_EQ(shape.fill_rule, svg::FillRule::nonzero);
    EXPECT_FALSE(shape.contours.at(0).closed);  // open, filled as if closed
}

// One body holding exactly one drawable shape, and the paint that shape should end with; nullopt
// for fill or stroke means that paint is none.
struct StyleCase {
    const char* name;
    const char* body;  // the drawing's content; its one shape is checked
    std::optional<Color> fill;
    std::optional<Color> stroke;
    double stroke_width_mm;
    svg::FillRule fill_rule;
};

// Test names show the case, not its bytes.
void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.name; }

// Runs ComputedAsSvgInheritsThem once for each StyleCase given to INSTANTIATE_TEST_SUITE_P below.
class SvgStyles : public ::testing::TestWithParam<StyleCase> {};

// Only the shape's final paint is compared, so each case states the outcome of the whole cascade
// through its groups, attributes and style attribute.
TEST_P(SvgStyles, ComputedAsSvgInheritsThem) {
    const StyleCase& c = GetParam();
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(c.body));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    const svg::Shape& shape = drawing.shapes[0];
    EXPECT_EQ(shape.fill, c.fill);
    EXPECT_EQ(shape.stroke, c.stroke);
    EXPECT_NEAR(shape.stroke_width_mm, c.stroke_width_mm, 1e-12);
    EXPECT_EQ(shape.fill_rule, c.fill_rule);
}

// green is CSS's named green, 0 128 0, not the full-intensity 0 255 0.
constexpr Color black{0, 0, 0}, red{255, 0, 0}, green{0, 128, 0}, blue{0, 0, 255};
constexpr auto nonzero = svg::FillRule::nonzero;
constexpr auto evenodd = svg::FillRule::evenodd;

// Where a stroke is set without a width, the width is SVG's default of 1, and a width of 0 leaves
// no stroke at all. A group's stroke width of 0.5 under scale(2) becomes 1. Opacities other than a
// zero fill-opacity leave the paint as it is. In transparent_and_unpainted_servers, the first rect
// ends with no paint at all, because its fill is transparent and its url has no fallback, so it is
// dropped; the shape checked is the second rect with the default black fill. The last lambda names
// each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Inheritance, SvgStyles,
    ::testing::Values(
        StyleCase{"group_passes_paint_down", "<g fill='red' stroke='blue' stroke-width='2'><rect width='5' height='5'/></g>",
                  red, blue, 2, nonzero},
        StyleCase{"element_overrides_group", "<g fill='red'><rect width='5' height='5' fill='green'/></g>", green,
                  std::nullopt, 0, nonzero},
        StyleCase{"style_attribute_wins_over_attributes", "<rect style='fill: blue' width='5' height='5' fill='red'/>",
                  blue, std::nullopt, 0, nonzero},
        StyleCase{"group_style_inherited_three_levels",
                  "<g style='stroke:#00f;stroke-width:3 ; fill:none'><g><g><rect width='5' height='5'/></g></g></g>",
                  std::nullopt, blue, 3, nonzero},
        StyleCase{"inherit_keyword",
                  "<g fill='green'><g fill='red'><rect width='5' height='5' style='fill:inherit'/></g></g>",
                  red, std::nullopt, 0, nonzero},
        StyleCase{"important_is_dropped", "<rect width='5' height='5' style='fill:red !important;stroke:blue'/>", red,
                  blue, 1, nonzero},
        StyleCase{"unknown_properties_ignored",
                  "<rect width='5' height='5' style='font-family:Arial;fill:red;-inkscape-stroke:none;;'"
                  " stroke-linecap='round'/>",
                  red, std::nullopt, 0, nonzero},
        StyleCase{"current_color_from_an_inherited_color",
                  "<g color='blue'><rect width='5' height='5' fill='currentColor' stroke='currentcolor'/></g>", blue, blue,
                  1, nonzero},
        StyleCase{"stroke_width_zero_means_no_stroke", "<rect width='5' height='5' stroke='red' stroke-width='0'/>", black,
                  std::nullopt, 0, nonzero},
        StyleCase{"stroke_width_inherited_in_user_units_of_the_shape",
                  "<g stroke='red' stroke-width='0.5'>"
                  "<g transform='scale(2)'><rect width='5' height='5' fill='none'/></g></g>",
                  std::nullopt, red, 1, nonzero},
        StyleCase{"fill_opacity_zero_means_no_fill", "<rect width='5' height='5' fill-opacity='0' stroke='red'/>",
                  std::nullopt, red, 1, nonzero},
        StyleCase{"other_opacities_ignored", "<rect width='5' height='5' style='opacity:.5;fill-opacity:50%'/>", black,
                  std::nullopt, 0, nonzero},
        StyleCase{"transparent_and_unpainted_servers", "<rect width='5' height='5' fill='transparent' stroke='url(#g)'/>"
                                                       "<rect width='5' height='5' stroke='green'/>",
                  black, green, 1, nonzero},
        StyleCase{"evenodd_attribute", "<path fill-rule='evenodd' d='M0 0H10V10H0Z M2 2H8V8H2Z'/>", black, std::nullopt, 0,
                  evenodd},
        StyleCase{"evenodd_inherited_from_a_group_style",
                  "<g style='fill-rule:evenodd'><path d='M0 0H10V10H0Z M2 2H8V8H2Z'/></g>", black, std::nullopt, 0,
                  evenodd},
        StyleCase{"nonzero_overrides_an_inherited_evenodd",
                  "<g fill-rule='evenodd'><path fill-rule='nonzero' d='M0 0H10V10H0Z'/></g>", black, std::nullopt, 0,
                  nonzero}),
    [](const auto& info) { return std::string(info.param.name); });

// Each element here is dropped for a reason SVG itself gives, not for lack of support, so nothing
// is added to skipped. A child's visibility='visible' overrides its group's hidden, which is why
// the last rect, told apart by its x of 7, is the one shape left.
TEST(SvgPaint, WhatIsNotDrawnAtAll) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<rect width='5' height='5' fill='none'/>"                               // no paint
        "<line x2='5' fill='red'/>"                                              // a line has no fill
        "<rect width='5' height='5' display='none'/>"                            // display none
        "<g style='display:none'><rect width='5' height='5'/></g>"               // ... on a group
        "<g opacity='0'><rect width='5' height='5'/></g>"                        // fully transparent group
        "<g visibility='hidden'><rect width='5' height='5'/></g>"                // hidden
        "<rect width='0' height='5'/><circle r='0'/><ellipse rx='0' ry='3'/>"   // zero sizes
        "<path d=''/><polyline points='3 3'/>"                                   // no segment
        "<g visibility='hidden'><rect id='shown' x='7' width='5' height='5' visibility='visible'/></g>"));
    ASSERT_EQ(drawing.shapes.size(), 1u);  // only the rect made visible again
    EXPECT_EQ(drawing.shapes[0].contours.at(0).points.at(0).x, 7);
    EXPECT_TRUE(drawing.skipped.empty());
}

// The text is read raw rather than through mm_drawing so the root can declare a second namespace.
// title, desc, metadata, the foreign-namespace element and both style elements add nothing to
// skipped. Mask and pattern are listed where they are used, not where defs defines them, which is
// why pattern comes after marker. clip-path='inset(1px)' is listed as clipPath, while clip-path
// and mask set to none add nothing.
TEST(SvgPaint, SkippedElementsAndEffectsAreListedOnceEachInOrder) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:sodipodi='http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd'"
        " width='100mm' height='100mm' viewBox='0 0 100 100'>"
        "<title>plan</title><desc>a plan</desc><metadata><rdf/></metadata><sodipodi:namedview/>"
        "<defs><mask id='k'><rect width='5' height='5'/></mask><pattern id='g'/></defs>"
        "<style>circle { fill: red }</style>"
        "<image href='data:image/gif;base64,R0lGODlhAQABAAAAACw=' width='5' height='5'/>"
        "<rect width='5' height='5' mask='url(#k)'/>"
        "<g><style>.a { fill: blue }</style><rect filter='url(#f)'/></g>"
        "<path d='M0 0 L5 5' stroke='black' marker-end='url(#m)'/>"
        "<rect width='5' height='5' fill='url(#g)'/>"
        "<rect width='5' height='5' clip-path='inset(1px)'/>"
        "<rect width='5' height='5' clip-path='none' mask='none'/>"
        "<mystery/>"
        "</svg>");
    EXPECT_EQ(drawing.skipped,
              (std::vector<std::string>{"image in a format other than PNG or JPEG", "mask", "filter",
                                        "marker", "pattern", "clipPath", "mystery"}));
    // The rect with the mask, the path with the marker, the rect with the
    // clip shape and the last rect; the filter rect has no size and the
    // pattern rect has no fallback and so no paint.
    EXPECT_EQ(drawing.shapes.size(), 4u);
}

// Elements are matched by namespace, not by prefix. s: is bound to SVG, so its g and rect are read
// and the rect inherits red, while x:rect is in another namespace and gives no shape. The shape's
// element name is stored without the prefix.
TEST(SvgPaint, PrefixedSvgElementsAreRead) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(
        "<s:svg xmlns:s='http://www.w3.org/2000/svg' xmlns:x='urn:other' width='10mm' height='10mm' viewBox='0 0 10 10'>"
        "<s:g fill='red'><s:rect width='5' height='5'/><x:rect width='5' height='5'/></s:g></s:svg>");
    ASSERT_EQ(drawing.shapes.size(), 1u);
    EXPECT_EQ(drawing.shapes[0].fill, (Color{255, 0, 0}));
    EXPECT_EQ(drawing.shapes[0].element, "rect");
}

}  // namespace
}  // namespace svg_test
