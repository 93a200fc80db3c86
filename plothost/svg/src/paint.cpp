/*
 * Parses SVG colour and paint values. parse_color handles hex forms, rgb()/rgba(), hsl()/hsla()
 * and named colours, with any trailing icc-color() ignored. parse_paint adds none, transparent,
 * currentColor and url(#id) with an optional fallback colour. Keyword and function names match
 * case-insensitively (ASCII only). Unrecognised text throws BadValue pointing at the value.
 */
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

// #rgb, #rgba, #rrggbb or #rrggbbaa.
Tint hex_color(std::string_view text) {
    const std::string_view digits = text.substr(1);
    // All digits are validated before the length, and both failures report the same unknown-colour
    // error.
    if (!std::ranges::all_of(digits, [](char c) { return hex_digit(c) >= 0; }))
        unknown_color(text);
    const auto channel = [&](std::size_t i) -> std::uint8_t {
        if (digits.size() == 3 || digits.size() == 4)
            return static_cast<std::uint8_t>(hex_digit(digits[i]) * 17);
        return static_cast<std::uint8_t>(hex_digit(digits[2 * i]) * 16 + hex_digit(digits[2 * i + 1]));
    };
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        unknown_color(text);
    const bool has_alpha = digits.size() == 4 || digits.size() == 8;
    return {{channel(0), channel(1), channel(2)}, has_alpha ? channel(3) / 255.0 : 1.0};
}

// Clamps to 0-255 and rounds to nearest, so 127.5 becomes 128 and 300 becomes 255.
std::uint8_t channel_byte(double value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0))); }

// The end of a functional colour: an optional alpha after a comma or a
// slash (a number 0-1 or a percentage), then ")".
double functional_alpha(TextScanner& scan) {
    double alpha = 1;
    scan.skip_separator();
    // Whether the separator was a comma or a slash, an alpha follows in the same way. "50%"
    // becomes 0.5, and a value outside 0-1 is clamped.
    if (scan.take('/'))
        scan.skip_space();
    if (scan.at_number()) {
        alpha = scan.number();
        if (scan.take('%'))
            alpha /= 100;
        scan.skip_space();
    }
    // Nothing may follow the closing parenthesis apart from whitespace.
    if (!scan.take(')'))
        scan.fail("\")\"");
    scan.skip_space();
    if (!scan.at_end())
        scan.fail("the end of the colour");
    return std::clamp(alpha, 0.0, 1.0);
}

// rgb(...) or rgba(...): three channels, numbers 0-255 or percentages,
// separated by commas or whitespace, then the alpha.
Tint rgb_color(TextScanner scan) {
    std::uint8_t channels[3];
    for (std::uint8_t& channel : channels) {
        scan.skip_separator();
        double value = scan.number();
        if (scan.take('%'))
            value = value * 255.0 / 100.0;
        channel = channel_byte(value);
    }
    const double alpha = functional_alpha(scan);
    return {{channels[0], channels[1], channels[2]}, alpha};
}

// hsl(...) or hsla(...): a hue in degrees (or with the unit deg), then
// saturation and lightness in percent, then the alpha; converted as CSS
// Color says.
Tint hsl_color(TextScanner scan) {
    scan.skip_separator();
    const double hue = scan.number();
    // A 'd' must be followed by "eg". A bare number is also taken as degrees.
    if (scan.take('d') && !(scan.take('e') && scan.take('g')))
        scan.fail("deg");
    double fractions[2];
    for (double& fraction : fractions) {
        scan.skip_separator();
        fraction = std::clamp(scan.number() / 100.0, 0.0, 1.0);
        if (!scan.take('%'))
            scan.fail("a percentage");
    }
    const double alpha = functional_alpha(scan);
    // Normalises the hue into [0, 360) even when negative, then counts it in 30° steps (h in [0,
    // 12)). For example, -30° becomes 330° and h = 11.
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 30.0;
    const double s = fractions[0], l = fractions[1];
    const double a = s * std::min(l, 1 - l);
    const auto channel = [&](double n) {
        const double k = std::fmod(n + h, 12.0);
        return channel_byte(255.0 * (l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}))));
    };
    // Red, green and blue use n = 0, 8 and 4. For hsl(120, 100%, 50%): h = 4 and a = 0.5. Green
    // gets k = 0, min(-3, 9, 1) = -3, clamped to -1, so 0.5 + 0.5 gives 255. Red (k = 4) and blue
    // (k = 8) give 0.
    return {{channel(0), channel(8), channel(4)}, alpha};
}

// The id in url(#id), url('#id') or url("#id"); empty for anything else.
std::string_view url_id(std::string_view value) {
    // Assumes value starts with "url(" and ends with ")", and strips those five characters.
    std::string_view inner = trimmed(value.substr(4, value.size() - 5));
    if (inner.size() >= 2 && (inner.front() == '\'' || inner.front() == '"') && inner.back() == inner.front())
        inner = inner.substr(1, inner.size() - 2);
    return inner.starts_with('#') ? inner.substr(1) : std::string_view{};
}

}  // namespace

Tint parse_color(std::string_view text) {
    text = trimmed(text);
    // An ICC colour after the sRGB one: the sRGB colour is what is drawn.
    if (const std::size_t icc = text.find("icc-color("); icc != std::string_view::npos && icc > 0)
        text = trimmed(text.substr(0, icc));
    if (text.starts_with('#'))
        return hex_color(text);
    const std::string lower = lower_case(text);
    // Without a '(', open is npos and the whole lowered text is taken as the name, so "Red" is
    // found as a named colour.
    const std::size_t open = lower.find('(');
    const std::string_view function = std::string_view(lower).substr(0, open);
    if (function == "rgb" || function == "rgba")
        return rgb_color(TextScanner(text.substr(open + 1)));
    if (function == "hsl" || function == "hsla")
        return hsl_color(TextScanner(text.substr(open + 1)));
    if (const auto color = named_color(lower))
        return {*color, 1};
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
        // The first ')' ends the url, so an id containing ')' is cut short there.
        const std::size_t close = text.find(')');
        if (close == std::string_view::npos)
            throw BadValue("url( without \")\"", text.data());
        const std::string_view fallback = trimmed(text.substr(close + 1));
        // Text after the url is the fallback, as in "url(#g) red". It is parsed as a paint of its
        // own, and an empty one means none.
        Paint paint = fallback.empty() ? Paint{Paint::Kind::none} : parse_paint(fallback);
        // A fallback that is itself a url is refused.
        if (paint.server)
            unknown_color(fallback);
        paint.server = true;
        paint.server_id = url_id(text.substr(0, close + 1));
        return paint;
    }
    return {Paint::Kind::color, parse_color(text)};
}

}  // namespace svg::detail
