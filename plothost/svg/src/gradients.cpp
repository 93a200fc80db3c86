/*
 * Turns a linearGradient or radialGradient element into a Gradient for painting a shape. It first
 * collects the chain of gradients the element refers to by href. It then takes each attribute from
 * the first element in the chain that gives it, and the stops from the first element that has any.
 * The gradient's space is to_mm, then the bounding-box mapping for objectBoundingBox units, then
 * gradientTransform. Coordinates are read as fractions of the box or as user-space lengths.
 * Degenerate gradients collapse to two equal stops. middle_color samples the stops at offset 0.5
 * for output that can only paint colours.
 */
#include "gradients.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bad_value.h"
#include "svg_names.h"
#include "text_scanner.h"

namespace svg::detail {

namespace {

// Gradients referring to gradients: real drawings use one or two.
constexpr int max_template_chain = 16;

bool is_gradient(std::string_view name) { return name == "linearGradient" || name == "radialGradient"; }

// The element and the gradients it refers to by href, nearest first.
std::vector<pugi::xml_node> template_chain(const pugi::xml_node& element, IdIndex& ids) {
    // The chain ends at a missing target, a target that is not a gradient, 16 elements, or a
    // target already in the chain. So A→B→A stops after B instead of looping.
    std::vector<pugi::xml_node> chain{element};
    for (pugi::xml_node next = ids.find(href_id(element));
         next && chain.size() < max_template_chain && is_gradient(svg_name(next, svg_prefix_at(next))) &&
         std::ranges::find(chain, next) == chain.end();
         next = ids.find(href_id(next)))
        chain.push_back(next);
    return chain;
}

// The first of the chain's values of the attribute; empty when none gives it.
pugi::xml_attribute inherited(const std::vector<pugi::xml_node>& chain, const char* name) {
    for (const pugi::xml_node& node : chain)
        if (const pugi::xml_attribute attribute = node.attribute(name))
            return attribute;
    return {};
}

// A coordinate of the gradient: a number or a percentage; a fraction of the
// box for objectBoundingBox units, a length or a percentage of `whole` for
// user space units.
double coordinate(const pugi::xml_attribute& attribute, double fallback, bool box_units, double whole) {
    if (!attribute)
        return fallback;
    // Percentages scale by 1 in box units and by `whole` in user space. With whole = 200, "50%"
    // gives 0.5 in box units and 100 in user space. In box units, plain numbers must be bare; only
    // user space accepts lengths with units.
    return within(attribute.name(), attribute.value(), [&] {
        const std::string_view text = trimmed(attribute.value());
        if (text.ends_with('%')) {
            TextScanner scan(text.substr(0, text.size() - 1));
            const double percent = scan.number();
            if (!scan.at_end())
                scan.fail("a percentage");
            return percent / 100 * (box_units ? 1 : whole);
        }
        if (box_units) {
            TextScanner scan(text);
            const double number = scan.number();
            if (!scan.at_end())
                scan.fail("a number");
            return number;
        }
        return parse_length(text);
    });
}

// Reads a stop offset as a number or a percentage, clamped into 0..1: "150%" gives 1, and "-0.2"
// gives 0.
double clamped_fraction(std::string_view text) {
    TextScanner scan(trimmed(text));
    double value = scan.number();
    if (scan.take('%'))
        value /= 100;
    if (!scan.at_end())
        scan.fail("the end of the number");
    return std::clamp(value, 0.0, 1.0);
}

// The stops of the first element of the chain that has any.
std::vector<Gradient::Stop> stops_of(const std::vector<pugi::xml_node>& chain) {
    std::vector<Gradient::Stop> stops;
    for (const pugi::xml_node& node : chain) {
        const std::string_view prefix = svg_prefix_at(node);
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element || svg_name(child, prefix) != "stop")
                continue;
            // stop-color and stop-opacity, as attributes or in the style.
            const ElementStyle style = element_style(child, Style{});
            double offset = 0;
            if (const pugi::xml_attribute attribute = child.attribute("offset"))
                offset = within("offset", attribute.value(), [&] { return clamped_fraction(attribute.value()); });
            // Offsets never go back.
            if (!stops.empty())
                offset = std::max(offset, stops.back().offset);
            // The stop's opacity multiplies the alpha of its colour, so a colour at 0.5 alpha with
            // opacity 0.5 gives 0.25.
            stops.push_back({offset, style.stop_color.color, style.stop_color.alpha * style.stop_opacity});
        }
        // Stops are never merged across the chain; the nearest element with any stop supplies all
        // of them.
        if (!stops.empty())
            break;
    }
    return stops;
}

Gradient::Spread spread_of(const pugi::xml_attribute& attribute) {
    const std::string_view value = trimmed(attribute.value());
    // A missing attribute, or an empty value, counts as pad.
    if (!attribute || value == "pad")
        return Gradient::Spread::pad;
    if (value == "reflect")
        return Gradient::Spread::reflect;
    if (value == "repeat")
        return Gradient::Spread::repeat;
    throw BadValue("spreadMethod: expected pad, reflect or repeat, not \"" + std::string(value) + "\"",
                   attribute.value());
}

