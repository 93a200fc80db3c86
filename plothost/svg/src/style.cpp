/*
 * Works out an element's style from its parent's. Attributes, matching style sheet rules and the
 * declarations of the style attribute are each fed, as a name and a value, to a StyleBuilder that
 * starts from a copy of the parent style. Each value is parsed by a small function per property; a
 * BadValue from any of them is recorded among the result's faults and leaves that property as it
 * was, so one bad property does not stop the rest. A later application overwrites an earlier one,
 * which makes the order of calls in element_style the precedence. Properties that name effects the
 * reader does not draw are collected by name instead.
 */
#include "style.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "bad_value.h"
#include "text_scanner.h"

namespace svg::detail {

namespace {

// An opacity: a number or a percentage, clamped to 0..1.
double opacity(std::string_view value) {
    TextScanner scan(value);
    scan.skip_space();
    double opacity = scan.number();
    // A percent sign divides by 100, so "40%" gives 0.4; values out of range are clamped rather
    // than refused, so "-2" gives 0 and "150%" gives 1.
    if (scan.take('%'))
        opacity /= 100;
    scan.skip_space();
    if (!scan.at_end())
        scan.fail("the end of the opacity");
    return std::clamp(opacity, 0.0, 1.0);
}

// Only `text` is folded, and only ASCII letters: `lower` must already be lower case, so
// "currentColor" matches "currentcolor".
bool lower_case_equal(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
           });
}

// A keyword of a table of keywords and what they stand for.
template <class Value, std::size_t N>
Value keyword(std::string_view value, const std::array<std::pair<std::string_view, Value>, N>& table) {
    // The comparison is exact and case-sensitive; the first matching entry wins.
    for (const auto& [name, meaning] : table)
        if (name == value)
            return meaning;
    // The message lists the table's names, for line caps "expected butt, round or square, not
    // "x"": no separator before the first name, " or " before the last, ", " between the others.
    std::string names;
    for (std::size_t i = 0; i < N; ++i)
        names += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(table[i].first);
    throw BadValue("expected " + names + ", not \"" + std::string(value) + "\"", value.data());
}

constexpr std::array<std::pair<std::string_view, LineCap>, 3> line_caps{
    {{"butt", LineCap::butt}, {"round", LineCap::round}, {"square", LineCap::square}}};
// miter-clip and arcs are both read as a plain miter join.
constexpr std::array<std::pair<std::string_view, LineJoin>, 5> line_joins{{{"miter", LineJoin::miter},
                                                                           {"miter-clip", LineJoin::miter},
                                                                           {"round", LineJoin::round},
                                                                           {"bevel", LineJoin::bevel},
                                                                           {"arcs", LineJoin::miter}}};

double miter_limit(std::string_view value) {
    // No space is skipped: apply() has already trimmed the value. Trailing text or a limit under
    // 1, such as "0.5", is refused.
    TextScanner scan(value);
    const double limit = scan.number();
    if (!scan.at_end() || limit < 1)
        throw BadValue("expected a number of at least 1, not \"" + std::string(value) + "\"", value.data());
    return limit;
}

double stroke_width(std::string_view value) {
    const double width = parse_length(value);
    // Only a negative width is refused; 0 is kept.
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
    // collapse hides an element just as hidden does.
    if (value == "hidden" || value == "collapse")
        return false;
    throw BadValue("expected visible, hidden or collapse, not \"" + std::string(value) + "\"", value.data());
}

