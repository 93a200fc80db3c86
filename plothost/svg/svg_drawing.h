// The drawing reader of `plothost plot`: an SVG file, as CAD programs export
// it, turned into a flat list of shapes and images in millimetres, each with
// the clip region it is drawn in.
//
// Coordinates are millimetres from the drawing's top-left corner, x to the
// right and y DOWN (the SVG orientation; the plot command turns the page).
// Curves, arcs, circles, ellipses, rounded corners and glyph outlines come
// back as polylines that stay within the caller's tolerance of the true curve.
//
// What is read:
// - Shapes: path (every command, implicit repeats, compact numbers such as
//   "-.5.5" and "1e-3"), line, polyline, polygon, rect (rx/ry corners),
//   circle, ellipse; containers g and a, nested to any depth up to
//   max_nesting_depth.
// - Text: text with tspan and a inside it (x, y, dx, dy, also as lists per
//   character; font-family, font-size, font-weight, font-style, text-anchor
//   per chunk; fill and stroke), UTF-8, kerned, whitespace collapsed. Glyphs
//   are the outlines of the font fontconfig finds, drawn as shapes of
//   element "text" under the nonzero rule; a family that is not installed is
//   drawn in DejaVu Sans and listed in Drawing::substituted.
// - Images: image with PNG or JPEG pixels, embedded as a base64 data URI or
//   linked by a path relative to the drawing's folder (href or xlink:href),
//   placed by x, y, width, height (absent: the image's own size in px),
//   preserveAspectRatio (slice cuts the image to its viewport) and the
//   transform. The reader checks each image's header; its pixels are decoded
//   row by row when it is plotted (image_rows.h). A greyscale PNG of one bit
//   per pixel is bitonal data. Images in other formats are skipped.
// - Clip paths: clip-path="url(#id)" on any drawn element or group, in the
//   attribute or the style; clipPath with shapes, text and use of those,
//   clip-rule, its own transform, clipPathUnits userSpaceOnUse or
//   objectBoundingBox (the box of the element's shapes, texts and images, a
//   group's included, what use elements inside it draw excluded), and a
//   clip-path on the clipPath itself. Nested clips are intersected exactly
//   (with Clipper), so every element has one clip region.
// - Reuse: use (href or xlink:href to any element: shapes, groups, text,
//   images, other uses; x and y; a symbol with its viewBox scaled into the
//   use's width and height), nested svg (x, y, width, height, percentages of
//   the enclosing viewport, viewBox, preserveAspectRatio). Both cut their
//   content to their viewport, as SVG's default overflow says.
// - transform on every element: matrix, translate, scale, rotate (with a
//   centre), skewX, skewY, and lists of them.
// - Paint: fill, stroke, stroke-width, stroke-dasharray, stroke-dashoffset,
//   stroke-linecap, stroke-linejoin (miter-clip and arcs drawn as miter),
//   stroke-miterlimit, fill-rule, color, fill-opacity, stroke-opacity,
//   given as presentation attributes or in the style attribute ("a:b;c:d",
//   which wins over attributes; CSS comments in it are skipped), inherited
//   from enclosing groups. Colours: the CSS colour names, #rgb, #rgba,
//   #rrggbb, #rrggbbaa, rgb() and rgba() with numbers or percentages, hsl()
//   and hsla(), none, transparent, currentColor; an icc-color() after an
//   sRGB colour is ignored and the sRGB colour drawn. SVG defaults: fill
//   black, stroke none, stroke width 1 user unit, fill rule nonzero.
// - Opacity: a colour's alpha times fill-opacity (or stroke-opacity) is the
//   shape's fill_opacity (stroke_opacity); an element or group with opacity
//   below 1 is a Group that its shapes and images name (an element's fill
//   and stroke are composed together, then laid over what lies beneath).
//   Paint or elements at opacity 0 are not drawn.
// - Strokes: the outline a stroke paints (caps, joins, miter limit, dashes)
//   is built in the element's user space and then transformed (stroker.h),
//   so a skew or unequal scale widens it as it widens the shape; zero-length
//   subpaths show their round or square caps. Shape::stroke_width_mm is the
//   width scaled by the geometric mean of the transform's axis scales, for
//   a device that draws a stroke thinner than a pixel as a hairline.
// - Gradients: linearGradient and radialGradient (with a focal point and a
//   focal radius) as fill or stroke, in objectBoundingBox or userSpaceOnUse
//   units, gradientTransform, spreadMethod pad, reflect or repeat, stops
//   with stop-color and stop-opacity, and attributes and stops taken from
//   the gradients they refer to by href: a Gradient of the drawing that the
//   shape names (gradients.h). A gradient without stops paints nothing; one
//   of a single stop, or over a shape of no width or height, paints its
//   last stop's colour.
// - CSS style sheets: style elements (text/css) anywhere in the drawing,
//   their rules matched by type, class, id and attribute selectors with the
//   descendant and child combinators (style_sheet.h), in the cascade:
//   presentation attributes, then rules by specificity and order, then the
//   style attribute, then !important rules.
// - Entities declared in the DOCTYPE's internal subset are expanded.
// - Lengths of geometry (x, y, width, height, cx, cy, r, rx, ry, x1..y2) in
//   em and ex (the element's font size, ex half of it), rem (the root's), vw,
//   vh, vmin, vmax (the root viewport) and percentages of the nearest
//   viewport: its width, its height, or for r its normalised diagonal; the
//   same units place nested svg elements and uses.
// - Conditional processing: an element whose requiredFeatures (SVG 1.1
//   static features), requiredExtensions (none supported) or systemLanguage
//   (against "en") fails is not drawn; a switch draws its first child
//   element that passes.
// - Size: width and height of the root svg in mm, cm, in, pt, pc or px (96 px
//   to the inch; a plain number is px). The viewBox maps user units onto that
//   size honouring preserveAspectRatio (default xMidYMid meet; "slice" only
//   scales, nothing is clipped: the page clips). Without width and height (or
//   with percentages) the viewBox size is taken as px. A transform on the root
//   svg applies to its content, inside the viewBox mapping.
//
// Simplifications, chosen on purpose:
// - A dashed stroke is a shape of open dashes; its fill, if any, is a shape
//   of its own just before it.
// - An open subpath is filled as if closed (the SVG rule) but stroked open.
//
// Not drawn, listed once each in Drawing::skipped, because CAD exports
// rarely use them and drawing them needs an engine of their own:
// textPath, foreignObject and any unknown element (their
// content is not visited); "image in a format other than PNG or JPEG"; and
// effects that an element asks for: "mask", "filter", "marker", a
// "clipPath" given as a shape (inset(), circle()) rather than a reference,
// and "pattern" paint (drawn with its fallback colour when one is given,
// otherwise not painted). defs, symbol, clipPath, linearGradient,
// radialGradient, metadata, title, desc and elements of other XML
// namespaces are not drawn where they
// stand, silently.
//
// Faults follow SVG's error rules, and each is listed in Drawing::skipped
// as "line N: <element> reason (outcome)": a property with a value that is
// not valid is ignored ("ignored"); path data is drawn up to its first fault
// ("drawn up to there"); an element with bad numbers (NaN and infinity are
// not numbers), unknown units, percentages in geometry, negative sizes,
// coordinates beyond max_coordinate_mm, a bad transform, a use or clip-path
// that refers to a missing element or, directly or through others, to
// itself, or an image that is missing, not a regular file, on the network,
// not valid base64, or whose header is damaged or larger than
// max_image_side, is left out with what it holds ("the element is left
// out"); the rest is drawn.
//
// The drawing is refused with a ReadError for malformed XML, a root svg
// without a usable size or viewBox, and the limits that keep absurd input
// from exhausting the machine: more than max_points points after flattening
// (dashes, stroke outlines and glyphs included), nesting beyond
// max_nesting_depth, more than max_use_copies elements drawn through use,
// clip paths clipped by clip paths more than 64 deep, an objectBoundingBox
// of content nested more than 256 deep, entities that expand the drawing by
// more than 64 MiB, files larger than max_file_bytes, and anything that is
// not a regular file (a FIFO or a folder is refused without waiting).
// Reading takes time and memory linear in the size of the file (and in what
// use elements draw again).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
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