Affine affine(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }

}  // namespace

std::optional<Gradient> read_gradient(const pugi::xml_node& element, IdIndex& ids, const Matrix& to_mm,
                                      const std::optional<Box>& box, const Box& viewport) {
    const std::string_view name = element ? svg_name(element, svg_prefix_at(element)) : std::string_view{};
    if (!is_gradient(name))
        return std::nullopt;
    const std::vector<pugi::xml_node> chain = template_chain(element, ids);
    Gradient gradient;
    gradient.kind = name == "linearGradient" ? Gradient::Kind::linear : Gradient::Kind::radial;
    gradient.stops = stops_of(chain);
    if (gradient.stops.empty())
        return gradient;  // no stops: paints nothing
    gradient.spread = spread_of(inherited(chain, "spreadMethod"));
    // A missing gradientUnits reads as an empty value, which is not userSpaceOnUse, so
    // objectBoundingBox is the default.
    const bool box_units = std::string_view(inherited(chain, "gradientUnits").value()) != "userSpaceOnUse";
    Matrix space = to_mm;
    // The scale applies first and then the translation, so the unit square lands on the box: (0.5,
    // 0.5) maps to the box's centre.
    if (box_units && box && box->width > 0 && box->height > 0)
        space = space * translation(box->x, box->y) * scaling(box->width, box->height);
    if (const pugi::xml_attribute transform = inherited(chain, "gradientTransform"))
        space = space * within("gradientTransform", transform.value(), [&] { return parse_transform(transform.value()); });
    // A single stop, an empty box in box units, or a singular space would give no usable gradient,
    // so the last stop is painted in to_mm alone.
    const bool one_colour = (box_units && !(box && box->width > 0 && box->height > 0)) || gradient.stops.size() == 1 ||
                            space.determinant() == 0;
    if (one_colour) {
        // Paints the last stop's colour all over.
        gradient.stops = {gradient.stops.back(), gradient.stops.back()};
        gradient.stops[0].offset = 0;
        gradient.stops[1].offset = 1;
        gradient.to_mm = affine(to_mm);
        return gradient;
    }
    gradient.to_mm = affine(space);
    const double width = viewport.width, height = viewport.height;
    // The reference for percentages of a radius in user space: for a 300 × 400 viewport it is
    // sqrt(125000) ≈ 353.6, so r = "50%" gives about 176.8.
    const double diagonal = std::sqrt((width * width + height * height) / 2);
    const auto at = [&](const char* attribute, double fallback, double whole) {
        return coordinate(inherited(chain, attribute), fallback, box_units, whole);
    };
    if (gradient.kind == Gradient::Kind::linear) {
        gradient.x1 = at("x1", 0, width);
        gradient.y1 = at("y1", 0, height);
        // By default x2 is the far edge, 1 in box units or the viewport width, so the gradient
        // runs left to right.
        gradient.x2 = at("x2", box_units ? 1 : width, width);
        gradient.y2 = at("y2", 0, height);
        return gradient;
    }
    const double half = 0.5;
    gradient.cx = at("cx", box_units ? half : width * half, width);
    gradient.cy = at("cy", box_units ? half : height * half, height);
    gradient.r = at("r", box_units ? half : diagonal * half, diagonal);
    // The focus defaults to the centre just read, so fx and fy follow cx and cy wherever those
    // came from.
    gradient.fx = at("fx", gradient.cx, width);
    gradient.fy = at("fy", gradient.cy, height);
    gradient.fr = at("fr", 0, diagonal);
    // A radius of zero is accepted; only a negative one is rejected.
    if (gradient.r < 0 || gradient.fr < 0)
        throw BadValue("r: negative radius");
    return gradient;
}

Color middle_color(const Gradient& gradient) {
    const std::vector<Gradient::Stop>& stops = gradient.stops;
    // Finds the first stop at or past the middle; the stops are already in order because stops_of
    // never lets offsets go back.
    const auto after = std::ranges::find_if(stops, [](const Gradient::Stop& s) { return s.offset >= 0.5; });
    if (after == stops.begin())
        return after->color;
    if (after == stops.end())
        return stops.back().color;
    const Gradient::Stop& a = *(after - 1);
    const Gradient::Stop& b = *after;
    // Interpolates between the stops on either side of 0.5. With a at 0.2 and red 255, and b at
    // 0.8 and red 0, t is 0.5 and red is lround(127.5), which is 128. Equal offsets give t = 1,
    // which is b's colour. Alpha is not mixed.
    const double t = b.offset > a.offset ? (0.5 - a.offset) / (b.offset - a.offset) : 1;
    const auto mix = [&](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b)};
}

}  // namespace svg::detail
