/*
 * Parses the text of style elements into rules and finds which declarations apply to an element.
 * add cuts the text into brace-delimited blocks and passes each block that is not an at-rule to
 * add_rule. add_rule splits a block into declarations once, then turns each comma-separated
 * selector into a chain of compounds with a specificity, and either stores it or lists it as
 * unsupported. matching tests every stored selector right to left against the element and its
 * ancestors. It sorts the matching rules by specificity, then by the order they were added, and
 * returns the declarations of the requested importance in that order, so later ones win when
 * applied in sequence.
 */
#include "style_sheet.h"

#include <algorithm>
#include <optional>

#include "text_scanner.h"

namespace svg::detail {

namespace {

// The text with its leading whitespace and comments skipped.
std::string_view skip_blank(std::string_view text) {
    // Loops because a comment may be followed by more whitespace and another comment; an unclosed
    // comment consumes the rest of the text, leaving it empty.
    for (;;) {
        text = trimmed(text);
        if (!text.starts_with("/*")) return text;
        const std::size_t end = text.find("*/", 2);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
    }
}

// The first `c` outside comments and quotes; the text's size for none.
std::size_t find_outside(std::string_view text, char c) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "/*") {
            const std::size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) return text.size();
            i = end + 1;
        } else if (text[i] == '"' || text[i] == '\'') {
            // A quoted run ends at the next identical quote character, so a `c` inside "a;b" is
            // passed over.
            const std::size_t end = text.find(text[i], i + 1);
            if (end == std::string_view::npos) return text.size();
            i = end;
        } else if (text[i] == c) {
            return i;
        }
    }
    return text.size();
}

// The text without comments at its start and end.
std::string_view uncommented(std::string_view text) {
    text = skip_blank(text);
    while (text.ends_with("*/")) {
        const std::size_t open = text.rfind("/*");
        if (open == std::string_view::npos) break;
        text = trimmed(text.substr(0, open));
    }
    return text;
}

// Bytes from 0x80 up count as name characters, so every byte of a UTF-8 encoded non-ASCII name is
// kept.
bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Moves the leading run of name characters out of `text`; the name is empty when the first
// character is not one.
std::string_view take_name(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && is_name_char(text[n])) ++n;
    const std::string_view name = text.substr(0, n);
    text.remove_prefix(n);
    return name;
}

}  // namespace

void StyleSheet::add(std::string_view text) {
    for (text = skip_blank(text); !text.empty(); text = skip_blank(text)) {
        const std::size_t open = find_outside(text, '{');
        // Without an opening brace outside comments and quotes, whatever text is left is ignored.
        if (open == text.size()) return;
        // A block's end: the matching brace (at-rules may nest blocks).
        int depth = 0;
        std::size_t close = open;
        for (; close < text.size(); ++close) {
            if (text[close] == '{') ++depth;
            if (text[close] == '}' && --depth == 0) break;
        }
        const std::string_view head = uncommented(text.substr(0, open));
        // An at-rule's whole block, nested rules included, is skipped; with no closing brace the
        // block runs to the end of the text.
        if (!head.starts_with('@'))
            add_rule(head, text.substr(open + 1, std::min(close, text.size()) - open - 1));
        text.remove_prefix(std::min(close + 1, text.size()));
    }
}

// Declarations are parsed once and copied into the rule of each selector in the list.
void StyleSheet::add_rule(std::string_view selectors, std::string_view block) {
    std::vector<Declaration> declarations;
    while (!block.empty()) {
        const std::size_t end = find_outside(block, ';');
        const std::string_view declaration = block.substr(0, end);
        block.remove_prefix(std::min(end + 1, block.size()));
        const std::size_t colon = find_outside(declaration, ':');
        // A piece without a colon, such as the blank after a final ';', is dropped.
        if (colon == declaration.size()) continue;
        std::string_view value = uncommented(declaration.substr(colon + 1));
        bool important = false;
        // The value is cut at the first '!' whatever follows, and only a following "important"
        // marks it: "red !important" gives "red" and important, "red ! x" gives "red" and not
        // important.
        if (const std::size_t bang = value.find('!'); bang != std::string_view::npos) {
            important = trimmed(value.substr(bang + 1)) == "important";
            value = trimmed(value.substr(0, bang));
        }
        // Names are kept as written; their case is not changed.
        declarations.push_back({uncommented(declaration.substr(0, colon)), value, important});
    }
    // Each comma-separated selector becomes its own rule with its own specificity.
    for (std::string_view rest = selectors; !rest.empty();) {
        const std::size_t comma = find_outside(rest, ',');
        std::string_view text = trimmed(rest.substr(0, comma));
        const std::string_view selector_text = text;
        rest.remove_prefix(std::min(comma + 1, rest.size()));
        // order is the count of rules stored so far, so stored rules get increasing orders and
        // rejected selectors use none.
        Rule rule{{}, 0, m_rules.size(), declarations};
        bool valid = !text.empty();
        bool child = false;
        // Each pass reads one compound, which ends at whitespace or '>'; `child` carries the
        // combinator found after the previous compound.
        while (valid && !text.empty()) {
            Compound compound{{}, child};
            while (!text.empty() && !is_space(text.front()) && text.front() != '>') {
                const char c = text.front();
                if (c == '*') {
                    text.remove_prefix(1);
                    compound.parts.push_back({Simple::Kind::any, {}, {}});
                } else if (c == '.' || c == '#') {
                    text.remove_prefix(1);
                    const std::string_view name = take_name(text);
                    valid = valid && !name.empty();
                    compound.parts.push_back({c == '.' ? Simple::Kind::class_name : Simple::Kind::id, name, {}});
                    // Ids weigh 10000, classes and attributes 100, types 1 and '*' nothing, so "#a
                    // .b rect" totals 10101.
                    rule.specificity += c == '#' ? 10000 : 100;
                } else if (c == '[') {
                    const std::size_t end = text.find(']');
                    if (end == std::string_view::npos) {
                        valid = false;
                        break;
                    }
                    // Handles [name] and [name=value]; the value loses one pair of matching outer
                    // quotes.
                    std::string_view inside = trimmed(text.substr(1, end - 1));
                    text.remove_prefix(end + 1);
                    const std::size_t equals = inside.find('=');
                    Simple simple{Simple::Kind::attribute, trimmed(inside.substr(0, equals)), {}};
                    if (equals != std::string_view::npos) {
                        std::string_view value = trimmed(inside.substr(equals + 1));
                        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                            value.back() == value.front())
                            value = value.substr(1, value.size() - 2);
                        simple = {Simple::Kind::attribute_equals, simple.name, value};
                        // The name must end in a name character, which rejects operators such as
                        // |= and ~=: "[lang|=en]" yields the name "lang|".
                        valid = valid && is_name_char(simple.name.empty() ? ' ' : simple.name.back());
                    }
                    compound.parts.push_back(simple);
                    rule.specificity += 100;
                } else if (is_name_char(c)) {
                    compound.parts.push_back({Simple::Kind::type, take_name(text), {}});
                    rule.specificity += 1;
                } else {
                    valid = false;  // a pseudo-class, a sibling combinator, ...
                    break;
                }
            }
            // An empty compound, as from a leading '>' or "a > > b", makes the selector invalid.
            valid = valid && !compound.parts.empty();
            rule.selector.push_back(std::move(compound));
            text = trimmed(text);
            // A '>' after this compound marks the next one as this one's child.
            child = text.starts_with('>');
            if (child) text = trimmed(text.substr(1));
        }
        // A selector ending in '>' is rejected; an empty piece of the list, as in "a,,b", is
        // listed as an empty unsupported selector.
        if (valid && !child)
            m_rules.push_back(std::move(rule));
        else
            m_unsupported.push_back(selector_text);
    }
}

