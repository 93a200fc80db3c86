// What a file handed to `plothost plot` is, told by its content (the
// leading bytes that formats begin with), not by its name: an SVG drawing
// (XML text), an image that plots as a drawing of its own (PNG, JPEG,
// TIFF), or something plothost does not read, named so that the user
// learns what the file is ("a ZIP archive", "a PDF document", "plain text").
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

#include "svg_drawing.h"

namespace svg {

// How a kind of file is read; none: it is not read as a drawing.
enum class DrawingFormat { svg, png, jpeg, tiff, none };

struct FileKind {
    std::string_view name;  // "an SVG drawing", "a PNG image", "a ZIP archive", ...
    DrawingFormat format;
};

// As many leading bytes as tell every kind apart.
inline constexpr std::size_t kind_head_bytes = 512;

// The kind of a file that begins with `head` (its first kind_head_bytes
// bytes, or all of a shorter file): a known signature, else XML (text whose
// first character is "<"), else other text (UTF-8 without control
// characters, or UTF-16 with its byte order mark), else "an empty file" or
// "unknown binary data".
FileKind kind_of_content(std::span<const char> head);

// Reads the drawing in `file`, whatever its kind: SVG through read_svg,
// an image through read_image_drawing (image_drawing.h). Throws ReadError
// as they do, and "not a drawing plothost reads (KIND)" for any other kind.
Drawing read_drawing(const std::filesystem::path& file, double tolerance_mm);

}  // namespace svg
