// Clip paths: the region a clip-path gives a shape, in millimetres, for
// userSpaceOnUse and objectBoundingBox units, transforms, clip rules,
// nested clips (their intersection) and clip paths that clip paths; and
// references that go nowhere or round in a circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "svg_fixture.h"

namespace svg_test {
namespace {

// The region's area (outer contours count positive, holes negative) and
// its bounding box.
struct RegionSize {
    // Bounds start beyond any coordinate so the first point replaces them; a region with no
    // contours keeps these sentinels and area 0.
    double area = 0, left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
};

// Sums each contour's shoelace area: twice the signed area is the sum of a.x b.y - b.x a.y over
// its edges. Example: the square 10..30 gives 800, so area 400.
RegionSize size_of(const svg::ClipRegion& region) {
    RegionSize size;
    for (const svg::Contour& contour : region.contours) {
        const auto& p = contour.points;
        double twice = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const svg::Point& a = p[i];
            // The modulo adds the edge from the last point back to the first, since closed
            // contours do not repeat their first point.
            const svg::Point& b = p[(i + 1) % p.size()];
            twice += a.x * b.y - b.x * a.y;
            size.left = std::min(size.left, a.x);
            size.right = std::max(size.right, a.x);
            size.top = std::min(size.top, a.y);
            size.bottom = std::max(size.bottom, a.y);
        }
        // Signed, so a hole wound opposite to its outer contour subtracts, as in the evenodd case:
        // 900 - 100 = 800.
        size.area += twice / 2;
    }
    // The absolute value makes the result independent of which way the outer contours are wound.
    size.area = std::abs(size.area);
    return size;
}

struct ClipCase {
    const char* name;
    std::string body;  // the last shape drawn is the one checked
    // Area, left, top, right, bottom, in RegionSize's order.
    RegionSize expected;
};

// Lets googletest print a failing case by its name rather than its bytes.
void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

class SvgClipRegions : public ::testing::TestWithParam<ClipCase> {};

// Reads the body through mm_drawing and the fixture's files, then checks that the last shape names
// a valid clip region of closed contours whose area and bounding box match the case within 1e-6.
TEST_P(SvgClipRegions, RegionAsTheClipPathsSay) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(GetParam().body));
    ASSERT_FALSE(drawing.shapes.empty());
    const svg::Shape& shape = drawing.shapes.back();
    ASSERT_TRUE(shape.clip.has_value());
    ASSERT_LT(*shape.clip, drawing.clips.size());
    for (const svg::Contour& contour : drawing.clips[*shape.clip].contours) EXPECT_TRUE(contour.closed);
    const RegionSize got = size_of(drawing.clips[*shape.clip]);
    const RegionSize& want = GetParam().expected;
    EXPECT_NEAR(got.area, want.area, 1e-6);
    EXPECT_NEAR(got.left, want.left, 1e-6);
    EXPECT_NEAR(got.top, want.top, 1e-6);
    EXPECT_NEAR(got.right, want.right, 1e-6);
    EXPECT_NEAR(got.bottom, want.bottom, 1e-6);
}

// A 20 by 20 square at (10, 10): area 400, box 10..30 both ways, the expected result of every case
// that applies it unchanged.
const std::string kSquareClip = "<clipPath id='c'><rect x='10' y='10' width='20' height='20'/></clipPath>";

