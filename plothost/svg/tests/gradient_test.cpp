// Gradients in the drawing reader: where a gradient lies in millimetres
// (bounding box units, user space units, gradientTransform), what it takes
// from the gradients it refers to, its stops, and what paints when it
// cannot.
#include <gtest/gtest.h>

#include <string>

#include "svg_fixture.h"

namespace svg_test {
namespace {

// Tolerance for millimetre positions that pass through a gradient's to_mm transform.
constexpr double kEpsilon = 1e-9;

// Checks for one shape and one gradient, and that the shape's fill names gradient 0. These checks
// do not stop the test, so if no gradient was read, at() is what ends it with an exception.
const svg::Gradient& only_gradient(const svg::Drawing& drawing) {
    EXPECT_EQ(drawing.shapes.size(), 1u);
    EXPECT_EQ(drawing.gradients.size(), 1u);
    EXPECT_EQ(drawing.shapes.at(0).fill_gradient, 0u);
    return drawing.gradients.at(0);
}

// Both ends are fractions of the rect's box, whether written as a percentage or as a number: 10 +
// 0.25 × 40 = 20 and 10 + 0.75 × 40 = 40, while the unset y1 puts the start on the box's top edge
// at 20.
TEST(SvgGradient, BoundingBoxUnitsSpanTheShape) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<linearGradient id='g' x1='25%' x2='0.75'><stop offset='0' stop-color='red'/>"
        "<stop offset='1' stop-color='blue'/></linearGradient>"
        "<rect x='10' y='20' width='40' height='10' fill='url(#g)'/>"));
    const svg::Gradient& g = only_gradient(drawing);
    EXPECT_EQ(g.kind, svg::Gradient::Kind::linear);
    // The gradient's (0.25, 0) and (0.75, 0) are at 20 and 40 mm across.
    const svg::Point start = g.to_mm.apply({g.x1, g.y1}), end = g.to_mm.apply({g.x2, g.y2});
    EXPECT_NEAR(start.x, 20, kEpsilon);
    EXPECT_NEAR(start.y, 20, kEpsilon);
    EXPECT_NEAR(end.x, 40, kEpsilon);
    // The colour for a renderer of colours only: halfway, purple.
    EXPECT_EQ(drawing.shapes[0].fill, (svg::Color{128, 0, 128}));
}

// The referenced base supplies the units, cy, r, spread and stops, and g adds only fx and the
// transform. So cx = 100 and fx = 110 before both are moved 5 to the right.
TEST(SvgGradient, UserSpaceUnitsTemplatesAndTransform) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<radialGradient id='base' gradientUnits='userSpaceOnUse' cx='50%' cy='30' r='20' spreadMethod='reflect'>"
        "<stop offset='0.6' stop-color='white' stop-opacity='0.5'/><stop offset='0.2' style='stop-color:#000'/>"
        "</radialGradient>"
        "<radialGradient id='g' href='#base' fx='110' gradientTransform='translate(5 0)'/>"
        "<circle cx='100' cy='30' r='20' stroke='url(#g)' fill='none'/>"));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    ASSERT_EQ(drawing.gradients.size(), 1u);
    EXPECT_EQ(drawing.shapes[0].stroke_gradient, 0u);
    const svg::Gradient& g = drawing.gradients[0];
    EXPECT_EQ(g.kind, svg::Gradient::Kind::radial);
    EXPECT_EQ(g.spread, svg::Gradient::Spread::reflect);
    EXPECT_NEAR(g.to_mm.apply({g.cx, g.cy}).x, 105, kEpsilon);  // 50% of 200, moved 5
    EXPECT_NEAR(g.to_mm.apply({g.fx, g.fy}).x, 115, kEpsilon);
    EXPECT_NEAR(g.to_mm.apply({g.fx, g.fy}).y, 30, kEpsilon);  // fy is cy
    EXPECT_EQ(g.r, 20);
    ASSERT_EQ(g.stops.size(), 2u);
    EXPECT_EQ(g.stops[0].offset, 0.6);
    EXPECT_EQ(g.stops[0].opacity, 0.5);
    EXPECT_EQ(g.stops[1].offset, 0.6);  // never before the stop above it
    // The second stop takes its colour from its style attribute rather than from a stop-color
    // attribute.
    EXPECT_EQ(g.stops[1].color, (svg::Color{0, 0, 0}));
}

struct FallbackCase {
    const char* body;
    std::optional<svg::Color> fill;  // none: the shape is not drawn
};

// A missing referent paints the colour written after url() if there is one, and nothing otherwise.
// A gradient without stops paints nothing even with a fallback, and one with a single stop paints
// that stop's colour.
TEST(SvgGradient, WhatPaintsWhenAGradientCannot) {
    const FallbackCase cases[] = {
        {"<rect width='5' height='5' fill='url(#missing) green'/>", svg::Color{0, 128, 0}},
        {"<rect width='5' height='5' fill='url(#missing)'/>", std::nullopt},
        {"<linearGradient id='g'/><rect width='5' height='5' fill='url(#g) red'/>", std::nullopt},
        {"<linearGradient id='g'><stop offset='.3' stop-color='blue'/></linearGradient>"
         "<rect width='5' height='5' fill='url(#g)'/>",
         svg::Color{0, 0, 255}},
    };
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.body);
        DrawingFiles files;
        const svg::Drawing drawing = files.read(mm_drawing(c.body));
        if (!c.fill) {
            // Not-drawn cases check every shape rather than a count, so the reader may either drop
            // the shape or keep it without a fill.
            for (const svg::Shape& shape : drawing.shapes) EXPECT_FALSE(shape.fill.has_value());
            continue;
        }
        ASSERT_EQ(drawing.shapes.size(), 1u);
        EXPECT_EQ(drawing.shapes[0].fill, c.fill);
    }
}

// The line runs along y = 0, so its box has no height and bounding box units cannot place the
// gradient; both stops are expected to hold the last stop's red.
TEST(SvgGradient, AStrokeOverAnEmptyBoxPaintsTheLastStop) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        "<linearGradient id='g'><stop offset='0' stop-color='blue'/><stop offset='1' stop-color='red'/>"
        "</linearGradient><line x2='5' stroke='url(#g)'/>"));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    ASSERT_EQ(drawing.shapes[0].stroke_gradient, 0u);
    EXPECT_EQ(drawing.gradients[0].stops.front().color, (svg::Color{255, 0, 0}));
    EXPECT_EQ(drawing.gradients[0].stops.back().color, (svg::Color{255, 0, 0}));
}

}  // namespace
}  // namespace svg_test
