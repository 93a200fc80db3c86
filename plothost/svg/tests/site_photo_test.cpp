// The sample drawing of images, clips and text reads without error and
// holds all it is there to show: an embedded photo, a clipped group with a
// dashed line, symbols drawn by use, and a caption with accented letters.
#include <gtest/gtest.h>

#include <algorithm>

#include "svg_drawing.h"

namespace {

TEST(SvgSitePhoto, SampleDrawingReadsWhole) {
    const svg::Drawing drawing = svg::read_svg(VARNO_EXAMPLES_DIR "/site_photo.svg", 0.01);
    EXPECT_TRUE(drawing.skipped.empty());
    EXPECT_TRUE(drawing.substituted.empty());
    ASSERT_EQ(drawing.images.size(), 1u);
    EXPECT_EQ(drawing.images[0].data.width, 32u);
    const auto count = [&](auto condition) { return std::ranges::count_if(drawing.shapes, condition); };
    // The clipped rect and the dashes of the line share the porthole.
    EXPECT_EQ(count([](const svg::Shape& s) { return s.clip.has_value() && s.element != "circle"; }), 2);
    EXPECT_GT(count([](const svg::Shape& s) { return s.element == "path" && s.contours.size() > 5; }), 0);
    // Two trees, each cut to its symbol's viewport.
    EXPECT_EQ(count([](const svg::Shape& s) { return s.element == "circle" && s.clip.has_value(); }), 2);
    EXPECT_GT(count([](const svg::Shape& s) { return s.element == "text"; }), 0);
}

}  // namespace
