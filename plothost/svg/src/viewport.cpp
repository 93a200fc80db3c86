/*
 * Works out how the root svg element's user units map to millimetres. root_viewport reads the
 * viewBox and takes each page side from width or height in mm, or else from the viewBox side
 * counted as CSS px, and then checks it. With a viewBox, fit maps it into a page-sized box
 * according to preserveAspectRatio; without one, user units are px scaled to mm.
 */
#include "viewport.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "bad_value.h"
#include "svg_drawing.h"
#include "text_scanner.h"

namespace svg::detail {

namespace {

// 25.4 mm per inch over 96 px per inch, about 0.2646.
constexpr double mm_per_px = 25.4 / 96.0;

}  // namespace

std::optional<Box> view_box(const pugi::xml_node& svg) {
    const pugi::xml_attribute attribute = svg.attribute("viewBox");
    if (!attribute)
        return std::nullopt;
    return within("viewBox", attribute.value(), [&] {
        TextScanner scan(attribute.value());
        std::array<double, 4> v{};
        for (double& value : v) {
            // The separator is skipped before every number, the first one too, so the four numbers
            // may be split by whitespace with at most one comma each.
            scan.skip_separator();
            value = scan.number();
        }
        scan.skip_space();
        if (!scan.at_end())
            scan.fail("the end of the viewBox");
        if (!(v[2] > 0 && v[3] > 0))
            throw BadValue("width and height must be positive", attribute.value());
        return std::optional(Box{v[0], v[1], v[2], v[3]});
    });
}

namespace {

// width or height in mm; nullopt when absent or a percentage, which has
// nothing to be a percentage of in a drawing file.
std::optional<double> size_mm(const pugi::xml_node& svg, const char* name) {
    const pugi::xml_attribute attribute = svg.attribute(name);
    const std::string_view text = attribute.value();
    // A missing attribute is tested first. A '%' anywhere in the value drops it, so the viewBox
    // supplies that side.
    if (!attribute || text.find('%') != std::string_view::npos)
        return std::nullopt;
    return within(name, text.data(), [&] { return std::optional(parse_length_mm(text)); });
}

double checked_size(std::optional<double> mm, std::optional<double> from_view_box, const char* name,
                    const pugi::xml_node& svg) {
    if (!mm && !from_view_box)
        throw BadValue(std::string("the drawing has no ") + name +
                       ": give the svg element width and height or a viewBox");
    // An explicit size wins; otherwise a viewBox width of 96 gives 25.4 mm.
    const double value = mm ? *mm : *from_view_box * mm_per_px;
    const char* const where = svg.attribute(name).value();
    // Written negated so that NaN fails as well as 0 and negative sizes.
    if (!(value > 0))
        throw BadValue(std::string(name) + ": the drawing's size must be positive", where);
    if (!(value <= max_coordinate_mm))
        throw BadValue(std::string(name) + ": the drawing is larger than " +
                           std::to_string(static_cast<long>(max_coordinate_mm)) + " mm",
                       where);
    return value;
}

}  // namespace

AspectRatio aspect_ratio(const pugi::xml_node& svg) {
    const pugi::xml_attribute attribute = svg.attribute("preserveAspectRatio");
    AspectRatio result;
    if (!attribute)
        return result;
    TextScanner scan(attribute.value());
    const auto next_word = [&] {
        scan.skip_space();
        return scan.word();
    };
    const auto fraction = [](std::string_view word) { return word == "Min" ? 0.0 : word == "Mid" ? 0.5 : 1.0; };
    const auto is_position = [](std::string_view word) { return word == "Min" || word == "Mid" || word == "Max"; };
    const auto bad = [&] {
        return BadValue("preserveAspectRatio: expected none or xMinYMin ... xMaxYMax, then meet or slice",
                        attribute.value());
    };
    std::string_view align = next_word();
    // defer is accepted and skipped; the alignment word must follow it.
    if (align == "defer")
        align = next_word();
    if (align == "none") {
        result.none = true;
    } else if (align.size() == 8 && align[0] == 'x' && align[4] == 'Y' && is_position(align.substr(1, 3)) &&
               is_position(align.substr(5, 3))) {
        result.align_x = fraction(align.substr(1, 3));
        result.align_y = fraction(align.substr(5, 3));
    } else {
        throw bad();
    }
    const std::string_view mode = next_word();
    if (mode == "slice")
        result.slice = true;
    else if (!mode.empty() && mode != "meet")
        throw bad();
    scan.skip_space();
    if (!scan.at_end())
        throw bad();
    return result;
}

Matrix fit(const Box& box, const Box& viewport, const AspectRatio& ratio) {
    double sx = viewport.width / box.width;
    double sy = viewport.height / box.height;
    double dx = 0, dy = 0;
    if (!ratio.none) {
        // Example: a 100 × 50 box in a 200 × 200 viewport gives sx 2 and sy 4. Meet takes 2, and
        // xMidYMid then shifts dy by 0.5 × (200 − 100) = 50. Slice takes 4 and shifts dx by 0.5 ×
        // (200 − 400) = −100.
        sx = sy = ratio.slice ? std::max(sx, sy) : std::min(sx, sy);
        dx = ratio.align_x * (viewport.width - box.width * sx);
        dy = ratio.align_y * (viewport.height - box.height * sy);
    }
    // Scaling acts first, then a shift that sends the box corner (box.x, box.y) to the viewport
    // corner plus the alignment offset.
    return translation(viewport.x + dx - box.x * sx, viewport.y + dy - box.y * sy) * scaling(sx, sy);
}

Viewport root_viewport(const pugi::xml_node& svg) {
    const std::optional<Box> box = view_box(svg);
    // Picks one side of the viewBox through a pointer to member, or nullopt when there is no
    // viewBox.
    const auto from_box = [&](double Box::*side) { return box ? std::optional(*box.*side) : std::nullopt; };
    const double width = checked_size(size_mm(svg, "width"), from_box(&Box::width), "width", svg);
    const double height = checked_size(size_mm(svg, "height"), from_box(&Box::height), "height", svg);
    if (!box)
        return {width, height, scaling(mm_per_px, mm_per_px), Box{0, 0, width / mm_per_px, height / mm_per_px}};
    return {width, height, fit(*box, Box{0, 0, width, height}, aspect_ratio(svg)), *box};
}

}  // namespace svg::detail
