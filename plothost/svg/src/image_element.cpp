#include "image_element.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bad_value.h"
#include "image_rows.h"
#include "row_decoder.h"
#include "text_scanner.h"

namespace svg::detail {

namespace {

// Checks only the leading signature: the eight-byte PNG signature, or the JPEG start-of-image
// marker followed by another 0xFF. Data shorter than a signature never matches that format.
std::optional<ImageData::Format> format_of(const std::uint8_t* bytes, std::size_t size) {
    constexpr std::array<std::uint8_t, 8> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= png.size() && std::equal(png.begin(), png.end(), bytes))
        return ImageData::Format::png;
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return ImageData::Format::jpeg;
    return std::nullopt;
}

// Accepts both the standard alphabet ('+', '/') and the URL-safe one ('-', '_'), so data in either
// form decodes. Returns -1 for anything else, which the caller turns into an error.
int base64_value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+' || c == '-')
        return 62;
    if (c == '/' || c == '_')
        return 63;
    return -1;
}

// Base64 as data URIs carry it: whitespace anywhere, padding optional.
std::vector<std::uint8_t> base64_decoded(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // An estimate that ignores whitespace and padding; the vector still grows if it is short.
    bytes.reserve(text.size() / 4 * 3);
    unsigned bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (is_space(c))
            continue;
        // Padding may only be followed by more '=' and whitespace, so "QQ==" ends cleanly but
        // "QQ==QQ" is refused. Decoding stops at the first '=', and the tail is handled by the
        // count checks below.
        if (c == '=') {
            if (trimmed(text.substr(i)).find_first_not_of("= \t\r\n") != std::string_view::npos)
                throw BadValue("href: base64 data goes on after its padding", text.data() + i);
            break;
        }
        const int value = base64_value(c);
        if (value < 0)
            throw BadValue(std::string("href: '") + c + "' is not a base64 character", text.data() + i);
        // Each character adds 6 bits. After four characters the 24 bits split into three bytes,
        // high byte first, and the accumulator restarts at zero.
        bits = (bits << 6) | static_cast<unsigned>(value);
        if (++count == 4) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> 16));
            bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
            bytes.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // One leftover character carries only 6 bits, too few for a byte, so the data cannot be
    // complete.
    if (count == 1)
        throw BadValue("href: the base64 data ends in the middle of a byte", text.data());
    // Two leftover characters hold 12 bits; the top 8 form one byte and the low 4 are dropped.
    // Three hold 18 bits, giving two bytes with 2 bits dropped.
    if (count == 2)
        bytes.push_back(static_cast<std::uint8_t>(bits >> 4));
    if (count == 3) {
        bytes.push_back(static_cast<std::uint8_t>(bits >> 10));
        bytes.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return bytes;
}

// "data:[type][;base64],DATA"; only base64 data can hold an image.
std::vector<std::uint8_t> data_uri_bytes(std::string_view uri) {
    const std::size_t comma = uri.find(',');
    if (comma == std::string_view::npos)
        throw BadValue("href: a data URI without data", uri.data());
    // The media type is not checked; only the ";base64" marker right before the comma matters. The
    // image format is sniffed from the decoded bytes instead.
    if (!uri.substr(0, comma).ends_with(";base64"))
        throw BadValue("href: image data must be base64 encoded", uri.data());
    return base64_decoded(uri.substr(comma + 1));
}

// %XX escapes of a relative URL, decoded.
std::string unescaped(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto hex = [&](char c) { return c >= '0' && c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
        // An escape needs two hex digits after the '%'. A '%' without them is copied as it stands,
        // so "100%.png" stays unchanged.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            result += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::filesystem::path linked_file(std::string_view href, const std::filesystem::path& folder) {
    if (href.starts_with("file://"))
        return unescaped(href.substr(7));
    if (const std::size_t colon = href.find(':'); colon != std::string_view::npos && colon > 1 &&
                                                  href.substr(0, colon).find('/') == std::string_view::npos)
        throw BadValue("href: images on the network are not fetched; save \"" + std::string(href) +
                           "\" beside the drawing",
                       href.data());
    // Percent escapes in a relative reference are decoded before joining, so "my%20pic.png" names
    // "my pic.png".
    return folder / unescaped(href);
}

// Reads at most the first eight bytes, enough for either signature. A shorter file passes its real
// length, so a two-byte file matches neither format.
std::optional<ImageData::Format> file_format(const std::filesystem::path& file, const char* where) {
    try {
        const OpenFile opened = open_image_file(file);
        std::array<std::uint8_t, 8> head{};
        const std::size_t got = std::fread(head.data(), 1, head.size(), opened.get());
        return format_of(head.data(), got);
    } catch (const ImageError& error) {
        throw BadValue("href: the image " + file.string() + " cannot be read (" + error.what() + ")", where);
    }
}

}  // namespace

