/*
 * VT_String wraps a std::wstring: a null text counts as empty when constructing or copying, and
 * appends nothing when concatenating. Format rewrites the host format for the C library, then
 * calls vswprintf with a buffer that starts at 256 wide characters and doubles until the result
 * fits. It gives up with an empty text at 1 << 20 characters. VT_narrow writes each wide character
 * as one to four UTF-8 bytes, and VT_widen decodes such sequences back.
 */
#include "vexel/string.h"

#include <cstdarg>
#include <cwchar>
#include <vector>

VT_String::VT_String(const wchar_t* text) : m_text(text ? text : L"") {}

VT_String::VT_String(std::wstring text) : m_text(std::move(text)) {}

void VT_String::copy(const VT_String& other) { m_text = other.m_text; }

void VT_String::copy(const wchar_t* text) { m_text = text ? text : L""; }

void VT_String::concatenate(const VT_String& other) { m_text += other.m_text; }

void VT_String::concatenate(const wchar_t* text) {
    if (text) m_text += text;
}

namespace {
// The C library reads "%s" in a wide format as a narrow text; the host reads
// it as a wide one. Rewrite the conversions so the host meaning holds.
std::wstring host_format_to_c(const wchar_t* format) {
    std::wstring out;
    for (const wchar_t* p = format; *p; ++p) {
        out += *p;
        if (*p != L'%') continue;
        // A doubled percent sign is copied whole and starts no conversion.
        ++p;
        if (*p == L'%') {
            out += *p;
            continue;
        }
        while (*p && std::wcschr(L"-+ #0123456789.*", *p)) out += *p++;
        // A format that ends inside a conversion stops here.
        if (!*p) break;
        // Example: "%-5s" becomes "%-5ls", which the C library reads as a wide text.
        if (*p == L's' || *p == L'c') out += L'l';
        out += *p;
    }
    return out;
}
}  // namespace

void VT_String::Format(const wchar_t* format, ...) {
    const std::wstring c_format = host_format_to_c(format ? format : L"");
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list args;
        // The list is started afresh on each attempt, because a va_list cannot be reused once
        // vswprintf has read it.
        va_start(args, format);
        const int n = std::vswprintf(buffer.data(), buffer.size(), c_format.c_str(), args);
        va_end(args);
        // vswprintf answers a negative count when the output does not fit, so a negative result
        // also leads to a larger buffer.
        if (n >= 0 && static_cast<std::size_t>(n) < buffer.size()) {
            m_text.assign(buffer.data(), static_cast<std::size_t>(n));
            return;
        }
        // Twelve doublings from 256 reach this limit; a format still failing here gets an empty
        // text.
        if (buffer.size() >= (1u << 20)) {  // a format that cannot be satisfied
            m_text.clear();
            return;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string VT_narrow(std::wstring_view text) {
    std::string out;
    for (wchar_t wc : text) {
        auto c = static_cast<char32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Example: U+00F3 becomes the two bytes C3 B3.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Characters above U+FFFF take four bytes.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::wstring VT_widen(std::string_view text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte sets how many continuation bytes follow: none below 0x80, one below 0xE0,
        // two below 0xF0, otherwise three.
        int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut short by the end of the text becomes U+FFFD and ends the decoding.
        if (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size()) {
            out += L'\uFFFD';
            break;
        }
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += static_cast<wchar_t>(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}
