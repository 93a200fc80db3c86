// A generated CAD sheet: the geometry that bench_sheet writes twice, as SVG
// for plothost and as PostScript for Ghostscript, and the probes that
// bench_check looks at in both plots.
//
// Coordinates are millimetres from the top-left corner of the printable
// area, x to the right and y down, rounded to 0.01 mm so that both files
// carry the same numbers. The sheet fills the printable area: plothost
// places a drawing 1:1 from that corner, and Ghostscript's page is given the
// printable area's size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Point {
    double x, y;
};

struct Colour {
    std::uint8_t r, g, b;
    bool operator==(const Colour&) const = default;
};

// A straight stroke with butt ends.
struct Stroke {
    Point from, to;
    double width_mm;
    Colour colour;
};

// A filled polygon (convex or L-shaped; it never crosses itself).
struct Area {
    std::vector<Point> corners;
    Colour colour;
};

// An opaque RGB picture stretched over a rectangle of the sheet.
struct Photo {
    Point top_left;
    double width_mm, height_mm;
    unsigned pixels_wide, pixels_high;
    std::vector<std::uint8_t> rgb;  // row by row, top row first
};

// A position whose pixel must (ink) or must not (paper) carry ink.
struct Probe {
    std::string name;
    Point at;
    bool ink;
};

// Drawn in this order: areas, strokes, photo.
struct Sheet {
    double page_width_mm, page_height_mm;  // the printable area
    // The drawing: the page less a little, so that a page of whole pixels
    // never clips it.
    double width_mm, height_mm;
    std::vector<Area> areas;
    std::vector<Stroke> strokes;
    std::optional<Photo> photo;
    std::vector<Probe> probes;
    // The share of inked pixels a plot of the sheet must lie within.
    double min_ink_share, max_ink_share;
};

enum class SheetKind {
    plan,      // building-plan grid, frame, thin lines, coloured areas, photo
    // Nothing but a 1 mm black square in the top-left corner: a page on
    // which nothing at all is drawn sends no printer data.
    blank,
    full_ink,  // one black rectangle over the whole page
};

struct SheetOptions {
    SheetKind kind = SheetKind::plan;
    double width_mm = 0, height_mm = 0;  // the printable area
    unsigned lines = 50000;
    bool photo = true;
    std::uint64_t seed = 1;
};

// The same options always give the same sheet.
Sheet make_sheet(const SheetOptions& options);

}  // namespace bench
