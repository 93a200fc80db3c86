/*
 * Reads SVG's micro-syntaxes with a cursor. number() first finds where a number ends by the SVG
 * grammar, then converts exactly those characters with std::from_chars. Lengths read a number and
 * then a run of letters as the unit, looked up in a table that holds both px and mm factors, so
 * length() and length_mm() share one lookup. parse_whole wraps any of these readers so that the
 * value must fill the whole text, apart from whitespace.
 */
#include "text_scanner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "bad_value.h"

namespace svg::detail {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// ASCII letters only, so word() stops at a digit, a '%' or any non-ASCII byte.
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

struct Unit {
    std::string_view name;
    double px;  // user units (CSS px) per unit
    double mm;  // millimetres per unit
};

// 96 px to the inch, as CSS defines it. Both factors are kept so that a size
// given in mm, cm or in converts to millimetres exactly.
constexpr std::array<Unit, 7> units{{
    {"", 1.0, 25.4 / 96.0},
    {"px", 1.0, 25.4 / 96.0},
    {"in", 96.0, 25.4},
    {"cm", 96.0 / 2.54, 10.0},
    {"mm", 96.0 / 25.4, 1.0},
    {"pt", 96.0 / 72.0, 25.4 / 72.0},
    {"pc", 96.0 / 6.0, 25.4 / 6.0},
}};

}  // namespace

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    return text;
}

// Copies at most 24 characters and turns control characters into spaces, so a message stays on one
// line; "..." is added when the text ran longer.
std::string excerpt(const char* from, const char* end) {
    constexpr std::ptrdiff_t longest = 24;
    std::string text;
    for (const char* p = from; p != end && p - from < longest; ++p)
        text += (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7f) ? ' ' : *p;
    if (end - from > longest)
        text += "...";
    return text;
}

void TextScanner::skip_space() {
    while (m_p != m_end && is_space(*m_p))
        ++m_p;
}

void TextScanner::skip_separator() {
    skip_space();
    // Only one comma is taken, so in "1,,2" the second comma is left for the next read, which then
    // fails.
    if (take(','))
        skip_space();
}

bool TextScanner::take(char c) {
    // peek() gives '\0' at the end, so the at_end() test stops take('\0') from succeeding there.
    if (peek() != c || at_end())
        return false;
    ++m_p;
    return true;
}

bool TextScanner::at_number() const {
    const char c = peek();
    return !at_end() && (is_digit(c) || c == '-' || c == '+' || c == '.');
}

double TextScanner::number() {
    // sign? (digits ("." digits?)? | "." digits) (("e"|"E") sign? digits)?
    const char* p = m_p;
    if (p != m_end && (*p == '+' || *p == '-'))
        ++p;
    const char* const mantissa = p;
    while (p != m_end && is_digit(*p))
        ++p;
    bool digits = p != mantissa;
    if (p != m_end && *p == '.') {
        const char* const fraction = ++p;
        while (p != m_end && is_digit(*p))
            ++p;
        digits = digits || p != fraction;
    }
    // There must be at least one digit before or after the point, so ".", "-" and "+." fail here
    // and the cursor does not move.
    if (!digits)
        fail("a number");
    if (p != m_end && (*p == 'e' || *p == 'E')) {
        // An exponent only when digits follow: "2em" is 2 and a unit.
        const char* q = p + 1;
        if (q != m_end && (*q == '+' || *q == '-'))
            ++q;
        if (q != m_end && is_digit(*q)) {
            while (q != m_end && is_digit(*q))
                ++q;
            p = q;
        }
    }
    // std::from_chars accepts a leading '-' but not a '+', so a plus sign is stepped over. *m_p
    // can be read here because digits were found.
    const char* const first = (*m_p == '+') ? m_p + 1 : m_p;
    double value = 0;
    const auto [end, error] = std::from_chars(first, p, value);
    // "1e400" reports result_out_of_range; the finiteness test refuses any other value that is not
    // a finite double.
    if (error == std::errc::result_out_of_range || !std::isfinite(value))
        throw BadValue("number out of range \"" + excerpt(m_p, p) + "\"", m_p);
    // The hand scan and from_chars must agree on where the number ends; the cursor moves only
    // after both succeed.
    if (error != std::errc() || end != p)
        fail("a number");
    m_p = p;
    return value;
}

