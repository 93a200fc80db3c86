#include "paint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bad_value.h"
#include "text_scanner.h"

namespace svg::detail {

namespace {

std::string lower_case(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
    return lower;
}

[[noreturn]] void unknown_color(std::string_view text) {
    throw BadValue("unknown colour \"" + excerpt(text.data(), text.data() + text.size()) + "\"", text.data());
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// #rgb, #rgba, #rrggbb or #rrggbbaa (the alpha is ignored).
Color hex_color(std::string_view text) {
    const std::string_view digits = text.substr(1);
    if (!std::ranges::all_of(digits, [](char c) { return hex_digit(c) >= 0; }))
        unknown_color(text);
    const auto channel = [&](std::size_t i) -> std::uint8_t {
        if (digits.size() == 3 || digits.size() == 4)
            return static_cast<std::uint8_t>(hex_digit(digits[i]) * 17);
        return static_cast<std::uint8_t>(hex_digit(digits[2 * i]) * 16 + hex_digit(digits[2 * i + 1]));
    };
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        unknown_color(text);
    return {channel(0), channel(1), channel(2)};
}

// rgb(...) or rgba(...): three channels, numbers 0-255 or percentages,
// separated by commas or whitespace, then an optional alpha after a comma or
// a slash.
Color functional_color(std::string_view text, std::size_t open) {
    TextScanner scan(text.substr(open + 1));
    std::uint8_t channels[3];
    for (std::uint8_t& channel : channels) {
        scan.skip_separator();
        double value = scan.number();
        if (scan.take('%'))
            value = value * 255.0 / 100.0;
        channel = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
    }
    scan.skip_separator();
    if (scan.take('/'))
        scan.skip_space();
    if (scan.at_number()) {
        scan.number();
        scan.take('%');
        scan.skip_space();
    }
    if (!scan.take(')'))
        scan.fail("\")\"");
    scan.skip_space();
    if (!scan.at_end())
        scan.fail("the end of the colour");
    return {channels[0], channels[1], channels[2]};
}

}  // namespace

Color parse_color(std::string_view text) {
    text = trimmed(text);
    if (text.starts_with('#'))
        return hex_color(text);
    const std::string lower = lower_case(text);
    if (lower.starts_with("rgb(") || lower.starts_with("rgba("))
        return functional_color(text, lower.find('('));
    if (const auto color = named_color(lower))
        return *color;
    unknown_color(text);
}

Paint parse_paint(std::string_view text) {
    text = trimmed(text);
    const std::string lower = lower_case(text);
    if (lower == "none" || lower == "transparent")
        return {Paint::Kind::none};
    if (lower == "currentcolor")
        return {Paint::Kind::current_color};
    if (lower.starts_with("url(")) {
        const std::size_t close = text.find(')');
        if (close == std::string_view::npos)
            throw BadValue("url( without \")\"", text.data());
        const std::string_view fallback = trimmed(text.substr(close + 1));
        Paint paint = fallback.empty() ? Paint{Paint::Kind::none} : parse_paint(fallback);
        if (paint.server)
            unknown_color(fallback);
        paint.server = true;
        return paint;
    }
    return {Paint::Kind::color, parse_color(text)};
}

}  // namespace svg::detail
