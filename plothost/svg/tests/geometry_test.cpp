// The geometry of the drawing reader: outlines of the basic shapes and of
// path data, curves and arcs flattened within the tolerance, transforms,
// units and the viewBox.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <functional>
#include <numbers>

#include "svg_fixture.h"

namespace svg_test {
namespace {

using svg::Contour;
using svg::Point;

// Slack for values that ought to be exact but for floating-point rounding; also added to each
// tolerance bound so a vertex lying just on it still passes.
constexpr double exact = 1e-9;

// The ASSERT on the size returns from this helper only, not from the calling test, which then goes
// on to its next checks.
void expect_points(const std::vector<Point>& actual, const std::vector<Point>& expected, double within = exact) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, within) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, within) << "point " << i;
    }
}

// The leading newline moves the element one line down, so its recorded source line is 3 instead of
// 2.
TEST(SvgGeometry, LineAtItsPositionWithItsStroke) {
    DrawingFiles files;
    const svg::Drawing drawing =
        files.read(mm_drawing("\n<line x1='10' y1='20' x2='90' y2='20.5' stroke='black' stroke-width='0.5'/>"));
    EXPECT_DOUBLE_EQ(drawing.width_mm, 200);
    EXPECT_DOUBLE_EQ(drawing.height_mm, 200);
    ASSERT_EQ(drawing.shapes.size(), 1u);
    const svg::Shape& line = drawing.shapes[0];
    ASSERT_EQ(line.contours.size(), 1u);
    expect_points(line.contours[0].points, {{10, 20}, {90, 20.5}});
    EXPECT_FALSE(line.contours[0].closed);
    EXPECT_FALSE(line.fill.has_value());  // a line is never filled, whatever fill says
    EXPECT_EQ(line.stroke, (svg::Color{0, 0, 0}));
    EXPECT_NEAR(line.stroke_width_mm, 0.5, exact);
    EXPECT_EQ(line.element, "line");
    EXPECT_EQ(line.line, 3u);
}

// Each expected contour lists its points once: a closed contour does not repeat its first point at
// the end, as the four-point rect shows.
struct OutlineCase {
    const char* name;
    const char* element;
    std::vector<std::pair<std::vector<Point>, bool>> contours;  // points, closed
};

// Test names show the case, not its bytes.
void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }

class SvgOutlines : public ::testing::TestWithParam<OutlineCase> {};

// Contours are matched in order, so a path's subpaths must come out in the order they were
// written.
TEST_P(SvgOutlines, ContoursAsTheGeometrySays) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(GetParam().element));
    ASSERT_EQ(drawing.shapes.size(), 1u);
    const auto& contours = drawing.shapes[0].contours;
    ASSERT_EQ(contours.size(), GetParam().contours.size());
    for (std::size_t i = 0; i < contours.size(); ++i) {
        SCOPED_TRACE("contour " + std::to_string(i));
        expect_points(contours[i].points, GetParam().contours[i].first);
        EXPECT_EQ(contours[i].closed, GetParam().contours[i].second);
    }
}