namespace {

std::pair<double, const Unit*> length_and_unit(TextScanner& scan) {
    const char* const start = scan.position();
    const double value = scan.number();
    const char* const unit_start = scan.position();
    // A percentage is taken and refused here, so it is not reported as an unknown unit. An unknown
    // word such as "em" throws, pointing at the unit. Example: "12pt" gives 12 with the pt entry.
    if (scan.take('%'))
        throw BadValue("percentages are not supported \"" + excerpt(start, scan.position()) + "\"", start);
    const std::string_view name = scan.word();
    for (const Unit& unit : units)
        if (name == unit.name)
            return {value, &unit};
    throw BadValue("unsupported unit \"" + std::string(name) + "\"", unit_start);
}

}  // namespace

double TextScanner::length() {
    const auto [value, unit] = length_and_unit(*this);
    return value * unit->px;
}

double TextScanner::length(const LengthBasis& basis, Axis axis) {
    const char* const start = m_p;
    const double value = number();
    // Diagonal case for a 300 × 400 viewport: sqrt((90000 + 160000) / 2) ≈ 353.55, so "10%" gives
    // about 35.36.
    if (take('%')) {
        const double whole = axis == Axis::horizontal ? basis.width
                             : axis == Axis::vertical ? basis.height
                                                      : std::sqrt((basis.width * basis.width + basis.height * basis.height) / 2);
        return value * whole / 100;
    }
    const std::string_view name = word();
    const double vw = basis.initial_width / 100, vh = basis.initial_height / 100;
    const std::array<std::pair<std::string_view, double>, 7> relative{{
        {"em", basis.font_size},
        {"ex", basis.font_size / 2},
        {"rem", basis.root_font_size},
        {"vw", vw},
        {"vh", vh},
        {"vmin", std::min(vw, vh)},
        {"vmax", std::max(vw, vh)},
    }};
    for (const auto& [unit, size] : relative)
        if (name == unit)
            return value * size;
    // Absolute units (or none): read again by the absolute rules.
    m_p = start;
    // Rewinding lets length() parse the number again and report an unknown unit at the unit's own
    // position.
    return length();
}

double TextScanner::length_mm() {
    const auto [value, unit] = length_and_unit(*this);
    return value * unit->mm;
}

bool TextScanner::flag() {
    if (take('0'))
        return false;
    if (take('1'))
        return true;
    fail("a flag 0 or 1");
}

std::string_view TextScanner::word() {
    const char* const start = m_p;
    while (m_p != m_end && is_letter(*m_p))
        ++m_p;
    return {start, static_cast<std::size_t>(m_p - start)};
}

void TextScanner::fail(std::string_view what) const {
    if (at_end())
        throw BadValue("expected " + std::string(what) + " at the end", m_p);
    throw BadValue("expected " + std::string(what) + " at \"" + excerpt(m_p, m_end) + "\"", m_p);
}

namespace {

template <class Read>
double parse_whole(std::string_view text, Read read) {
    TextScanner scan(text);
    scan.skip_space();
    const double value = read(scan);
    scan.skip_space();
    // Whitespace on either side is skipped; anything else left after the reader throws, so "5mm x"
    // fails at "x".
    if (!scan.at_end())
        scan.fail("the end of the value");
    return value;
}

}  // namespace

double parse_length(std::string_view text) {
    return parse_whole(text, [](TextScanner& scan) { return scan.length(); });
}

double parse_length(std::string_view text, const LengthBasis& basis, Axis axis) {
    return parse_whole(text, [&](TextScanner& scan) { return scan.length(basis, axis); });
}

double parse_length_mm(std::string_view text) {
    return parse_whole(text, [](TextScanner& scan) { return scan.length_mm(); });
}

}  // namespace svg::detail