INSTANTIATE_TEST_SUITE_P(
    ClipPaths, SvgClipRegions,
    ::testing::Values(
        ClipCase{"user_space", kSquareClip + "<rect width='100' height='100' clip-path='url(#c)'/>",
                 {400, 10, 10, 30, 30}},
        ClipCase{"in_the_style_attribute", kSquareClip + "<rect width='100' height='100' style='clip-path: url(\"#c\")'/>",
                 {400, 10, 10, 30, 30}},
        ClipCase{"on_a_group_for_its_content",
                 kSquareClip + "<g clip-path='url(#c)'><circle cx='0' cy='0' r='5'/><rect width='9' height='9'/></g>",
                 {400, 10, 10, 30, 30}},
        ClipCase{"moves_with_the_element", kSquareClip + "<rect width='9' height='9' transform='translate(100 50)' "
                                                         "clip-path='url(#c)'/>",
                 {400, 110, 60, 130, 80}},
        ClipCase{"own_transform",
                 "<clipPath id='c' transform='scale(2)'><rect x='10' y='10' width='20' height='20'/></clipPath>"
                 "<rect width='9' height='9' clip-path='url(#c)'/>",
                 {1600, 20, 20, 60, 60}},
        ClipCase{"object_bounding_box",
                 "<clipPath id='c' clipPathUnits='objectBoundingBox'><rect width='0.5' height='1'/></clipPath>"
                 "<rect x='10' y='20' width='40' height='20' clip-path='url(#c)'/>",
                 {400, 10, 20, 30, 40}},
        ClipCase{"object_bounding_box_of_a_group",
                 "<clipPath id='c' clipPathUnits='objectBoundingBox'><rect x='0.5' width='0.5' height='0.5'/></clipPath>"
                 "<g clip-path='url(#c)'><rect x='0' y='0' width='10' height='10'/>"
                 "<g transform='translate(30 30)'><rect width='10' height='10'/></g></g>",
                 {400, 20, 0, 40, 20}},
        ClipCase{"nested_clips_intersect",
                 "<clipPath id='a'><rect width='50' height='50'/></clipPath>"
                 "<clipPath id='b'><rect x='25' y='25' width='50' height='50'/></clipPath>"
                 "<g clip-path='url(#a)'><g><rect width='100' height='100' clip-path='url(#b)'/></g></g>",
                 {625, 25, 25, 50, 50}},
        ClipCase{"clip_path_on_a_clip_path_intersects",
                 "<clipPath id='a'><rect width='50' height='50'/></clipPath>"
                 "<clipPath id='b' clip-path='url(#a)'><rect x='25' y='25' width='50' height='50'/></clipPath>"
                 "<rect width='100' height='100' clip-path='url(#b)'/>",
                 {625, 25, 25, 50, 50}},
        ClipCase{"children_unite",
                 "<clipPath id='c'><rect width='10' height='10'/><rect x='20' width='10' height='10'/>"
                 "<rect x='5' width='10' height='10'/></clipPath><rect width='100' height='100' clip-path='url(#c)'/>",
                 {250, 0, 0, 30, 10}},
        ClipCase{"clip_rule_evenodd_leaves_a_hole",
                 "<clipPath id='c'><path clip-rule='evenodd' d='M0 0 H30 V30 H0 Z M10 10 H20 V20 H10 Z'/></clipPath>"
                 "<rect width='100' height='100' clip-path='url(#c)'/>",
                 {800, 0, 0, 30, 30}},
        ClipCase{"clip_rule_nonzero_fills_the_hole",
                 "<clipPath id='c'><path d='M0 0 H30 V30 H0 Z M10 10 H20 V20 H10 Z'/></clipPath>"
                 "<rect width='100' height='100' clip-path='url(#c)'/>",
                 {900, 0, 0, 30, 30}},
        ClipCase{"use_inside_a_clip_path",
                 "<defs><rect id='r' width='10' height='10'/></defs><clipPath id='c'><use href='#r' x='5' y='5'/>"
                 "</clipPath><rect width='100' height='100' clip-path='url(#c)'/>",
                 {100, 5, 5, 15, 15}},
        ClipCase{"nested_svg_cuts_to_its_viewport",
                 "<svg x='10' y='10' width='20' height='20' viewBox='0 0 10 10'><rect x='-5' width='100' "
                 "height='100'/></svg>",
                 {400, 10, 10, 30, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

// Clip path i clipped by clip path i + 1, `length` of them.
std::string clip_chain(int length) {
    // Each clip path but the last names the next as its own clip-path, so resolving c0 goes
    // `length` clip paths deep; all hold the same 50 by 50 square.
    std::string body;
    for (int i = 0; i < length; ++i)
        body += "<clipPath id='c" + std::to_string(i) + "'" +
                (i + 1 < length ? " clip-path='url(#c" + std::to_string(i + 1) + ")'" : std::string()) +
                "><rect width='50' height='50'/></clipPath>";
    return body + "<rect width='9' height='9' clip-path='url(#c0)'/>";
}

// 60 stays below the 64-deep limit that chain_too_deep passes with 100.
TEST(SvgClip, ChainsOfClipPathsWithinTheLimitIntersect) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(clip_chain(60)));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    EXPECT_TRUE(drawing.shapes[0].clip.has_value());
}

TEST(SvgClip, RegionsAreSharedAndNotDrawnWhenEmpty) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(
        kSquareClip + "<clipPath id='far'><rect x='150' y='150' width='5' height='5'/></clipPath>"
                      "<g clip-path='url(#c)'><rect width='5' height='5'/><rect width='6' height='6'/>"
                      "<rect width='7' height='7' clip-path='url(#far)'/></g><rect width='8' height='8'/>"
                      "<rect width='9' height='9' clip-path='url(#c)'/><rect width='9' height='9' clip-path='url(#c)'/>"
                      "<rect width='9' height='9' clip-path='url(#far)'/>"));
    // The rect inside the group with the far clip is clipped away whole; the
    // last one keeps the far clip's region, which shows nothing of it.
    ASSERT_EQ(drawing.shapes.size(), 6u);
    // The two rects in the group under #c share one region index.
    EXPECT_EQ(drawing.shapes[0].clip, drawing.shapes[1].clip);
    EXPECT_TRUE(drawing.shapes[0].clip.has_value());
    // shapes[2] is the 8 by 8 rect outside the group, with no clip; the 7 by 7 rect is gone, so
    // indices after the group shift by one.
    EXPECT_FALSE(drawing.shapes[2].clip.has_value());
    // Elements with the same clip path under the same transform, the group
    // included, share a region: the group's and the far clip's are all.
    EXPECT_EQ(drawing.shapes[3].clip, drawing.shapes[0].clip);
    EXPECT_EQ(drawing.shapes[4].clip, drawing.shapes[0].clip);
    // The far clip gives a region of its own.
    EXPECT_NE(drawing.shapes[5].clip, drawing.shapes[0].clip);
    // Only two regions exist, #c's shared one and #far's for the last rect; the rect clipped away
    // by the group's clip and #far together adds none.
    EXPECT_EQ(drawing.clips.size(), 2u);
}