// stroke-dasharray: lengths separated by commas or whitespace, repeated once
// when their count is odd; none, or lengths that are all zero, is solid.
std::vector<double> dash_array(std::string_view value) {
    if (value == "none")
        return {};
    TextScanner scan(value);
    std::vector<double> dashes;
    double total = 0;
    // skip_separator after each length lets commas and whitespace be mixed, as in "5, 3 2".
    for (scan.skip_space(); !scan.at_end(); scan.skip_separator()) {
        const char* const at = scan.position();
        dashes.push_back(scan.length());
        if (dashes.back() < 0)
            throw BadValue("negative dash length", at);
        total += dashes.back();
    }
    // All zeros, or a total that is not a number, gives the empty list, which means a solid line.
    if (!(total > 0))
        return {};
    // An odd list is written twice so that dashes and gaps alternate: "5,3,2" becomes
    // "5,3,2,5,3,2".
    if (dashes.size() % 2 == 1)
        dashes.insert(dashes.end(), dashes.begin(), dashes.end());
    return dashes;
}

// font-size: a length, a percentage or em of the parent's size, or a
// keyword of the CSS scale (medium is 16 px).
double font_size(std::string_view value, double parent) {
    struct Keyword {
        std::string_view name;
        double px;
    };
    constexpr std::array<Keyword, 7> keywords{{{"xx-small", 9},
                                               {"x-small", 10},
                                               {"small", 13},
                                               {"medium", 16},
                                               {"large", 18},
                                               {"x-large", 24},
                                               {"xx-large", 32}}};
    // smaller and larger scale the parent's size by 1.2: a parent of 12 gives 10 or 14.4.
    if (value == "smaller")
        return parent / 1.2;
    if (value == "larger")
        return parent * 1.2;
    if (const auto keyword = std::ranges::find(keywords, value, &Keyword::name); keyword != keywords.end())
        return keyword->px;
    TextScanner scan(value);
    const double number = scan.number();
    double size = 0;
    // "50%" of a parent of 20 gives 10 and "1.5em" gives 30; anything else, such as "12px" or
    // "12", is read again from its start by parse_length.
    if (scan.take('%'))
        size = parent * number / 100;
    else if (std::string_view rest(scan.position(), value.data() + value.size()); rest == "em")
        size = parent * number;
    else
        size = parse_length(value);
    // Written as !(size >= 0) so that a NaN is refused along with a negative size.
    if (!(size >= 0))
        throw BadValue("negative font size", value.data());
    return size;
}

int font_weight(std::string_view value, int parent) {
    if (value == "normal")
        return 400;
    if (value == "bold")
        return 700;
    // bolder and lighter move 300 from the parent, within 100 to 1000: a parent of 400 gives 700
    // or 100, a parent of 800 gives 1000 for bolder.
    if (value == "bolder")
        return std::min(parent + 300, 1000);
    if (value == "lighter")
        return std::max(parent - 300, 100);
    TextScanner scan(value);
    const double weight = scan.number();
    if (!scan.at_end() || weight < 1 || weight > 1000)
        throw BadValue("expected normal, bold, bolder, lighter or 1 to 1000, not \"" + std::string(value) + "\"",
                       value.data());
    // A fractional weight is truncated: 450.7 gives 450.
    return static_cast<int>(weight);
}

bool italic(std::string_view value) {
    if (value == "normal")
        return false;
    // Any value that begins with oblique, such as "oblique 10deg", counts as italic.
    if (value == "italic" || value.starts_with("oblique"))
        return true;
    throw BadValue("expected normal, italic or oblique, not \"" + std::string(value) + "\"", value.data());
}

TextAnchor text_anchor(std::string_view value) {
    if (value == "start")
        return TextAnchor::start;
    if (value == "middle")
        return TextAnchor::middle;
    if (value == "end")
        return TextAnchor::end;
    throw BadValue("expected start, middle or end, not \"" + std::string(value) + "\"", value.data());
}

// The id in url(#id), url('#id') or url("#id"); empty for anything else.
std::string_view url_reference(std::string_view value) {
    if (!value.starts_with("url(") || !value.ends_with(")"))
        return {};
    // Drops "url(" and ")" and the spaces inside, then one pair of matching quotes: "url( '#clip'
    // )" gives "#clip" and then "clip". A reference without a leading '#' gives the empty view.
    std::string_view inner = trimmed(value.substr(4, value.size() - 5));
    if (inner.size() >= 2 && (inner.front() == '\'' || inner.front() == '"') && inner.back() == inner.front())
        inner = inner.substr(1, inner.size() - 2);
    return inner.starts_with('#') ? inner.substr(1) : std::string_view{};
}

