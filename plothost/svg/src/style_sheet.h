// CSS style sheets of a drawing (its style elements), as drawing programs
// write them: rules of selectors and declarations, matched against elements
// for the cascade. Selectors: a type or *, .class, #id, [attribute] and
// [attribute=value], compounds of those (rect.wall), and the descendant
// (space) and child (>) combinators, in lists separated by commas. A rule
// with any other selector (pseudo-classes, sibling combinators) matches
// nothing and is listed as unsupported; at-rules (@media, @font-face, @import) are passed over.
// Comments are skipped. The sheet keeps views into the drawing's text, so
// that a bad value is found on its line.
#pragma once

#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace svg::detail {

struct Declaration {
    std::string_view name, value;
    bool important;
};

class StyleSheet {
public:
    // Adds the rules of a style element's text, after those added before.
    void add(std::string_view text);

    // The declarations of the rules that match `element`, lowest precedence
    // first: by specificity, then by order in the sheets. `important`: those
    // marked !important, otherwise the others.
    std::vector<Declaration> matching(const pugi::xml_node& element, bool important) const;

    bool empty() const { return m_rules.empty(); }
    // The selectors of the rules that match nothing here, as written.
    const std::vector<std::string_view>& unsupported() const { return m_unsupported; }

private:
    struct Simple {
        enum class Kind { type, any, class_name, id, attribute, attribute_equals };
        Kind kind;
        std::string_view name, value;
    };
    struct Compound {
        std::vector<Simple> parts;
        bool child_of_next = false;  // joined to the compound before it by ">"
    };
    struct Rule {
        std::vector<Compound> selector;  // the subject last
        int specificity;
        std::size_t order;
        std::vector<Declaration> declarations;
    };

    static bool matches(const Simple& simple, const pugi::xml_node& element);
    static bool matches(const Compound& compound, const pugi::xml_node& element);
    static bool matches(const std::vector<Compound>& selector, std::size_t last, const pugi::xml_node& element);
    void add_rule(std::string_view selectors, std::string_view block);

    std::vector<Rule> m_rules;
    std::vector<std::string_view> m_unsupported;
};

}  // namespace svg::detail
