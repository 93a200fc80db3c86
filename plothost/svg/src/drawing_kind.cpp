#include "drawing_kind.h"

#include <algorithm>
#include <optional>
#include <string>

#include "drawing_file.h"
#include "image_drawing.h"

namespace svg {

namespace {

using namespace std::string_view_literals;

struct Signature {
    std::string_view leading_bytes;
    FileKind kind;
};

constexpr FileKind kSvg{"an SVG drawing", DrawingFormat::svg};
constexpr FileKind kTiff{"a TIFF image", DrawingFormat::tiff};
constexpr FileKind kZip{"a ZIP archive", DrawingFormat::none};
constexpr FileKind kPostScript{"a PostScript document", DrawingFormat::none};
constexpr FileKind kGif{"a GIF image", DrawingFormat::none};
constexpr FileKind kText{"plain text", DrawingFormat::none};
constexpr FileKind kEmpty{"an empty file", DrawingFormat::none};
constexpr FileKind kBinary{"unknown binary data", DrawingFormat::none};

// ZIP also stands for the office formats (.docx, .xlsx, .odt) built on it.
constexpr Signature kSignatures[] = {
    {"\x89PNG\r\n\x1A\n"sv, {"a PNG image", DrawingFormat::png}},
    {"\xFF\xD8\xFF"sv, {"a JPEG image", DrawingFormat::jpeg}},
    {"II*\0"sv, kTiff},
    {"MM\0*"sv, kTiff},
    {"II+\0"sv, kTiff},  // BigTIFF
    {"MM\0+"sv, kTiff},
    {"%PDF-"sv, {"a PDF document", DrawingFormat::none}},
    {"PK\x03\x04"sv, kZip},
    {"PK\x05\x06"sv, kZip},  // an empty archive
    {"\x1F\x8B"sv, {"gzip-compressed data", DrawingFormat::none}},
    {"%!"sv, kPostScript},
    {"\xC5\xD0\xD3\xC6"sv, kPostScript},  // EPS with a preview
    {"GIF87a"sv, kGif},
    {"GIF89a"sv, kGif},
    {"AC10"sv, {"a DWG drawing", DrawingFormat::none}},
};

bool starts_with(std::span<const char> head, std::string_view bytes) {
    return head.size() >= bytes.size() && std::equal(bytes.begin(), bytes.end(), head.begin());
}

bool is_space(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The code units of text in UTF-8 (bytes) or, after its byte order mark,
// UTF-16 (pairs of bytes in the mark's order).
class CodeUnits {
public:
    explicit CodeUnits(std::span<const char> head) : m_head(head) {
        if (starts_with(head, "\xFF\xFE"sv) || starts_with(head, "\xFE\xFF"sv)) {
            m_width = 2;
            m_little_endian = head[0] == '\xFF';
            m_next = 2;
        } else if (starts_with(head, "\xEF\xBB\xBF"sv)) {
            m_next = 3;
        }
    }
    bool wide() const { return m_width == 2; }
    std::optional<char32_t> next() {
        if (m_next + m_width > m_head.size())
            return std::nullopt;
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(m_head[m_next + i]); };
        const char32_t unit = m_width == 1 ? byte(0) : m_little_endian ? byte(0) | byte(1) << 8 : byte(0) << 8 | byte(1);
        m_next += m_width;
        return unit;
    }

private:
    std::span<const char> m_head;
    std::size_t m_width = 1;
    bool m_little_endian = false;
    std::size_t m_next = 0;
};

// XML begins with "<", after a byte order mark and white space; UTF-16
// without a mark shows its zero bytes around the "<" of the declaration.
bool is_xml(std::span<const char> head) {
    if (starts_with(head, "<\0"sv) || starts_with(head, "\0<"sv))
        return true;
    CodeUnits units(head);
    std::optional<char32_t> unit = units.next();
    while (unit && is_space(*unit))
        unit = units.next();
    return unit == U'<';
}

// Text has no control characters but white space and form feeds (bytes
// above ASCII are taken as they come: UTF-8, or a code page's letters). Text
// with a UTF-16 byte order mark counts as text.
bool is_text(std::span<const char> head) {
    if (CodeUnits(head).wide())
        return true;
    return std::none_of(head.begin(), head.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && !is_space(byte) && byte != '\f') || byte == 0x7F;
    });
}

}  // namespace

FileKind kind_of_content(std::span<const char> head) {
    if (head.empty())
        return kEmpty;
    for (const Signature& signature : kSignatures)
        if (starts_with(head, signature.leading_bytes))
            return signature.kind;
    if (is_xml(head))
        return kSvg;
    return is_text(head) ? kText : kBinary;
}

Drawing read_drawing(const std::filesystem::path& file, double tolerance_mm) {
    const std::vector<char> head = detail::read_drawing_head(file, kind_head_bytes);
    const FileKind kind = kind_of_content(head);
    switch (kind.format) {
    case DrawingFormat::svg:
        return read_svg(file, tolerance_mm);
    case DrawingFormat::png:
        return read_image_drawing(file, ImageData::Format::png);
    case DrawingFormat::jpeg:
        return read_image_drawing(file, ImageData::Format::jpeg);
    case DrawingFormat::tiff:
        return read_image_drawing(file, ImageData::Format::tiff);
    case DrawingFormat::none:
        break;
    }
    throw ReadError(file, 0, "not a drawing plothost reads (" + std::string(kind.name) + ")");
}

}  // namespace svg
