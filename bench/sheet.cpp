/*
 * Builds a Sheet from SheetOptions: a blank sheet with a 1 mm mark, a full-ink sheet with one
 * black rectangle, or a seeded plan of filled rooms, red axes, a black frame, thin lines and an
 * optional photo. For a plan, one Random seeded from options.seed is drawn from by add_areas and
 * then by add_lines, so a seed gives the same geometry only while those calls and their draws keep
 * this order. Each part adds the probes its plot must satisfy, and coordinates are rounded to the
 * hundredths of a mm that the writers print.
 */
#include "sheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "photo.h"

namespace bench {

namespace {

// SplitMix64: the same numbers on every platform and standard library, which
// std::uniform_real_distribution does not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    // Uniform in [low, high).
    double between(double low, double high) {
        m_state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits of z, times 2^-53, give a fraction in [0, 1) that a double holds
        // exactly; it is then scaled to the range.
        return low + (high - low) * static_cast<double>(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t m_state;
};

// Rounding to hundredths makes the written coordinates match the ones the probes were computed
// from.
double rounded(double mm) { return std::round(mm * 100) / 100; }

// The drawing's size on a page of `page_mm`: at least half a pixel less, at
// 254 dpi and above, whichever way the page was rounded to whole pixels.
double drawing_size(double page_mm) { return std::floor((page_mm - 0.05) * 100) / 100; }

Point rounded(Point p) { return {rounded(p.x), rounded(p.y)}; }

// The drawing frame's inset from the page edge; the band outside it stays
// paper.
constexpr double margin_mm = 15;
// Structural axes 6 m apart at 1:100, as on a building plan.
constexpr double axis_spacing_mm = 60;
constexpr double axis_width_mm = 0.35;
constexpr Colour axis_colour{200, 0, 0};
constexpr double frame_width_mm = 0.7;
constexpr Colour black{0, 0, 0};

// The pens of the thin lines, one layer each: width and colour.
struct Layer {
    double width_mm;
    Colour colour;
};
constexpr Layer layers[] = {{0.25, black}, {0.18, {0, 0, 160}}, {0.13, {0, 130, 0}}, {0.18, {90, 90, 90}}};

// Room and hatch fills.
constexpr Colour area_colours[] = {{255, 220, 150}, {170, 210, 255}, {200, 240, 190},
                                   {250, 190, 200}, {220, 200, 250}, {240, 240, 160}};
constexpr unsigned area_count = 60;

constexpr double photo_width_mm = 200, photo_height_mm = 150;

// The drawing frame in mm from the page's top-left corner, with y down.
struct Frame {
    double left, top, right, bottom;
};

void add_areas(Sheet& sheet, const Frame& frame, Random& random) {
    const double frame_width = frame.right - frame.left, frame_height = frame.bottom - frame.top;
    for (unsigned i = 0; i < area_count; ++i) {
        // Each room spans 2 to 8% of the frame in each direction, and its corner is drawn so that
        // the whole room stays inside the frame.
        const double w = random.between(0.02, 0.08) * frame_width, h = random.between(0.02, 0.08) * frame_height;
        const double x = random.between(frame.left, frame.right - w), y = random.between(frame.top, frame.bottom - h);
        Area area{{}, area_colours[i % std::size(area_colours)]};
        if (i % 2 == 0) {
            area.corners = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        } else {
            // An L-shaped room: the rectangle without its top-right quarter.
            area.corners = {{x, y}, {x + w / 2, y}, {x + w / 2, y + h / 2},
                            {x + w, y + h / 2}, {x + w, y + h}, {x, y + h}};
        }
        for (Point& corner : area.corners) corner = rounded(corner);
        sheet.areas.push_back(std::move(area));
    }
    // The first area is a rectangle (i = 0 is even), so corners 0 and 2 are opposite and their
    // midpoint lies inside it. Every fill, line colour and photo pixel is non-white, so this probe
    // stays ink whatever is drawn over it.
    const std::vector<Point>& first = sheet.areas.front().corners;
    const Point centre{(first[0].x + first[2].x) / 2, (first[0].y + first[2].y) / 2};
    sheet.probes.push_back({"area_centre", rounded(centre), true});
}

void add_grid_and_frame(Sheet& sheet, const Frame& frame) {
    // Axes start half a spacing in, at 15 + 30 = 45 mm, and repeat every 60 mm up to the frame's
    // far edge; grid_crossing probes the first crossing at 45, 45.
    for (double x = frame.left + axis_spacing_mm / 2; x < frame.right; x += axis_spacing_mm)
        sheet.strokes.push_back({{rounded(x), frame.top}, {rounded(x), frame.bottom}, axis_width_mm, axis_colour});
    for (double y = frame.top + axis_spacing_mm / 2; y < frame.bottom; y += axis_spacing_mm)
        sheet.strokes.push_back({{frame.left, rounded(y)}, {frame.right, rounded(y)}, axis_width_mm, axis_colour});
    const double first_axis = rounded(margin_mm + axis_spacing_mm / 2);
    sheet.probes.push_back({"grid_crossing", {first_axis, first_axis}, true});

    // The horizontal edges reach over the vertical ones, so the corners close.
    const double reach = frame_width_mm / 2;
    const Point top_left{frame.left, frame.top}, top_right{frame.right, frame.top};
    const Point bottom_left{frame.left, frame.bottom}, bottom_right{frame.right, frame.bottom};
    const auto edge = [&](Point from, Point to) { sheet.strokes.push_back({from, to, frame_width_mm, black}); };
    edge({top_left.x - reach, top_left.y}, {top_right.x + reach, top_right.y});
    edge(top_right, bottom_right);
    edge({bottom_right.x + reach, bottom_right.y}, {bottom_left.x - reach, bottom_left.y});
    edge(bottom_left, top_left);
    // The frame probe sits on the top edge at mid-width. The margin probe sits at 7.5, 7.5 mm,
    // inside a band that holds only the frame line's 0.35 mm half width.
    sheet.probes.push_back({"frame", {rounded(sheet.width_mm / 2), frame.top}, true});
    sheet.probes.push_back({"margin", {margin_mm / 2, margin_mm / 2}, false});
}

// Short lines, mostly horizontal or vertical as walls and details are, spread
// evenly over the frame; layer by layer, so each pen's lines come together.
void add_lines(Sheet& sheet, const Frame& frame, unsigned count, Random& random) {
    const double inset = 1;
    // Clamps points 1 mm inside the frame, so no line crosses the frame or reaches the margin.
    const auto inside = [&](Point p) {
        return rounded(Point{std::clamp(p.x, frame.left + inset, frame.right - inset),
                             std::clamp(p.y, frame.top + inset, frame.bottom - inset)});
    };
    const unsigned layer_count = std::size(layers);
    for (unsigned layer = 0; layer < layer_count; ++layer) {
        // Splits count over the layers, with the first ones taking the remainder: 10 lines give 3,
        // 3, 2, 2.
        const unsigned lines = count / layer_count + (layer < count % layer_count ? 1 : 0);
        for (unsigned i = 0; i < lines; ++i) {
            const double x = random.between(frame.left, frame.right), y = random.between(frame.top, frame.bottom);
            const Point from = inside({x, y});
            const double direction = random.between(0, 1);
            // 35% of lines are horizontal, 35% vertical and the rest at any angle; the extra draw
            // for that angle happens only in the last case.
            const double angle = direction < 0.35  ? 0
                                 : direction < 0.7 ? std::numbers::pi / 2
                                                   : random.between(0, std::numbers::pi);
            const double length = random.between(2, 40);
            // The end is clamped on its own, so a line near the frame comes out shorter than
            // length.
            const Point to = inside({from.x + length * std::cos(angle), from.y + length * std::sin(angle)});
            sheet.strokes.push_back({from, to, layers[layer].width_mm, layers[layer].colour});
        }
    }
}

void add_photo(Sheet& sheet, const Frame& frame) {
    // The photo's bottom-right corner sits 20 mm inside the frame's, and its 200 x 150 mm keep the
    // 4:3 shape of its 800 x 600 pixels.
    Photo photo{rounded(Point{frame.right - 20 - photo_width_mm, frame.bottom - 20 - photo_height_mm}),
                photo_width_mm, photo_height_mm, photo_pixels_wide, photo_pixels_high, photo_pixels()};
    sheet.probes.push_back(
        {"photo", rounded(Point{photo.top_left.x + photo_width_mm / 2, photo.top_left.y + photo_height_mm / 2}), true});
    sheet.photo = std::move(photo);
}

}  // namespace

Sheet make_sheet(const SheetOptions& options) {
    Sheet sheet{options.width_mm, options.height_mm, drawing_size(options.width_mm), drawing_size(options.height_mm),
                {}, {}, {}, {}, 0, 0};
    const Point centre = rounded(Point{sheet.width_mm / 2, sheet.height_mm / 2});
    switch (options.kind) {
    case SheetKind::blank:
        // The centre probe checks that nothing but the mark prints, and max_ink_share caps the
        // mark at 0.1% of the pixels.
        sheet.areas.push_back({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, black});
        sheet.probes.push_back({"mark", {0.5, 0.5}, true});
        sheet.probes.push_back({"centre", centre, false});
        sheet.max_ink_share = 0.001;
        return sheet;
    case SheetKind::full_ink:
        sheet.areas.push_back(
            {{{0, 0}, {sheet.width_mm, 0}, {sheet.width_mm, sheet.height_mm}, {0, sheet.height_mm}}, black});
        sheet.probes.push_back({"top_left", {0.5, 0.5}, true});
        sheet.probes.push_back({"centre", centre, true});
        sheet.probes.push_back({"bottom_right", rounded(Point{sheet.width_mm - 0.5, sheet.height_mm - 0.5}), true});
        sheet.min_ink_share = 0.999;
        sheet.max_ink_share = 1;
        return sheet;
    case SheetKind::plan:
        break;
    }
    // The frame is inset 15 mm on every side, and its far edges are rounded like every other
    // coordinate.
    const Frame frame{margin_mm, margin_mm, rounded(sheet.width_mm - margin_mm), rounded(sheet.height_mm - margin_mm)};
    Random random(options.seed);
    add_areas(sheet, frame, random);
    add_grid_and_frame(sheet, frame);
    add_lines(sheet, frame, options.lines, random);
    // add_photo draws no random numbers, so leaving the photo out changes nothing else on the
    // sheet.
    if (options.photo) add_photo(sheet, frame);
    sheet.min_ink_share = 0.001;
    sheet.max_ink_share = 0.9;
    return sheet;
}

}  // namespace bench
