#include "style.h"

#include <algorithm>
#include <array>
#include <string>

#include "bad_value.h"
#include "text_scanner.h"

namespace svg::detail {

namespace {

// An opacity: a number or a percentage. Only "fully transparent" matters here.
bool transparent(std::string_view value) {
    TextScanner scan(value);
    scan.skip_space();
    const double opacity = scan.number();
    scan.take('%');
    scan.skip_space();
    if (!scan.at_end())
        scan.fail("the end of the opacity");
    return opacity <= 0;
}

double stroke_width(std::string_view value) {
    const double width = parse_length(value);
    if (width < 0)
        throw BadValue("negative width", value.data());
    return width;
}

FillRule fill_rule(std::string_view value) {
    if (value == "nonzero")
        return FillRule::nonzero;
    if (value == "evenodd")
        return FillRule::evenodd;
    throw BadValue("expected nonzero or evenodd, not \"" + std::string(value) + "\"", value.data());
}

bool visible(std::string_view value) {
    if (value == "visible")
        return true;
    if (value == "hidden" || value == "collapse")
        return false;
    throw BadValue("expected visible, hidden or collapse, not \"" + std::string(value) + "\"", value.data());
}

// Properties whose value refers to an effect this reader does not apply.
struct Effect {
    std::string_view property;
    std::string_view name;
};
constexpr std::array<Effect, 8> effects{{
    {"stroke-dasharray", "stroke-dasharray"},
    {"clip-path", "clipPath"},
    {"mask", "mask"},
    {"filter", "filter"},
    {"marker", "marker"},
    {"marker-start", "marker"},
    {"marker-mid", "marker"},
    {"marker-end", "marker"},
}};

class StyleBuilder {
public:
    explicit StyleBuilder(const Style& parent) : m_parent(parent) { m_result.style = parent; }

    // Applies one property; others are ignored.
    void apply(std::string_view name, std::string_view value) {
        value = trimmed(value);
        within(name, value.data(), [&] { value == "inherit" ? inherit(name) : set(name, value); });
    }

    ElementStyle result() { return std::move(m_result); }

private:
    void set(std::string_view name, std::string_view value) {
        Style& style = m_result.style;
        if (name == "fill")
            style.fill = parse_paint(value);
        else if (name == "stroke")
            style.stroke = parse_paint(value);
        else if (name == "stroke-width")
            style.stroke_width = stroke_width(value);
        else if (name == "fill-rule")
            style.fill_rule = fill_rule(value);
        else if (name == "color")
            style.color = parse_color(value);
        else if (name == "visibility")
            style.visible = visible(value);
        else if (name == "fill-opacity")
            style.fill_transparent = transparent(value);
        else if (name == "stroke-opacity")
            style.stroke_transparent = transparent(value);
        else if (name == "display")
            m_result.hidden = m_result.hidden || value == "none";
        else if (name == "opacity")
            m_result.hidden = m_result.hidden || transparent(value);
        else
            set_effect(name, value);
    }

    void set_effect(std::string_view name, std::string_view value) {
        const auto effect = std::ranges::find(effects, name, &Effect::property);
        if (effect == effects.end() || value == "none")
            return;
        if (std::ranges::find(m_result.effects, effect->name) == m_result.effects.end())
            m_result.effects.push_back(effect->name);
    }

    // "inherit" on an inherited property restores the parent's value; the
    // other properties start from their initial value anyway.
    void inherit(std::string_view name) {
        Style& style = m_result.style;
        if (name == "fill")
            style.fill = m_parent.fill;
        else if (name == "stroke")
            style.stroke = m_parent.stroke;
        else if (name == "stroke-width")
            style.stroke_width = m_parent.stroke_width;
        else if (name == "fill-rule")
            style.fill_rule = m_parent.fill_rule;
        else if (name == "color")
            style.color = m_parent.color;
        else if (name == "visibility")
            style.visible = m_parent.visible;
        else if (name == "fill-opacity")
            style.fill_transparent = m_parent.fill_transparent;
        else if (name == "stroke-opacity")
            style.stroke_transparent = m_parent.stroke_transparent;
    }

    const Style& m_parent;
    ElementStyle m_result;
};

// Declarations "name: value; name: value" of a style attribute, with any
// "!important" dropped (there is no style sheet for it to win against).
template <class Apply>
void for_each_declaration(std::string_view text, Apply apply) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view declaration = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view value = trimmed(declaration.substr(colon + 1));
        if (const std::size_t bang = value.find('!'); bang != std::string_view::npos)
            value = trimmed(value.substr(0, bang));
        apply(trimmed(declaration.substr(0, colon)), value);
    }
}

}  // namespace

ElementStyle element_style(const pugi::xml_node& element, const Style& parent) {
    StyleBuilder builder(parent);
    std::string_view style_attribute;
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        if (name == "style")
            style_attribute = attribute.value();
        else
            builder.apply(name, attribute.value());
    }
    for_each_declaration(style_attribute, [&](std::string_view name, std::string_view value) {
        builder.apply(name, value);
    });
    return builder.result();
}

}  // namespace svg::detail