// Properties whose value refers to an effect this reader does not apply.
struct Effect {
    std::string_view property;
    std::string_view name;
};
// The four marker properties share one effect name, which set_effect records only once.
constexpr std::array<Effect, 7> effects{{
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
    // The result starts as a copy of the parent's style, so any property not named keeps the
    // parent's value; `parent` is held by reference and must outlive the builder.
    explicit StyleBuilder(const Style& parent) : m_parent(parent) { m_result.style = parent; }

    // Applies one property; others are ignored.
    void apply(std::string_view name, std::string_view value) {
        value = trimmed(value);
        try {
            // "inherit" is recognised only after trimming. set() and inherit() assign only once
            // parsing has succeeded, so after a fault the property keeps the value it had before.
            within(name, value.data(), [&] { value == "inherit" ? inherit(name) : set(name, value); });
        } catch (const BadValue& fault) {
            m_result.faults.push_back(fault);
        }
    }

    // Moves the result out, so it is meant to be called once, after the last apply().
    ElementStyle result() { return std::move(m_result); }

private:
    void set(std::string_view name, std::string_view value) {
        Style& style = m_result.style;
        // Names not listed here, including ordinary attributes such as id, end in set_effect,
        // which ignores any name that is not an effect. stop-color currentColor takes the color as
        // it stands at that moment, so a color applied later does not change it. display none
        // sticks: once hidden, a later display value does not clear it. A clip-path without a
        // usable url(#id), other than none, is recorded as a clipPath effect instead.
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
            style.fill_opacity = opacity(value);
        else if (name == "stroke-opacity")
            style.stroke_opacity = opacity(value);
        else if (name == "stroke-linecap")
            style.line_cap = keyword(value, line_caps);
        else if (name == "stroke-linejoin")
            style.line_join = keyword(value, line_joins);
        else if (name == "stroke-miterlimit")
            style.miter_limit = miter_limit(value);
        else if (name == "stop-color")
            m_result.stop_color = lower_case_equal(value, "currentcolor") ? style.color : parse_color(value);
        else if (name == "stop-opacity")
            m_result.stop_opacity = opacity(value);
        else if (name == "display")
            m_result.hidden = m_result.hidden || value == "none";
        else if (name == "opacity")
            m_result.opacity = opacity(value);
        else if (name == "stroke-dasharray")
            style.dash_array = dash_array(value);
        else if (name == "stroke-dashoffset")
            style.dash_offset = parse_length(value);
        else if (name == "clip-rule")
            style.clip_rule = fill_rule(value);
        else if (name == "font-family")
            style.font_family = value;
        else if (name == "font-size")
            style.font_size = font_size(value, m_parent.font_size);
        else if (name == "font-weight")
            style.font_weight = font_weight(value, m_parent.font_weight);
        else if (name == "font-style")
            style.italic = italic(value);
        else if (name == "text-anchor")
            style.text_anchor = text_anchor(value);
        else if (name == "clip-path" && !url_reference(value).empty())
            m_result.clip_path = url_reference(value);
        else
            set_effect(name, value);
    }

    void set_effect(std::string_view name, std::string_view value) {
        // A property not in the table, or an effect set to none, records nothing; each effect name
        // is kept at most once.
        const auto effect = std::ranges::find(effects, name, &Effect::property);
        if (effect == effects.end() || value == "none")
            return;
        if (std::ranges::find(m_result.effects, effect->name) == m_result.effects.end())
            m_result.effects.push_back(effect->name);
    }

    // "inherit" on an inherited property restores the parent's value; the
    // other properties start from their initial value anyway.
    void inherit(std::string_view name) {
        // Names not listed, such as opacity, display and stop-color, are left as they stand when
        // given inherit.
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
            style.fill_opacity = m_parent.fill_opacity;
        else if (name == "stroke-opacity")
            style.stroke_opacity = m_parent.stroke_opacity;
        else if (name == "stroke-linecap")
            style.line_cap = m_parent.line_cap;
        else if (name == "stroke-linejoin")
            style.line_join = m_parent.line_join;
        else if (name == "stroke-miterlimit")
            style.miter_limit = m_parent.miter_limit;
        else if (name == "stroke-dasharray")
            style.dash_array = m_parent.dash_array;
        else if (name == "stroke-dashoffset")
            style.dash_offset = m_parent.dash_offset;
        else if (name == "clip-rule")
            style.clip_rule = m_parent.clip_rule;
        else if (name == "font-family")
            style.font_family = m_parent.font_family;
        else if (name == "font-size")
            style.font_size = m_parent.font_size;
        else if (name == "font-weight")
            style.font_weight = m_parent.font_weight;
        else if (name == "font-style")
            style.italic = m_parent.italic;
        else if (name == "text-anchor")
            style.text_anchor = m_parent.text_anchor;
    }

    const Style& m_parent;
    ElementStyle m_result;
};

// The text without CSS comments at its start or its end ("/* a */ fill",
// "red /* b */").
std::string_view uncommented(std::string_view text) {
    for (text = trimmed(text); text.starts_with("/*"); text = trimmed(text))
        text.remove_prefix(std::min(text.find("*/", 2) + 2, text.size()));
    if (const std::size_t open = text.find("/*"); open != std::string_view::npos)
        text = trimmed(text.substr(0, open));
    return text;
}

// Declarations "name: value; name: value" of a style attribute, with any
// "!important" dropped (there is no style sheet for it to win against) and
// comments around names and values left out.
// The first `c` of the text outside comments; the text's size for none.
std::size_t find_outside_comments(std::string_view text, char c) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "/*")
            i = std::min(text.find("*/", i + 2), text.size()) + 1;
        else if (text[i] == c)
            return i;
    }
    return text.size();
}

