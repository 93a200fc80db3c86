// The bundled sample drawing reads without error and holds what it is there
// to show: thick walls, thin details, coloured rooms (one pure red, one pure
// blue), labels and a title block in the bottom-right corner of an A3 sheet.
#include <gtest/gtest.h>

#include <algorithm>

#include "svg_drawing.h"

namespace {

TEST(SvgFloorPlan, SampleDrawingReads) {
    const svg::Drawing drawing = svg::read_svg(VARNO_EXAMPLES_DIR "/floorplan.svg", 0.01);
    EXPECT_DOUBLE_EQ(drawing.width_mm, 420);
    EXPECT_DOUBLE_EQ(drawing.height_mm, 297);
    EXPECT_EQ(drawing.skipped, std::vector<std::string>{});

    const auto any = [&](auto condition) { return std::ranges::any_of(drawing.shapes, condition); };
    const svg::Color black{0, 0, 0}, red{255, 0, 0}, blue{0, 0, 255};
    EXPECT_TRUE(any([&](const svg::Shape& s) { return s.stroke == black && s.stroke_width_mm == 0.7; }));
    EXPECT_TRUE(any([&](const svg::Shape& s) { return s.stroke == black && s.stroke_width_mm == 0.13; }));
    EXPECT_TRUE(any([&](const svg::Shape& s) { return s.fill == red; }));
    EXPECT_TRUE(any([&](const svg::Shape& s) { return s.stroke == blue; }));
    EXPECT_TRUE(any([&](const svg::Shape& s) { return s.fill_rule == svg::FillRule::evenodd; }));
    // The labels, as glyph outlines.
    EXPECT_TRUE(any([&](const svg::Shape& s) { return s.element == "text" && s.fill == black; }));
    // The title block's frame.
    EXPECT_TRUE(any([&](const svg::Shape& s) {
        const auto& p = s.contours.front().points;
        return s.element == "rect" && p.size() == 4 && p[0].x == 290 && p[0].y == 247 && p[2].x == 410 && p[2].y == 287;
    }));
    for (const svg::Shape& shape : drawing.shapes)
        for (const svg::Contour& contour : shape.contours)
            for (const svg::Point& p : contour.points) {
                EXPECT_TRUE(p.x >= 0 && p.x <= 420 && p.y >= 0 && p.y <= 297)
                    << shape.element << " at line " << shape.line << " leaves the sheet";
            }
}

}  // namespace