// Maps (x, y) to (a x + c y + e, b x + d y + f).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
};

// A gradient paint: colours that change along a line (linear) or from a
// focal circle out to a circle (radial), given in the gradient's own space.
struct Gradient {
    enum class Kind { linear, radial };
    // Beyond the ends: the end colours go on (pad), the gradient is mirrored
    // (reflect) or starts again (repeat).
    enum class Spread { pad, reflect, repeat };
    struct Stop {
        double offset;  // 0..1, not below the previous stop's
        Color color;
        double opacity;  // 0..1
    };
    Kind kind = Kind::linear;
    Spread spread = Spread::pad;
    std::vector<Stop> stops;  // at least two
    Affine to_mm;  // the gradient's space to drawing millimetres; invertible
    // Linear: from (x1, y1) at offset 0 to (x2, y2) at offset 1. Radial: the
    // focal circle (fx, fy, fr) at offset 0 to the circle (cx, cy, r) at 1.
    double x1 = 0, y1 = 0, x2 = 1, y2 = 0;
    double cx = 0.5, cy = 0.5, r = 0.5, fx = 0.5, fy = 0.5, fr = 0;
};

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
    std::string_view element;  // "path", "rect", "text", ... for messages
    std::size_t line;  // line of the element in the file
    // The clip region the shape is drawn in (an index of Drawing::clips);
    // none when it is not clipped.
    std::optional<std::size_t> clip = std::nullopt;
    // The area the stroke paints (its caps, joins and dashes included) as
    // contours filled together under the nonzero rule (stroker.h); empty
    // when the stroke is drawn as a line of stroke_width_mm through the
    // contours, with miter joins and butt ends.
    std::vector<Contour> stroke_outline = {};
    // How much of the fill and of the stroke covers what lies beneath:
    // 1 opaque, down to 0 (not painted at all).
    double fill_opacity = 1;
    double stroke_opacity = 1;
    // The group the shape is composed in (an index of Drawing::groups); none
    // when it lies directly on the page.
    std::optional<std::size_t> group = std::nullopt;
    // A gradient (an index of Drawing::gradients) that paints the fill or the
    // stroke in place of its colour; `fill` or `stroke` then holds the
    // gradient's middle colour, for a renderer that draws colours only.
    std::optional<std::size_t> fill_gradient = std::nullopt;
    std::optional<std::size_t> stroke_gradient = std::nullopt;
};