std::optional<ImageData> image_data(const pugi::xml_node& image, const std::filesystem::path& drawing_folder) {
    pugi::xml_attribute href = image.attribute("href");
    if (!href)
        href = image.attribute("xlink:href");
    // pugixml gives an empty string for a missing attribute, so no href at all and a blank href
    // both end in the error below.
    const std::string_view reference = trimmed(href.value());
    if (reference.empty())
        throw BadValue("the image has no href");
    ImageData data;
    if (reference.starts_with("data:")) {
        // The decoded bytes are held by shared_ptr so that copies of ImageData share one buffer.
        auto bytes = std::make_shared<const std::vector<std::uint8_t>>(data_uri_bytes(reference));
        const std::optional<ImageData::Format> format = format_of(bytes->data(), bytes->size());
        // Well-formed data in another format is not an error: the image is simply not drawn.
        if (!format)
            return std::nullopt;
        data.format = *format;
        data.bytes = std::move(bytes);
    } else {
        data.file = linked_file(reference, drawing_folder);
        const std::optional<ImageData::Format> format = file_format(data.file, href.value());
        if (!format)
            return std::nullopt;
        data.format = *format;
    }
    // Constructing ImageRows reads only the header. This catches damaged data here, before any row
    // is decoded.
    try {
        const ImageRows rows(data);
        data.width = rows.width();
        data.height = rows.height();
        data.pixels = rows.pixels();
    } catch (const ImageError& error) {
        // For a linked file the message names the file path; for a data URI it only has the "href:
        // " prefix.
        throw BadValue(std::string("href: ") + (data.file.empty() ? "" : data.file.string() + ": ") + error.what(),
                       href.value());
    }
    return data;
}

std::optional<ImagePlacement> image_placement(const pugi::xml_node& image, std::uint32_t width,
                                              std::uint32_t height) {
    // Reads one length attribute. Missing or "auto" gives nullopt, so the caller falls back to the
    // image's own size. Negative values are refused for width and height only; x and y may be
    // negative.
    const auto length = [&](const char* name) -> std::optional<double> {
        const pugi::xml_attribute attribute = image.attribute(name);
        if (!attribute || std::string_view(attribute.value()) == "auto")
            return std::nullopt;
        const double value = within(name, attribute.value(), [&] { return parse_length(attribute.value()); });
        if (value < 0 && name[0] != 'x' && name[0] != 'y')
            throw BadValue(std::string(name) + ": negative size", attribute.value());
        return value;
    };
    const double w = width, h = height;
    const std::optional<double> given_w = length("width"), given_h = length("height");
    // A single given dimension keeps the image's proportions. For a 200 x 100 pixel image with
    // only width="50", the height becomes 50 * 100 / 200 = 25. With neither given, the viewport is
    // 200 x 100 in user units.
    const Box viewport{length("x").value_or(0), length("y").value_or(0),
                       given_w.value_or(given_h ? *given_h * w / h : w), given_h.value_or(given_w ? *given_w * h / w : h)};
    // A zero-sized viewport draws nothing, so it yields nullopt instead of a degenerate matrix.
    if (viewport.width == 0 || viewport.height == 0)
        return std::nullopt;
    const AspectRatio ratio = aspect_ratio(image);
    // fit maps the pixel box (0, 0, w, h) into the viewport as preserveAspectRatio asks.
    ImagePlacement placement{fit(Box{0, 0, w, h}, viewport, ratio), std::nullopt};
    // Only "slice" can spill outside the viewport, and with "none" the image is stretched to fill
    // it exactly, so only slice without none needs a clip.
    if (ratio.slice && !ratio.none)
        placement.clip = viewport;
    return placement;
}

}  // namespace svg::detail
