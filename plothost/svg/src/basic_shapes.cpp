/*
 * Turns the geometry attributes of SVG's basic shapes and of path into move, line, arc and close
 * commands on an Outline, found by element name in a constant table. Each attribute is parsed with
 * parse_length against the LengthBasis and the axis its percentages refer to, and any fault is
 * rethrown by within with the attribute's name in front, while a LimitError passes through
 * unchanged. Sizes and radii are read before a zero size is tested, so a negative value is refused
 * even on a shape that draws nothing.
 */
#include "basic_shapes.h"

#include <algorithm>
#include <array>
#include <optional>

#include "bad_value.h"
#include "path_data.h"
#include "text_scanner.h"

namespace svg::detail {

namespace {

// The viewport size a geometry attribute's percentage is of.
Axis axis_of(std::string_view name) {
    // r takes Axis::other; names starting with x (x, x1, x2), and cx, width and rx, are
    // horizontal; every other name, such as y2, cy, ry or height, falls to vertical.
    if (name == "r")
        return Axis::other;
    const bool horizontal = name.starts_with('x') || name == "cx" || name == "width" || name == "rx";
    return horizontal ? Axis::horizontal : Axis::vertical;
}

// A geometry attribute in user units, nullopt when absent.
std::optional<double> optional_length(const pugi::xml_node& element, const char* name, const LengthBasis& basis) {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute)
        return std::nullopt;
    return within(name, attribute.value(), [&] { return parse_length(attribute.value(), basis, axis_of(name)); });
}

// An absent attribute counts as 0, so a rect without x and y sits at the origin, and a line
// without attributes runs from (0, 0) to (0, 0).
double length(const pugi::xml_node& element, const char* name, const LengthBasis& basis) {
    return optional_length(element, name, basis).value_or(0.0);
}

// A size: absent is 0, negative is an error.
double size(const pugi::xml_node& element, const char* name, const LengthBasis& basis) {
    const double value = length(element, name, basis);
    if (value < 0)
        throw BadValue(std::string(name) + ": negative size", element.attribute(name).value());
    return value;
}

// rx/ry of rect and ellipse: a missing or "auto" radius takes the other one.
std::optional<double> radius(const pugi::xml_node& element, const char* name, const LengthBasis& basis) {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute || std::string_view(attribute.value()) == "auto")
        return std::nullopt;
    return size(element, name, basis);
}

void draw_path(const pugi::xml_node& element, const LengthBasis&, Outline& outline) {
    const pugi::xml_attribute d = element.attribute("d");
    within("d", d.value(), [&] { draw_path_data(d.value(), outline); });
}

void draw_rect(const pugi::xml_node& element, const LengthBasis& basis, Outline& outline) {
    const double x = length(element, "x", basis), y = length(element, "y", basis);
    const double w = size(element, "width", basis), h = size(element, "height", basis);
    const std::optional<double> given_rx = radius(element, "rx", basis), given_ry = radius(element, "ry", basis);
    if (w == 0 || h == 0)
        return;
    // Each radius falls back to the other and is capped at half its side: rx="5" alone, on a rect
    // 8 wide and 20 high, gives rx 4 and ry 5.
    const double rx = std::min(given_rx.value_or(given_ry.value_or(0.0)), w / 2);
    const double ry = std::min(given_ry.value_or(given_rx.value_or(0.0)), h / 2);
    // Either radius 0 leaves square corners: four lines around the rect from its top-left corner.
    if (rx == 0 || ry == 0) {
        outline.move_to({x, y});
        outline.line_to({x + w, y});
        outline.line_to({x + w, y + h});
        outline.line_to({x, y + h});
        outline.close();
        return;
    }
    // Clockwise on the page (y down), one quarter ellipse per corner.
    const auto corner = [&](double to_x, double to_y) { outline.arc_to(rx, ry, 0, false, true, {to_x, to_y}); };
    outline.move_to({x + rx, y});
    outline.line_to({x + w - rx, y});
    corner(x + w, y + ry);
    outline.line_to({x + w, y + h - ry});
    corner(x + w - rx, y + h);
    outline.line_to({x + rx, y + h});
    corner(x, y + h - ry);
    outline.line_to({x, y + ry});
    corner(x + rx, y);
    outline.close();
}

// Two half ellipses with the sweep flag set, from the rightmost point to the leftmost and back. A
// zero radius draws nothing at all.
void draw_ellipse_outline(Outline& outline, double cx, double cy, double rx, double ry) {
    if (rx == 0 || ry == 0)
        return;
    outline.move_to({cx + rx, cy});
    outline.arc_to(rx, ry, 0, false, true, {cx - rx, cy});
    outline.arc_to(rx, ry, 0, false, true, {cx + rx, cy});
    outline.close();
}

void draw_circle(const pugi::xml_node& element, const LengthBasis& basis, Outline& outline) {
    const double r = size(element, "r", basis);
    draw_ellipse_outline(outline, length(element, "cx", basis), length(element, "cy", basis), r, r);
}

void draw_ellipse(const pugi::xml_node& element, const LengthBasis& basis, Outline& outline) {
    // The same fallback as for rect but without a cap, so a lone rx="3" makes a circle of radius
    // 3.
    const std::optional<double> rx = radius(element, "rx", basis), ry = radius(element, "ry", basis);
    draw_ellipse_outline(outline, length(element, "cx", basis), length(element, "cy", basis), rx.value_or(ry.value_or(0.0)),
                         ry.value_or(rx.value_or(0.0)));
}

void draw_line(const pugi::xml_node& element, const LengthBasis& basis, Outline& outline) {
    // No zero check here: a line of length 0 is still a move and a line_to, and the table marks
    // line as never filled.
    outline.move_to({length(element, "x1", basis), length(element, "y1", basis)});
    outline.line_to({length(element, "x2", basis), length(element, "y2", basis)});
}

// The points attribute: pairs of numbers separated by whitespace or commas.
void draw_points(const pugi::xml_node& element, Outline& outline, bool closed) {
    const pugi::xml_attribute points = element.attribute("points");
    within("points", points.value(), [&] {
        TextScanner scan(points.value());
        bool first = true;
        scan.skip_space();
        while (!scan.at_end()) {
            const double x = scan.number();
            scan.skip_separator();
            // A number followed only by separators makes an odd count: "1,2 3" fails at its end,
            // at the scanner's position.
            if (scan.at_end())
                throw BadValue("an odd number of coordinates", scan.position());
            const Vec p{x, scan.number()};
            first ? outline.move_to(p) : outline.line_to(p);
            first = false;
            scan.skip_separator();
        }
    });
    if (closed)
        outline.close();
}

void draw_polyline(const pugi::xml_node& element, const LengthBasis&, Outline& outline) {
    draw_points(element, outline, false);
}

void draw_polygon(const pugi::xml_node& element, const LengthBasis&, Outline& outline) {
    draw_points(element, outline, true);
}

// Every kind is fillable except line. polyline and polygon ignore the basis because their points
// are read as plain numbers.
constexpr std::array<ShapeKind, 7> kinds{{
    {"path", true, draw_path},
    {"rect", true, draw_rect},
    {"circle", true, draw_circle},
    {"ellipse", true, draw_ellipse},
    {"line", false, draw_line},
    {"polyline", true, draw_polyline},
    {"polygon", true, draw_polygon},
}};

}  // namespace

const ShapeKind* shape_kind(std::string_view element_name) {
    // A linear search over the seven entries that needs an exact, case-sensitive name.
    const auto found = std::ranges::find(kinds, element_name, &ShapeKind::name);
    return found == kinds.end() ? nullptr : &*found;
}

}  // namespace svg::detail
