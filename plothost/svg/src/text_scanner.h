// A cursor over the text of an attribute or a style declaration: the
// numbers, flags, separators and words that SVG's micro-syntaxes are made of.
// Every number is finite: NaN and infinity are not numbers in SVG, and a
// value beyond the range of double is refused rather than turned into one.
#pragma once

#include <string>
#include <string_view>

namespace svg::detail {

bool is_space(char c);
// The text without the whitespace around it.
std::string_view trimmed(std::string_view text);

// What relative lengths refer to, in user units: the element's font size
// (em, and ex as half of it), the root element's (rem), the nearest
// viewport (percentages) and the outermost one (vw, vh, vmin, vmax).
struct LengthBasis {
    double font_size = 16;
    double root_font_size = 16;
    double width = 0, height = 0;
    double initial_width = 0, initial_height = 0;
};

// Which size of the viewport a percentage is of: its width, its height, or
// its normalised diagonal, sqrt((w^2 + h^2) / 2).
enum class Axis { horizontal, vertical, other };

class TextScanner {
public:
    explicit TextScanner(std::string_view text) : m_p(text.data()), m_end(text.data() + text.size()) {}

    bool at_end() const { return m_p == m_end; }
    char peek() const { return at_end() ? '\0' : *m_p; }
    const char* position() const { return m_p; }

    void skip_space();
    // Whitespace with at most one comma in it.
    void skip_separator();
    // Takes `c` when it comes next.
    bool take(char c);
    // Whether a number may begin here (a sign, a digit or a point).
    bool at_number() const;

    double number();
    // A number followed by an optional unit of length (px, in, cm, mm, pt,
    // pc), converted to user units (px); percentages and font-relative units
    // are refused.
    double length();
    // A length that may also be a percentage of the viewport along `axis`
    // or in a font-relative or viewport unit, in user units.
    double length(const LengthBasis& basis, Axis axis);
    // The same length in millimetres.
    double length_mm();
    // An arc flag: the single character '0' or '1', no separator needed after it.
    bool flag();
    // A run of letters (a keyword or a function name), possibly empty.
    std::string_view word();

    // Throws BadValue: "expected `what` at "<the text here>"", pointing here.
    [[noreturn]] void fail(std::string_view what) const;

private:
    const char* m_p;
    const char* m_end;
};

// Parses the whole text as one length (see TextScanner::length) with
// surrounding whitespace allowed.
double parse_length(std::string_view text);
// Parses the whole text as one length relative to `basis`.
double parse_length(std::string_view text, const LengthBasis& basis, Axis axis);
// Parses the whole text as one length in millimetres.
double parse_length_mm(std::string_view text);

// A short, printable excerpt of text for messages.
std::string excerpt(const char* from, const char* end);

}  // namespace svg::detail