// Every comparison is case-sensitive; a type selector is compared with the element's name after
// any prefix, so "svg:rect" matches "rect".
bool StyleSheet::matches(const Simple& simple, const pugi::xml_node& element) {
    switch (simple.kind) {
    case Simple::Kind::any: return true;
    case Simple::Kind::type: {
        const std::string_view name = element.name();
        const std::size_t colon = name.find(':');
        return (colon == std::string_view::npos ? name : name.substr(colon + 1)) == simple.name;
    }
    case Simple::Kind::id: return element.attribute("id").value() == simple.name;
    case Simple::Kind::class_name: {
        std::string_view classes = element.attribute("class").value();
        // Walks the whitespace-separated tokens of class; a trailing blank yields an empty token,
        // which cannot equal a stored class name because those are never empty.
        while (!classes.empty()) {
            classes = trimmed(classes);
            const std::size_t end = std::min(classes.find_first_of(" \t\r\n"), classes.size());
            if (classes.substr(0, end) == simple.name) return true;
            classes.remove_prefix(end);
        }
        return false;
    }
    // pugixml looks attributes up by a null-terminated name, hence the copy into std::string.
    case Simple::Kind::attribute: return static_cast<bool>(element.attribute(std::string(simple.name).c_str()));
    case Simple::Kind::attribute_equals: {
        const pugi::xml_attribute attribute = element.attribute(std::string(simple.name).c_str());
        // An absent attribute does not match, even against an empty value.
        return attribute && attribute.value() == simple.value;
    }
    }
    return false;
}

bool StyleSheet::matches(const Compound& compound, const pugi::xml_node& element) {
    return std::ranges::all_of(compound.parts, [&](const Simple& simple) { return matches(simple, element); });
}

// Whether selector[0 .. last] matches `element` (the subject, selector[last]).
bool StyleSheet::matches(const std::vector<Compound>& selector, std::size_t last, const pugi::xml_node& element) {
    if (!matches(selector[last], element)) return false;
    if (last == 0) return true;
    // Only element ancestors are tried, stopping at the document node; for the descendant
    // combinator any ancestor that matches the rest of the selector suffices.
    for (pugi::xml_node above = element.parent(); above && above.type() == pugi::node_element; above = above.parent()) {
        if (matches(selector, last - 1, above)) return true;
        // For "g > rect" the rect compound is joined by '>', so only the direct parent is tried.
        if (selector[last].child_of_next) return false;
    }
    return false;
}

std::vector<Declaration> StyleSheet::matching(const pugi::xml_node& element, bool important) const {
    std::vector<const Rule*> rules;
    for (const Rule& rule : m_rules)
        if (matches(rule.selector, rule.selector.size() - 1, element)) rules.push_back(&rule);
    // Sorted ascending by (specificity, order), so the strongest declaration comes last: with
    // "rect" (1, order 0) and ".a" (100, order 1), the declarations of ".a" come after those of
    // "rect".
    std::ranges::stable_sort(rules, {}, [](const Rule* rule) { return std::pair(rule->specificity, rule->order); });
    std::vector<Declaration> result;
    for (const Rule* rule : rules)
        for (const Declaration& declaration : rule->declarations)
            if (declaration.important == important) result.push_back(declaration);
    return result;
}

}  // namespace svg::detail