// Worked values on a 200 mm square viewport: font-size 20 gives 1em = 20 and 1ex = 10; rem ignores
// a local font-size and is 16; 10vw = 10% = 20; a nested svg at x=100, width 50 turns 10% into 100
// + 5; "-.5.5" holds two numbers, -0.5 and .5; "1190 50" style packing is for arc flags only; "M7
// 7 Z" closes an empty subpath and yields nothing.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SvgOutlines,
    ::testing::Values(
        OutlineCase{"rect", "<rect x='10' y='20' width='30' height='40'/>",
                    {{{{10, 20}, {40, 20}, {40, 60}, {10, 60}}, true}}},
        OutlineCase{"font_relative_units", "<g font-size='20'><rect x='1em' y='2ex' width='0.5em' height='1ex'/></g>",
                    {{{{20, 20}, {30, 20}, {30, 30}, {20, 30}}, true}}},
        OutlineCase{"root_font_size", "<rect x='1rem' y='0' width='1rem' height='1rem' font-size='5'/>",
                    {{{{16, 0}, {32, 0}, {32, 16}, {16, 16}}, true}}},
        OutlineCase{"viewport_units", "<rect x='10vw' y='5vh' width='5vmin' height='5vmax'/>",
                    {{{{20, 10}, {30, 10}, {30, 20}, {20, 20}}, true}}},
        OutlineCase{"percentages_of_the_viewport", "<rect x='10%' y='20%' width='5%' height='5%'/>",
                    {{{{20, 40}, {30, 40}, {30, 50}, {20, 50}}, true}}},
        OutlineCase{"percentages_of_a_nested_viewport",
                    "<svg x='100' width='50' height='20'><line x1='10%' y1='50%' x2='100%' y2='100%' stroke='red'/></svg>",
                    {{{{105, 10}, {150, 20}}, false}}},
        OutlineCase{"relative_units_placing_a_nested_viewport",
                    "<svg x='1em' y='5vh' width='5em' height='2em' font-size='10'>"
                    "<line x1='0' y1='0' x2='100%' y2='50%' stroke='red'/></svg>",
                    {{{{10, 10}, {60, 20}}, false}}},
        OutlineCase{"relative_units_placing_a_use",
                    "<defs><rect id='r' width='1' height='1'/></defs><use href='#r' x='1rem' y='2ex' font-size='4'/>",
                    {{{{16, 4}, {17, 4}, {17, 5}, {16, 5}}, true}}},
        OutlineCase{"polygon", "<polygon points='0,0 10,0 10,10'/>", {{{{0, 0}, {10, 0}, {10, 10}}, true}}},
        OutlineCase{"polyline", "<polyline points='0 0, 10 0 10 10' fill='none' stroke='red'/>",
                    {{{{0, 0}, {10, 0}, {10, 10}}, false}}},
        OutlineCase{"absolute_and_relative_lines", "<path d='M10 10 h20 v20 H10 z'/>",
                    {{{{10, 10}, {30, 10}, {30, 30}, {10, 30}}, true}}},
        OutlineCase{"implicit_lineto_after_moveto", "<path d='m10 10 20 0 0 20'/>",
                    {{{{10, 10}, {30, 10}, {30, 30}}, false}}},
        OutlineCase{"implicit_repeats", "<path d='M0 0 L10 0 20 5 V10 12 H3 1'/>",
                    {{{{0, 0}, {10, 0}, {20, 5}, {20, 10}, {20, 12}, {3, 12}, {1, 12}}, false}}},
        OutlineCase{"closed_and_open_subpaths", "<path d='M0 0 L10 0 L10 10 Z M20 20 L30 30'/>",
                    {{{{0, 0}, {10, 0}, {10, 10}}, true}, {{{20, 20}, {30, 30}}, false}}},
        OutlineCase{"drawing_on_after_close_starts_at_the_subpath_start", "<path d='M10 10 L20 10 L20 20 Z l 0 20'/>",
                    {{{{10, 10}, {20, 10}, {20, 20}}, true}, {{{10, 10}, {10, 30}}, false}}},
        OutlineCase{"compact_numbers", "<path d='M-.5.5L1e1-2.5l+1E-1,.0e0'/>",
                    {{{{-0.5, 0.5}, {10, -2.5}, {10.1, -2.5}}, false}}},
        OutlineCase{"lengths_with_units", "<rect x='1in' y='2.54cm' width='10mm' height='72pt'/>",
                    // 1 in = 96 user units here (1 user unit = 1 mm in this drawing)
                    {{{{96, 96}, {96 + 960 / 25.4, 96}, {96 + 960 / 25.4, 192}, {96, 192}}, true}}},
        OutlineCase{"zero_length_segments_dropped", "<path d='M0 0 L0 0 L5 0 L5 0 L5 5'/>",
                    {{{{0, 0}, {5, 0}, {5, 5}}, false}}},
        OutlineCase{"lone_moveto_draws_nothing", "<path d='M50 50 M0 0 L1 1 M7 7 Z'/>", {{{{0, 0}, {1, 1}}, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks that the polyline follows the true curve within the tolerance both
// ways: every sample of the curve lies within `tolerance` of the polyline,
// and every vertex and segment midpoint of the polyline within `tolerance`
// (plus the sampling step) of the curve.
void expect_follows(const Contour& contour, const std::function<Point(double)>& curve, double tolerance) {
    // 20000 samples of the true curve, evenly spaced in t. step records the largest gap between
    // neighbouring samples, the most a point of the polyline can lie from its nearest sample while
    // still on the curve.
    constexpr int samples = 20000;
    std::vector<Point> true_points;
    double step = 0;
    for (int i = 0; i <= samples; ++i) {
        true_points.push_back(curve(static_cast<double>(i) / samples));
        if (i > 0)
            step = std::max(step, distance(true_points[i - 1], true_points[i]));
    }
    // Forward check: no sample of the curve may lie farther than the tolerance from the polyline.
    double worst = 0;
    for (const Point& p : true_points)
        worst = std::max(worst, distance_to(p, contour));
    EXPECT_LE(worst, tolerance + exact) << "the curve strays from the polyline";
    double worst_back = 0;
    // Backward check: vertices catch a polyline that overshoots, midpoints a chord that cuts a
    // corner; the bound allows step because the curve is only known at samples.
    for (const Point& p : vertices_and_midpoints(contour)) {
        double nearest = INFINITY;
        for (const Point& q : true_points)
            nearest = std::min(nearest, distance(p, q));
        worst_back = std::max(worst_back, nearest);
    }
    EXPECT_LE(worst_back, tolerance + step) << "the polyline strays from the curve";
}

// Cubic Bézier in Bernstein form; t = 0 gives p0 and t = 1 gives p3.
Point cubic(Point p0, Point p1, Point p2, Point p3, double t) {
    const double u = 1 - t;
    return {u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
            u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
}

// Quadratic Bézier; the control point p1 pulls the curve without lying on it.
Point quadratic(Point p0, Point p1, Point p2, double t) {
    const double u = 1 - t;
    return {u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
}

// Two curves joined: the first for t in [0, 0.5], the second for [0.5, 1].
std::function<Point(double)> joined(std::function<Point(double)> first, std::function<Point(double)> second) {
    // Splits t evenly: t = 0.25 gives first(0.5) and t = 0.75 gives second(0.5), so each half is
    // sampled as densely as the other.
    return [=](double t) { return t < 0.5 ? first(2 * t) : second(2 * t - 1); };
}

// start and end are checked exactly against the contour's first and last points; curve is the true
// shape, sampled over t in [0, 1].
struct CurveCase {
    const char* name;
    const char* path;
    Point start, end;
    std::function<Point(double)> curve;
};

void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.name; }

// Each curve is run once per tolerance given in the Combine below.
class SvgCurves : public ::testing::TestWithParam<std::tuple<CurveCase, double>> {};

TEST_P(SvgCurves, FlattenedWithinTheTolerance) {
    const auto& [c, tolerance] = GetParam();
    DrawingFiles files;
    const svg::Drawing drawing =
        files.read(mm_drawing("<path fill='none' stroke='black' d='" + std::string(c.path) + "'/>"), tolerance);
    ASSERT_EQ(drawing.shapes.size(), 1u);
    ASSERT_EQ(drawing.shapes[0].contours.size(), 1u);
    const Contour& contour = drawing.shapes[0].contours[0];
    // Flattening may add points between the ends, but the ends themselves stay where the path data
    // puts them.
    EXPECT_NEAR(distance(contour.points.front(), c.start), 0, exact);
    EXPECT_NEAR(distance(contour.points.back(), c.end), 0, exact);
    expect_follows(contour, c.curve, tolerance);
}

// The relative paths below reach the same points: from c0 = (10, 80), "c30-70 55-70 85 0" gives
// (40, 10), (65, 10), (95, 80).
const Point c0{10, 80}, c1{40, 10}, c2{65, 10}, c3{95, 80};
const Point c4{125, 150} /* c2 reflected about c3 */, c5{150, 150}, c6{180, 80};
const Point q1{52.5, 10}, q3{137.5, 150} /* q1 reflected about c3 */;

// A smooth command with no preceding curve of its own kind takes the current point as its first
// control point, hence c0 twice in one case and c3 twice in the other.
INSTANTIATE_TEST_SUITE_P(
    Curves, SvgCurves,
    ::testing::Combine(
        ::testing::Values(
            CurveCase{"cubic_then_smooth", "M10 80 C 40 10, 65 10, 95 80 S 150 150, 180 80", c0, c6,
                      joined([](double t) { return cubic(c0, c1, c2, c3, t); },
                             [](double t) { return cubic(c3, c4, c5, c6, t); })},
            CurveCase{"relative_cubic_then_smooth", "m10 80 c30-70 55-70 85 0 s55 70 85 0", c0, c6,
                      joined([](double t) { return cubic(c0, c1, c2, c3, t); },
                             [](double t) { return cubic(c3, c4, c5, c6, t); })},
            CurveCase{"smooth_cubic_without_a_cubic_before", "M10 80 S 65 10, 95 80", c0, c3,
                      [](double t) { return cubic(c0, c0, c2, c3, t); }},
            CurveCase{"quadratic_then_smooth", "M10 80 Q 52.5 10, 95 80 T 180 80", c0, c6,
                      joined([](double t) { return quadratic(c0, q1, c3, t); },
                             [](double t) { return quadratic(c3, q3, c6, t); })},
            CurveCase{"relative_quadratic_then_smooth", "m10 80 q42.5-70 85 0 t85 0", c0, c6,
                      joined([](double t) { return quadratic(c0, q1, c3, t); },
                             [](double t) { return quadratic(c3, q3, c6, t); })},
            CurveCase{"smooth_quadratic_after_a_cubic_uses_the_current_point", "M10 80 C 40 10, 65 10, 95 80 T 180 80",
                      c0, c6,
                      joined([](double t) { return cubic(c0, c1, c2, c3, t); },
                             [](double t) { return quadratic(c3, c3, c6, t); })},
            // Radii too small for the chord: scaled up, so the centre is the
            // chord's midpoint (70, 85) and the arc is half the ellipse.
            CurveCase{"rotated_elliptical_arc", "M 100 50 A 60 20 30 1 1 40 120", {100, 50}, {40, 120},
                      [](double t) {
                          // The path's x-axis rotation of 30 degrees, in radians.
                          const double phi = 30 * std::numbers::pi / 180;
                          const double cp = std::cos(phi), sp = std::sin(phi);
                          // The start point in the ellipse's own axes, about the centre.
                          const double x1 = cp * 30 + sp * -35, y1 = -sp * 30 + cp * -35;
                          // scale above 1 means the radii cannot span the chord; multiplying both
                          // by it puts the start point exactly on the enlarged ellipse.
                          const double scale = std::sqrt(x1 * x1 / (60.0 * 60) + y1 * y1 / (20.0 * 20));
                          const double rx = 60 * scale, ry = 20 * scale;
                          // Starts at the start point's angle on the ellipse and sweeps half a
                          // turn, pi, in the increasing direction that sweep flag 1 asks for.
                          const double angle = std::atan2(y1 / ry, x1 / rx) + std::numbers::pi * t;
                          return Point{70 + cp * rx * std::cos(angle) - sp * ry * std::sin(angle),
                                       85 + sp * rx * std::cos(angle) + cp * ry * std::sin(angle)};
                      }}),
        ::testing::Values(0.2, 0.01)),
    [](const auto& info) {
        // 0.2 gives the _coarse suffix and 0.01 the _fine one, so both runs of a curve get
        // distinct names.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) > 0.1 ? "_coarse" : "_fine");
    });

// Arcs are checked exactly: every vertex on the circle, every chord within
// the tolerance of it (a chord strays most at its midpoint), the arc through
// the point that tells the four flag combinations apart.
struct ArcCase {
    // centre and radius describe the circle the arc must lie on; through separates arcs that share
    // both ends and the circle.
    const char* name;
    const char* path;
    Point centre;
    double radius;
    Point through;  // a point of the true arc half way along it
};

void PrintTo(const ArcCase& c, std::ostream* out) { *out << c.name; }

// Vertices must sit on the circle within 1e-7. A chord's midpoint lies inside by radius times (1 -
// cos(half its angle)), and that gap must stay within the tolerance; i % size adds the closing
// chord only for closed contours.
void expect_on_circle(const Contour& contour, Point centre, double radius, double tolerance) {
    for (const Point& p : contour.points)
        EXPECT_NEAR(distance(p, centre), radius, 1e-7);
    for (std::size_t i = 1; i <= contour.points.size(); ++i) {
        if (i == contour.points.size() && !contour.closed)
            break;
        const Point& a = contour.points[i - 1];
        const Point& b = contour.points[i % contour.points.size()];
        EXPECT_LE(radius - distance({(a.x + b.x) / 2, (a.y + b.y) / 2}, centre), tolerance + exact);
    }
}

class SvgArcs : public ::testing::TestWithParam<ArcCase> {};

TEST_P(SvgArcs, FlagsChooseTheArcAndItStaysWithinTheTolerance) {
    const double tolerance = 0.05;
    DrawingFiles files;
    const svg::Drawing drawing =
        files.read(mm_drawing("<path fill='none' stroke='black' d='" + std::string(GetParam().path) + "'/>"), tolerance);
    ASSERT_EQ(drawing.shapes.size(), 1u);
    const Contour& contour = drawing.shapes[0].contours.at(0);
    expect_on_circle(contour, GetParam().centre, GetParam().radius, tolerance);
    // Both centres serve two of the four flag pairs, so only the half-way point tells the chosen
    // arc apart.
    EXPECT_LE(distance_to(GetParam().through, contour), tolerance + exact);
}

// 28.2842712 is 40 / sqrt(2), the offset of the arc's midpoint 45 degrees round a circle of radius
// 40. The relative case reaches (50 + 90, 10 + 50) = (140, 60); half its chord, sqrt(45² + 25²) ≈
// 51.5, is over 40.
INSTANTIATE_TEST_SUITE_P(
    Flags, SvgArcs,
    ::testing::Values(
        // From the top (50, 10) to the right (90, 50) of circles of radius 40.
        ArcCase{"small_negative", "M50 10 A40 40 0 0 0 90 50", {90, 10}, 40, {90 - 28.2842712, 10 + 28.2842712}},
        ArcCase{"small_positive", "M50 10 A40 40 0 0 1 90 50", {50, 50}, 40, {50 + 28.2842712, 50 - 28.2842712}},
        ArcCase{"large_negative", "M50 10 A40 40 0 1 0 90 50", {50, 50}, 40, {50 - 28.2842712, 50 + 28.2842712}},
        ArcCase{"large_positive", "M50 10 A40 40 0 1 1 90 50", {90, 10}, 40, {90 + 28.2842712, 10 - 28.2842712}},
        // Relative, to (140, 60): too far for radius 40, so a half circle about the midpoint.
        ArcCase{"compact_flags_relative", "M50 10a40 40 0 1190 50", {95, 35}, std::sqrt(45.0 * 45 + 25 * 25), {120, -10}},
        ArcCase{"radii_too_small_are_scaled_up", "M0 100 A1 1 0 0 1 100 100", {50, 100}, 50, {50, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// The radius and tolerance are in mm, the sheet's units, checked after every transform.
struct CircleCase {
    const char* name;
    const char* element;
    Point centre;
    double radius;  // mm
    double tolerance;
};

void PrintTo(const CircleCase& c, std::ostream* out) { *out << c.name; }

class SvgCircles : public ::testing::TestWithParam<CircleCase> {};

TEST_P(SvgCircles, ClosedOnTheCircleAndWithinTheToleranceInMillimetres) {
    const CircleCase& c = GetParam();
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(c.element), c.tolerance);
    ASSERT_EQ(drawing.shapes.size(), 1u);
    ASSERT_EQ(drawing.shapes[0].contours.size(), 1u);
    const Contour& contour = drawing.shapes[0].contours[0];
    EXPECT_TRUE(contour.closed);
    // At least three points, however coarse the tolerance, so a closed contour still encloses an
    // area.
    EXPECT_GE(contour.points.size(), 3u);
    expect_on_circle(contour, c.centre, c.radius, c.tolerance);
}

// In scaled_up the circle of radius 10 becomes radius 40 only after scale(4), so chords judged in
// user units would need to hold within 0.01 / 4 = 0.0025. The single-radius ellipse is expected to
// use rx for ry as well.
INSTANTIATE_TEST_SUITE_P(
    Tolerances, SvgCircles,
    ::testing::Values(CircleCase{"coarse", "<circle cx='100' cy='100' r='40'/>", {100, 100}, 40, 0.05},
                      CircleCase{"fine", "<circle cx='100' cy='100' r='40'/>", {100, 100}, 40, 0.001},
                      CircleCase{"tiny_circle", "<circle cx='1' cy='1' r='0.5'/>", {1, 1}, 0.5, 0.2},
                      // The tolerance holds after the transform, not in user units.
                      CircleCase{"scaled_up", "<g transform='scale(4)'><circle cx='25' cy='25' r='10'/></g>",
                                 {100, 100}, 40, 0.01},
                      CircleCase{"ellipse_of_equal_radii", "<ellipse cx='100' cy='100' rx='40' ry='40'/>",
                                 {100, 100}, 40, 0.01},
                      CircleCase{"ellipse_with_one_radius", "<ellipse cx='100' cy='100' rx='40'/>", {100, 100}, 40,
                                 0.01}),
    [](const auto& info) { return std::string(info.param.name); });

// Axis-aligned ellipse, one full turn as t runs from 0 to 1, starting at angle 0.
std::function<Point(double)> ellipse(Point centre, double rx, double ry) {
    return [=](double t) {
        const double angle = 2 * std::numbers::pi * t;
        return Point{centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)};
    };
}

// Three routes to one ellipse at (60, 50) with radii 30 and 10: scale(3, 1) moves the circle's
// centre from x = 20 to 60, and in the rect rx = 100 is capped at half the width, 30, while the
// absent ry follows rx and is capped at half the height, 10.
TEST(SvgGeometry, EllipsesFromTheElementATransformAndAnOversizedCornerRadius) {
    const double tolerance = 0.02;
    const struct {
        const char* element;
        Point centre;
        double rx, ry;
    } cases[] = {
        {"<ellipse cx='60' cy='50' rx='30' ry='10'/>", {60, 50}, 30, 10},
        {"<g transform='scale(3,1)'><circle cx='20' cy='50' r='10'/></g>", {60, 50}, 30, 10},
        // Corner radii are clamped to half the sides: the rect becomes an ellipse.
        {"<rect x='30' y='40' width='60' height='20' rx='100'/>", {60, 50}, 30, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        // A fresh DrawingFiles per case, so each case's files stay apart.
        DrawingFiles files;
        const svg::Drawing drawing = files.read(mm_drawing(c.element), tolerance);
        ASSERT_EQ(drawing.shapes.size(), 1u);
        ASSERT_EQ(drawing.shapes[0].contours.size(), 1u);
        EXPECT_TRUE(drawing.shapes[0].contours[0].closed);
        expect_follows(drawing.shapes[0].contours[0], ellipse(c.centre, c.rx, c.ry), tolerance);
    }
}

TEST(SvgGeometry, RoundedRectHasStraightSidesAndQuarterEllipseCorners) {
    const double tolerance = 0.01;
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing("<rect x='10' y='20' width='60' height='40' rx='8' ry='5'/>"),
                                            tolerance);
    ASSERT_EQ(drawing.shapes.size(), 1u);
    const Contour& contour = drawing.shapes[0].contours.at(0);
    EXPECT_TRUE(contour.closed);
    // Every vertex on a side or on a corner's quarter ellipse.
    const Point corners[] = {{18, 25}, {62, 25}, {62, 55}, {18, 55}};
    for (const Point& p : contour.points) {
        // Straight sides are compared exactly, since their vertices need no arithmetic beyond the
        // corner offsets.
        const bool on_side = ((p.x == 10 || p.x == 70) && p.y >= 25 && p.y <= 55) ||
                             ((p.y == 20 || p.y == 60) && p.x >= 18 && p.x <= 62);
        bool on_corner = false;
        for (const Point& c : corners) {
            // Scaling by the corner radii turns the quarter ellipse into a unit circle, so a point
            // on it has hypot 1.
            const double dx = (p.x - c.x) / 8, dy = (p.y - c.y) / 5;
            on_corner = on_corner || std::abs(std::hypot(dx, dy) - 1) < 1e-9;
        }
        EXPECT_TRUE(on_side || on_corner) << p.x << ", " << p.y;
    }
    // Every point of the true corners near the polyline.
    const double quarter = std::numbers::pi / 2;
    for (int corner = 0; corner < 4; ++corner) {
        const Point c = corners[corner];
        for (int i = 0; i <= 100; ++i) {
            // Corner 0 (top left, y down) sweeps from pi to 3pi/2, left edge to top; each next
            // corner starts a quarter turn later, so corner 2 covers 0 to pi/2, bottom right.
            const double angle = quarter * (corner + 2) + quarter * i / 100;
            const Point p{c.x + 8 * std::cos(angle), c.y + 5 * std::sin(angle)};
            EXPECT_LE(distance_to(p, contour), tolerance + exact) << "corner " << corner;
        }
    }
}

}  // namespace
}  // namespace svg_test
