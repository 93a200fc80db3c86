/*
 * Converts between wide strings and UTF-8 one code point at a time. to_utf8 encodes each wchar_t
 * as a code point through append_utf8. from_utf8 walks the bytes with next_code_point, which
 * advances the caller's index itself. Surrogates, values above 0x10FFFF, overlong forms and bad
 * continuation bytes all become U+FFFD, so both directions accept any input.
 */
#include "wide_text.h"

namespace win32 {

namespace {

constexpr char32_t replacement = 0xFFFD;

bool is_scalar_value(char32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

void append_utf8(std::string& out, char32_t c) {
    if (!is_scalar_value(c)) c = replacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    // The continuation count follows from the value. U+20AC lies between 0x800 and 0xFFFF, so it
    // takes 2: lead 0xE0|0x2 = 0xE2, then 0x82 and 0xAC.
    const int continuation = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    static constexpr unsigned char lead[] = {0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(lead[continuation] | (c >> (6 * continuation)));
    for (int shift = 6 * (continuation - 1); shift >= 0; shift -= 6)
        out += static_cast<char>(0x80 | ((c >> shift) & 0x3F));
}

// Decodes one sequence at `text[i]`, advancing `i` past it (or past the one
// byte that starts a malformed sequence).
char32_t next_code_point(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i++);
    if (first < 0x80) return first;
    // Leads 0xC0, 0xC1 and 0xF5 and above can only start overlong or out-of-range sequences, so
    // they count as malformed. A stray continuation byte (0x80 to 0xBF) also gets 0.
    const int continuation = first >= 0xF5 ? 0 : first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC2 ? 1 : 0;
    if (continuation == 0 || i + continuation > text.size()) return replacement;
    // Shifting 0x3F right by the continuation count keeps the lead's payload bits: 5 for a
    // two-byte lead, 4 for three, 3 for four.
    char32_t c = first & (0x3F >> continuation);
    for (int k = 0; k < continuation; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return replacement;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // This rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800.
    static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < smallest[continuation] || !is_scalar_value(c)) return replacement;
    // i moves past the continuation bytes only after every check passes, so a malformed sequence
    // consumes just its first byte.
    i += continuation;
    return c;
}

}  // namespace

std::string to_utf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (const wchar_t c : text) append_utf8(out, static_cast<char32_t>(c));
    return out;
}

std::wstring from_utf8(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out += static_cast<wchar_t>(next_code_point(text, i));
    return out;
}

}  // namespace win32
