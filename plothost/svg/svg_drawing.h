// The drawing reader of `plothost plot`: an SVG file, as CAD programs export
// it, turned into a flat list of shapes in millimetres.
//
// Coordinates are millimetres from the drawing's top-left corner, x to the
// right and y DOWN (the SVG orientation; the plot command turns the page).
// Curves, arcs, circles, ellipses and rounded corners come back as polylines
// that stay within the caller's tolerance of the true curve.
//
// What is read:
// - Shapes: path (every command, implicit repeats, compact numbers such as
//   "-.5.5" and "1e-3"), line, polyline, polygon, rect (rx/ry corners),
//   circle, ellipse; containers g and a, nested to any depth up to
//   max_nesting_depth.
// - transform on every element: matrix, translate, scale, rotate (with a
//   centre), skewX, skewY, and lists of them.
// - Paint: fill, stroke, stroke-width, fill-rule, color, given as
//   presentation attributes or in the style attribute ("a:b;c:d", which wins
//   over attributes), inherited from enclosing groups. Colours: the CSS
//   colour names, #rgb, #rrggbb, rgb() with numbers or percentages, none,
//   transparent, currentColor. SVG defaults: fill black, stroke none, stroke
//   width 1 user unit, fill rule nonzero.
// - Size: width and height of the root svg in mm, cm, in, pt, pc or px (96 px
//   to the inch; a plain number is px). The viewBox maps user units onto that
//   size honouring preserveAspectRatio (default xMidYMid meet; "slice" only
//   scales, nothing is clipped: the page clips). Without width and height (or
//   with percentages) the viewBox size is taken as px. A transform on the root
//   svg applies to its content, inside the viewBox mapping.
//
// Simplifications, chosen on purpose:
// - The stroke width is scaled by the geometric mean of the transform's two
//   axis scales (the square root of its determinant's magnitude), so a
//   non-uniform scale gives a stroke of one width, not a varying one.
// - Opacities are ignored, except that a paint with fill-opacity or
//   stroke-opacity 0 is not painted and an element with opacity 0 (or
//   display none, or visibility hidden) is not drawn.
// - An open subpath is filled as if closed (the SVG rule) but stroked open.
//
// Not drawn, listed once each in Drawing::skipped: elements such as image,
// text, use, switch, style, a nested svg or any unknown element (their content
// is not visited), and effects that an element asks for: "clipPath", "mask",
// "filter", "marker", "stroke-dasharray" (the stroke is drawn solid), and
// "gradient or pattern" paint (drawn with its fallback colour when one is
// given, otherwise not painted). defs, symbol, metadata,
// title, desc and elements of other XML namespaces are ignored silently.
//
// Bad input is a ReadError, never a partial drawing: malformed XML, bad path
// data or numbers (NaN and infinity are not numbers), unknown units,
// percentages in geometry, negative sizes, coordinates beyond
// max_coordinate_mm, more than max_points points after flattening, nesting
// beyond max_nesting_depth, files larger than max_file_bytes, and anything
// that is not a regular file (a FIFO or a folder is refused without waiting).
// Reading takes time and memory linear in the size of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace svg {

struct Point {
    double x, y;  // millimetres; y grows downwards
};

struct Color {
    std::uint8_t r, g, b;
    friend bool operator==(const Color&, const Color&) = default;
};

enum class FillRule { nonzero, evenodd };

// One subpath. A closed contour's stroke joins its last point to its first;
// the first point is not repeated at the end.
struct Contour {
    std::vector<Point> points;  // at least two
    bool closed;
};

// One drawn element. A path with several subpaths is one shape with several
// contours, filled together under its fill rule. Every shape has a fill or a
// stroke (or both).
struct Shape {
    std::vector<Contour> contours;
    std::optional<Color> fill;  // fills every contour, open ones as if closed
    FillRule fill_rule;
    std::optional<Color> stroke;
    double stroke_width_mm;  // > 0 when stroke is set, 0 otherwise
    std::string_view element;  // "path", "rect", ... for messages
    std::size_t line;  // line of the element in the file
};

struct Drawing {
    double width_mm, height_mm;
    std::vector<Shape> shapes;  // in drawing order
    // What the drawing holds but the shapes do not show, each name once, in
    // the order first met (see the list at the top of this file).
    std::vector<std::string> skipped;
};

// A drawing that cannot be read. what() is "FILE:LINE: reason", or
// "FILE: reason" where no line applies (the file cannot be opened, is too
// large, ...).
class ReadError : public std::runtime_error {
public:
    ReadError(const std::filesystem::path& file, std::size_t line, const std::string& reason);

    const std::filesystem::path& file() const { return m_file; }
    std::size_t line() const { return m_line; }  // 0 when no line applies
    const std::string& reason() const { return m_reason; }

private:
    std::filesystem::path m_file;
    std::size_t m_line;
    std::string m_reason;
};

// Limits that keep absurd input from exhausting the machine.
inline constexpr std::uintmax_t max_file_bytes = std::uintmax_t{512} << 20;  // 512 MiB
inline constexpr double max_coordinate_mm = 1e6;  // 1 km from the drawing's origin, any direction
inline constexpr std::size_t max_points = std::size_t{1} << 26;  // 64 Mi points (1 GiB) in all
inline constexpr std::size_t max_nesting_depth = 4096;  // elements inside elements

// Reads the drawing in `file`. Curves and arcs are flattened so that no point
// of the true curve is farther than tolerance_mm from the polyline and no
// point of the polyline farther than tolerance_mm from the curve.
// Throws ReadError when the file cannot be read or is not a drawing this
// reader accepts, std::invalid_argument when tolerance_mm is not a positive
// finite number.
Drawing read_svg(const std::filesystem::path& file, double tolerance_mm);

}  // namespace svg