// The pixels of an image: the bytes of a data URI in the drawing, or a file
// the drawing links to. The reader checks the header; the pixels are decoded
// row by row when the image is plotted (image_rows.h). TIFF comes only from
// an image file plotted as a drawing of its own (image_drawing.h).
struct ImageData {
    enum class Format { png, jpeg, tiff };
    // What the pixels hold: opaque colour, colour with transparent parts
    // (an alpha channel or a transparent colour), or black and white only
    // (a greyscale PNG of one bit per pixel: black is ink, white is paper).
    enum class Pixels { opaque, transparent, bitonal };

    Format format = Format::png;
    std::filesystem::path file;  // a linked image; empty for an embedded one
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;  // an embedded image; null for a linked one
    std::uint32_t width = 0, height = 0;  // pixels, both at least 1
    Pixels pixels = Pixels::opaque;
};

// One drawn image element.
struct Image {
    ImageData data;
    // The image's pixel grid (x right, y down from its top-left corner, one
    // unit a pixel, so the image spans 0..width x 0..height) in drawing
    // millimetres.
    Affine to_mm;
    std::optional<std::size_t> clip;  // as for Shape
    // Drawing order: the image comes after shapes[0 .. before_shape - 1]
    // and before the shape at before_shape (and after earlier images).
    std::size_t before_shape;
    std::size_t line;  // line of the element in the file
    std::optional<std::size_t> group = std::nullopt;  // as for Shape
};

// Content drawn as one at an opacity (an element or group with opacity
// below 1): its shapes and images are first composed among themselves, then
// laid over what lies beneath at `opacity`.
struct Group {
    double opacity;  // above 0, below 1
    std::optional<std::size_t> parent;  // the group it lies in, if any
};

// A clip region: closed contours in millimetres; a point is inside when it
// lies inside an odd number of them (the contours do not cross each other).
struct ClipRegion {
    std::vector<Contour> contours;
};

struct Drawing {
    double width_mm, height_mm;
    std::vector<Shape> shapes;  // in drawing order
    std::vector<Image> images;  // in drawing order, placed among the shapes by before_shape
    std::vector<ClipRegion> clips;  // the regions shapes and images name
    // What the drawing holds but the shapes do not show, each name once, in
    // the order first met (see the list at the top of this file).
    std::vector<std::string> skipped;
    // Substitutions made to draw what the drawing asks for (a font that is
    // not installed, drawn in another one), each once.
    std::vector<std::string> substituted;
    std::vector<Group> groups = {};  // the groups shapes and images name; a parent comes before its groups
    std::vector<Gradient> gradients = {};  // the gradients shapes name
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
inline constexpr std::uint32_t max_image_side = 1000000;  // pixels across or down an image
inline constexpr std::size_t max_use_copies = std::size_t{1} << 20;  // elements drawn again through use

// Reads the drawing in `file`. Curves and arcs are flattened so that no point
// of the true curve is farther than tolerance_mm from the polyline and no
// point of the polyline farther than tolerance_mm from the curve.
// Throws ReadError when the file cannot be read or is not a drawing this
// reader accepts, std::invalid_argument when tolerance_mm is not a positive
// finite number.
Drawing read_svg(const std::filesystem::path& file, double tolerance_mm);

}  // namespace svg