template <class Apply>
void for_each_declaration(std::string_view text, Apply apply) {
    while (!text.empty()) {
        const std::size_t end = find_outside_comments(text, ';');
        const std::string_view declaration = text.substr(0, end);
        // The min keeps the last declaration, which has no ';' after it, from running past the
        // end.
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t colon = find_outside_comments(declaration, ':');
        // A declaration without a colon, such as the empty one between ";;", is skipped.
        if (colon == declaration.size())
            continue;
        std::string_view value = uncommented(declaration.substr(colon + 1));
        // Everything from the first '!' is dropped, so "red !important" gives "red".
        if (const std::size_t bang = value.find('!'); bang != std::string_view::npos)
            value = trimmed(value.substr(0, bang));
        // Names are not lower-cased, so "FILL" is passed on as it stands and matches no property.
        apply(uncommented(declaration.substr(0, colon)), value);
    }
}

}  // namespace

ElementStyle element_style(const pugi::xml_node& element, const Style& parent, const StyleSheet* sheet) {
    StyleBuilder builder(parent);
    std::string_view style_attribute;
    // The style attribute is held back so that its declarations override the presentation
    // attributes whatever the order in which the attributes appear.
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        if (name == "style")
            style_attribute = attribute.value();
        else
            builder.apply(name, attribute.value());
    }
    // A null or empty sheet adds nothing.
    const auto apply_sheet = [&](bool important) {
        if (sheet && !sheet->empty())
            for (const Declaration& declaration : sheet->matching(element, important))
                builder.apply(declaration.name, declaration.value);
    };
    // The order of these calls is the precedence: attributes, then normal sheet rules, then the
    // style attribute, then sheet rules marked important, each overwriting the ones before.
    apply_sheet(false);
    for_each_declaration(style_attribute, [&](std::string_view name, std::string_view value) {
        builder.apply(name, value);
    });
    apply_sheet(true);
    return builder.result();
}

}  // namespace svg::detail