// A reference the reader cannot resolve, the text its reason must contain, and whether the drawing
// is refused.
struct BadClipCase {
    const char* name;
    std::string body;
    const char* reason;
    bool limit = false;  // a limit against absurd input: the drawing is refused
};

void PrintTo(const BadClipCase& c, std::ostream* out) { *out << c.name; }

class SvgBadClips : public ::testing::TestWithParam<BadClipCase> {};

TEST_P(SvgBadClips, AreAClearError) {
    DrawingFiles files;
    // The element with the broken reference is left out, and the drawing
    // says so; a limit reached refuses the drawing.
    const auto fault = files.fault(mm_drawing(GetParam().body));
    // fault is empty when the drawing reads cleanly, which fails the case.
    ASSERT_TRUE(fault) << "read without a fault";
    // A broken reference only leaves the element out; a reached limit refuses the whole drawing,
    // so refused must equal the case's limit.
    EXPECT_EQ(fault->refused, GetParam().limit);
    // The reason need only contain the case's text, so wording around it may change.
    EXPECT_NE(fault->reason.find(GetParam().reason), std::string::npos) << fault->reason;
}

// A clip path naming itself and two naming each other both report "refers to itself"; a target
// that is missing or is not a clipPath reports "no clipPath"; a chain of 100 passes the 64-deep
// limit and is refused.
INSTANTIATE_TEST_SUITE_P(
    References, SvgBadClips,
    ::testing::Values(
        BadClipCase{"refers_to_itself",
                    "<clipPath id='c' clip-path='url(#c)'><rect width='5' height='5'/></clipPath>"
                    "<rect width='9' height='9' clip-path='url(#c)'/>",
                    "refers to itself"},
        BadClipCase{"circle_of_two",
                    "<clipPath id='a' clip-path='url(#b)'><rect width='5' height='5'/></clipPath>"
                    "<clipPath id='b' clip-path='url(#a)'><rect width='5' height='5'/></clipPath>"
                    "<rect width='9' height='9' clip-path='url(#a)'/>",
                    "refers to itself"},
        BadClipCase{"missing", "<rect width='9' height='9' clip-path='url(#nothing)'/>", "no clipPath"},
        BadClipCase{"chain_too_deep", clip_chain(100), "more than 64 deep", true},
        BadClipCase{"not_a_clip_path", "<rect id='r' width='9' height='9'/><rect clip-path='url(#r)'/>",
                    "no clipPath"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace svg_test
