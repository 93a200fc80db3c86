/*
 * Turns a PM_Node tree into the text that PM_read_text reads. append_children walks the tree
 * recursively into a wide string, writing each child either as a node block closed by end or as a
 * typed property line. PM_write_text then narrows that string to UTF-8. Names are written bare
 * when they can be; otherwise they are quoted with the same escapes the reader resolves.
 */
#include "text_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cwchar>

#include "text_syntax.h"
#include "vexel/string.h"

namespace {

// Characters written as a \u{...} escape: controls, and those that a
// reader would not see (C1 controls).
bool needs_code_point_escape(wchar_t c) {
    const auto u = static_cast<std::uint32_t>(c);
    // Besides C0 controls and 0x7F, this covers C1 controls from 0x80 to 0x9F. The reader would
    // accept those raw, but here they are written as escapes.
    return PM_is_control(c) || (u >= 0x80 && u <= 0x9F);
}

void append_quoted(std::wstring& out, std::wstring_view text) {
    out += L'"';
    for (wchar_t c : text) {
        switch (c) {
            case L'"': out += L"\\\""; break;
            case L'\\': out += L"\\\\"; break;
            case L'\n': out += L"\\n"; break;
            case L'\t': out += L"\\t"; break;
            case L'\r': out += L"\\r"; break;
            default:
                if (needs_code_point_escape(c)) {
                    wchar_t escape[16];
                    std::swprintf(escape, 16, L"\\u{%X}", static_cast<unsigned>(c));
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    out += L'"';
}

void append_name(std::wstring& out, std::wstring_view name) {
    // Any character that needs quotes or an escape makes the whole name quoted.
    const bool bare = std::none_of(name.begin(), name.end(), [](wchar_t c) {
        return PM_needs_quotes(c) || needs_code_point_escape(c);
    });
    if (bare)
        out += name;
    else
        append_quoted(out, name);
}

std::wstring real_text(double value) {
    char digits[64];
    // to_chars gives the shortest form that reads back to the same value. For example, 1e20
    // becomes "1e+20", which the reader's grammar accepts, and infinity becomes "inf".
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return VT_widen(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void append_value(std::wstring& out, const PM_Content& content) {
    switch (PM_type_of(content)) {
        case PM_TYPE_TEXT: append_quoted(out, std::get<std::wstring>(content)); break;
        case PM_TYPE_INTEGER: out += std::to_wstring(std::get<std::int32_t>(content)); break;
        case PM_TYPE_BOOLEAN: out += std::get<bool>(content) ? L"true" : L"false"; break;
        case PM_TYPE_REAL: out += real_text(std::get<double>(content)); break;
        case PM_TYPE_NONE: break;  // nodes are written by append_children
    }
}

void append_children(std::wstring& out, const PM_Node& node, std::size_t depth) {
    // Two spaces per level; the children of a node are written at depth + 1.
    const std::wstring indent(2 * depth, L' ');
    for (const PM_Entry& entry : node.children()) {
        out += indent;
        if (const PM_Node* child = std::get_if<PM_Node>(&entry.content)) {
            out += PM_node_keyword;
            out += L' ';
            append_name(out, entry.name);
            out += L'\n';
            append_children(out, *child, depth + 1);
            out += indent;
            out += PM_end_keyword;
        } else {
            out += PM_type_keywords[PM_type_of(entry.content)];
            out += L' ';
            append_name(out, entry.name);
            out += L" = ";
            append_value(out, entry.content);
        }
        out += L'\n';
    }
}

}  // namespace

std::string PM_write_text(const PM_Node& root) {
    std::wstring text;
    append_children(text, root, 0);
    return VT_narrow(text);
}
