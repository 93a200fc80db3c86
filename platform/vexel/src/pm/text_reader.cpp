/*
 * Turns the UTF-8 bytes of a property-model text file into a PM_Node tree, or throws
 * PM_Format_Error with the line and the reason. PM_read_text removes a leading byte order mark and
 * splits the input on newlines. It decodes each line as strict UTF-8 and passes it to one Reader.
 * The Reader wraps each line in a Statement, which consumes it from left to right: a keyword, then
 * a name, then for a property an equals sign and a typed value. The Reader keeps a stack of open
 * nodes: node pushes one, end pops it into its parent, and finish returns the root once all nodes
 * are closed.
 */
#include "text_reader.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <system_error>
#include <utility>

#include "text_syntax.h"
#include "vexel/string.h"

namespace {

// Never returns; every check in this file stops reading at its first problem by throwing.
[[noreturn]] void fail(int line, std::wstring reason) { throw PM_Format_Error{line, std::move(reason)}; }

// Only wraps the text in quotes for a message; quotes inside it are left as they are.
std::wstring quoted(std::wstring_view text) { return L"\"" + std::wstring(text) + L"\""; }

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above
// U+10FFFF, no cut sequences.
std::optional<std::wstring> decode_utf8(std::string_view bytes) {
    std::wstring out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        char32_t c = lead;
        char32_t smallest = 0;
        // A byte below 0x80 is a whole character, and c already holds it.
        if (lead < 0x80) {
        } else if ((lead & 0xE0) == 0xC0) {
            // For example, C3 A9 gives c = 0x03 here, then (0x03 << 6) | 0x29 = 0xE9 below, which
            // is at least 0x80 and so is kept.
            extra = 1, c = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, c = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, c = lead & 0x07, smallest = 0x10000;
        } else {
            // A stray continuation byte (10xxxxxx) or a byte from F8 to FF cannot start a
            // sequence.
            return std::nullopt;
        }
        // The remaining count includes the lead byte, so it must be larger than extra; a lone E2
        // at the end leaves 1, which is not more than 2.
        if (bytes.size() - i <= extra) return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto follow = static_cast<unsigned char>(bytes[i + k]);
            if ((follow & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (follow & 0x3F);
        }
        // The smallest bound rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
        if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        out += static_cast<wchar_t>(c);
        i += extra + 1;
    }
    return out;
}

// One statement line, taken apart from left to right.
class Statement {
public:
    // Leading blanks are skipped at once so that finished() and at() see the first real character.
    Statement(std::wstring_view text, int line) : m_rest(text), m_line(line) { skip_blanks(); }

    // Nothing left but blanks and a comment.
    bool finished() const { return m_rest.empty() || m_rest.front() == L'#'; }
    bool at(wchar_t c) const { return !m_rest.empty() && m_rest.front() == c; }

    // Stops at a blank or '#', so "text#x" yields "text" and leaves the comment; this is empty if
    // the rest starts with '#'.
    std::wstring_view word() {
        std::size_t n = 0;
        while (n < m_rest.size() && !PM_is_blank(m_rest[n]) && m_rest[n] != L'#') ++n;
        const std::wstring_view w = m_rest.substr(0, n);
        m_rest.remove_prefix(n);
        skip_blanks();
        return w;
    }

    // A bare name, or any name in quotes; `what` says whose name it is.
    std::wstring name(std::wstring_view what) {
        // A line such as "text = 1" reaches '=' with no name before it.
        if (finished() || at(L'=')) fail(m_line, std::wstring(what) + L" without a name");
        std::wstring name;
        if (at(L'"')) {
            // A quoted name goes through text(), so its escapes are resolved before the backslash
            // check below.
            name = text();
        } else {
            std::size_t n = 0;
            while (n < m_rest.size() && !PM_is_blank(m_rest[n]) && m_rest[n] != L'=' && m_rest[n] != L'#') ++n;
            // A bare name ends at a blank, '=' or '#', so "width=3" gives "width" and leaves "=3".
            name = m_rest.substr(0, n);
            m_rest.remove_prefix(n);
            skip_blanks();
            // Blanks, '=' and '#' already end the name, so this catches quotes and control
            // characters; a backslash is left for the clearer message below.
            for (wchar_t c : name)
                if (c != L'\\' && PM_needs_quotes(c))
                    fail(m_line, L"name " + quoted(name) + L" holds a character that needs quotes around the name");
        }
        // Reached by a quoted name written as "".
        if (name.empty()) fail(m_line, std::wstring(what) + L" with an empty name");
        if (name.find(L'\\') != std::wstring::npos) fail(m_line, L"name with a backslash: " + quoted(name));
        return name;
    }

    void expect_equals(std::wstring_view name) {
        if (!at(L'=')) fail(m_line, L"\"=\" expected after " + quoted(name));
        m_rest.remove_prefix(1);
        skip_blanks();
    }

    // A text in quotes, with its escapes resolved.
    std::wstring text() {
        std::wstring out;
        // Callers check at('"') before calling, so index 0 is the quote.
        std::size_t i = 1;  // past the opening quote
        for (;;) {
            // Lines are split before this point, so a text cannot continue onto the next line.
            if (i >= m_rest.size()) fail(m_line, L"unterminated text");
            const wchar_t c = m_rest[i++];
            if (c == L'"') break;
            if (c == L'\\') {
                out += escape(i);
            } else if (PM_is_control(c) && c != L'\t') {
                fail(m_line, L"control character in a text (write it as an escape)");
            } else {
                out += c;
            }
        }
        // Removes everything up to and including the closing quote.
        m_rest.remove_prefix(i);
        skip_blanks();
        return out;
    }

    void expect_finished(std::wstring_view after) {
        if (!finished()) fail(m_line, L"unexpected " + quoted(m_rest) + L" after " + std::wstring(after));
    }

private:
    void skip_blanks() {
        while (!m_rest.empty() && PM_is_blank(m_rest.front())) m_rest.remove_prefix(1);
    }

    // The character an escape stands for; `i` is just past the backslash.
    wchar_t escape(std::size_t& i) {
        // The backslash was the last character of the line.
        if (i >= m_rest.size()) fail(m_line, L"unterminated text");
        switch (m_rest[i++]) {
            case L'"': return L'"';
            case L'\\': return L'\\';
            case L'n': return L'\n';
            case L't': return L'\t';
            case L'r': return L'\r';
            case L'u': return code_point(i);
            default: fail(m_line, L"unknown escape \"\\" + std::wstring(1, m_rest[i - 1]) + L"\" in a text");
        }
    }

    // The character of a "\u{hex digits}" escape; `i` is just past the u.
    wchar_t code_point(std::size_t& i) {
        const std::size_t close = m_rest.find(L'}', i);
        if (i >= m_rest.size() || m_rest[i] != L'{' || close == std::wstring_view::npos || close - i < 2 ||
            close - i > 7)
            bad_code_point();
        const std::string digits = VT_narrow(m_rest.substr(i + 1, close - i - 1));
        std::uint32_t value = 0;
        // from_chars in base 16 accepts no sign and no 0x prefix for an unsigned target.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        // The end check refuses trailing characters, for example "4G" parses 4 and then stops at
        // G.
        if (error != std::errc{} || end != digits.data() + digits.size() || value > 0x10FFFF) bad_code_point();
        // Surrogates are halves of UTF-16 pairs, not characters: UTF-8 cannot carry them.
        if (value >= 0xD800 && value <= 0xDFFF)
            fail(m_line, L"bad escape \"\\u{" + VT_widen(digits) +
                             L"}\" in a text (D800 to DFFF are surrogates, not characters)");
        // Moves past the closing brace.
        i = close + 1;
        return static_cast<wchar_t>(value);
    }

    [[noreturn]] void bad_code_point() const {
        fail(m_line, L"bad escape \"\\u\" in a text (write \\u{1 to 6 hex digits} up to \\u{10FFFF})");
    }

    std::wstring_view m_rest;
    int m_line;
};

// A real as the format writes it: an optional minus sign, digits, an
// optional decimal point with digits, an optional exponent (e or E, an
// optional sign, digits); or inf, -inf, nan, -nan.
bool is_real_syntax(std::wstring_view token) {
    // These four spellings are accepted before the digit grammar is applied.
    if (token == L"inf" || token == L"-inf" || token == L"nan" || token == L"-nan") return true;
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < token.size() && token[i] >= L'0' && token[i] <= L'9') ++i;
        return i > start;
    };
    if (i < token.size() && token[i] == L'-') ++i;
    // The grammar requires a digit after the optional minus sign, so ".5" and "+1" fail here even
    // though from_chars might accept them.
    if (!digits()) return false;
    if (i < token.size() && token[i] == L'.') {
        ++i;
        // A point needs digits after it, so "1." is refused.
        if (!digits()) return false;
    }
    if (i < token.size() && (token[i] == L'e' || token[i] == L'E')) {
        ++i;
        if (i < token.size() && (token[i] == L'+' || token[i] == L'-')) ++i;
        if (!digits()) return false;
    }
    return i == token.size();
}

template <class Number>
Number parse_number(std::wstring_view token, std::wstring_view type, int line) {
    const std::string narrow = VT_narrow(token);
    Number value{};
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    // For example, integer 3000000000 exceeds std::int32_t and gets this message, not "bad".
    if (error == std::errc::result_out_of_range)
        fail(line, std::wstring(type) + L" " + quoted(token) + L" out of range");
    // Trailing characters fail here: "12abc" stops at 'a'.
    if (error != std::errc{} || end != narrow.data() + narrow.size())
        fail(line, L"bad " + std::wstring(type) + L" " + quoted(token));
    return value;
}

PM_Content parse_value(Statement& statement, PM_Property_Type type, std::wstring_view name, int line) {
    // finished() is also true when only a comment remains, as in "integer n = # x".
    if (statement.finished()) fail(line, L"property " + quoted(name) + L" without a value");
    if (type == PM_TYPE_TEXT) {
        if (!statement.at(L'"')) fail(line, L"text " + quoted(name) + L" needs its value in quotes");
        return statement.text();
    }
    // The token ends at a blank or '#', so "integer n = 5 # c" reads "5".
    const std::wstring_view token = statement.word();
    switch (type) {
        case PM_TYPE_INTEGER: return parse_number<std::int32_t>(token, L"integer", line);
        case PM_TYPE_REAL:
            // The syntax is checked first so that only the format's own spellings reach
            // from_chars.
            if (!is_real_syntax(token)) fail(line, L"bad real " + quoted(token));
            return parse_number<double>(token, L"real", line);
        // Text returns above, so only boolean is left among the keyword types.
        default:  // a boolean
            if (token == L"true") return true;
            if (token == L"false") return false;
            fail(line, L"bad boolean " + quoted(token) + L" (write true or false)");
    }
}

class Reader {
public:
    Reader() { m_open.push_back(Open_Node{PM_Node{}, L"", 0, {}}); }

    void read_line(std::wstring_view text, int line) {
        Statement statement(text, line);
        // Skips blank lines and comment-only lines.
        if (statement.finished()) return;
        const std::wstring_view keyword = statement.word();
        if (keyword == PM_end_keyword) {
            statement.expect_finished(L"end");
            close(line);
        } else if (keyword == PM_node_keyword) {
            std::wstring name = statement.name(L"node");
            statement.expect_finished(L"the node's name");
            // The name is claimed in the parent before the push, so the parent refuses a later
            // sibling with the same name.
            claim(name, line);
            // The tree is walked and destroyed recursively: a bound on the
            // nesting keeps a hostile file from exhausting the stack.
            if (m_open.size() > PM_max_node_depth)
                fail(line, L"nodes nested deeper than " + std::to_wstring(PM_max_node_depth) + L" levels");
            // With PM_max_node_depth at 1000, the check above lets m_open grow to at most 1001
            // entries: the root and 1000 nested nodes.
            m_open.push_back(Open_Node{PM_Node{}, std::move(name), line, {}});
        } else {
            // An unknown keyword fails before the name is looked at.
            const PM_Property_Type type = type_of_keyword(keyword, line);
            std::wstring name = statement.name(L"property");
            statement.expect_equals(name);
            PM_Content value = parse_value(statement, type, name, line);
            statement.expect_finished(L"the value");
            // The claim comes after the value is parsed, so a bad value is reported before a
            // duplicate name.
            claim(name, line);
            // The property goes into the innermost node that is still open.
            m_open.back().node.add(PM_Entry{std::move(name), std::move(value)});
        }
    }

    PM_Node finish() {
        // Reports the innermost unclosed node at the line where it was opened.
        if (m_open.size() > 1)
            fail(m_open.back().line, L"node " + quoted(m_open.back().name) + L" has no end");
        return std::move(m_open.back().node);
    }

private:
    struct Open_Node {
        PM_Node node;
        std::wstring name;
        int line;                               // where the node was opened
        std::map<std::wstring, int> name_lines; // where each child's name was given
    };

    // Only keywords from text through real are tried, and each one is matched against the keyword
    // at its type's index.
    static PM_Property_Type type_of_keyword(std::wstring_view keyword, int line) {
        for (int type = PM_TYPE_TEXT; type <= PM_TYPE_REAL; ++type)
            if (keyword == PM_type_keywords[type]) return static_cast<PM_Property_Type>(type);
        fail(line, L"unknown keyword " + quoted(keyword));
    }

    // Records a child's name in the open node, refusing a second use.
    void claim(const std::wstring& name, int line) {
        const auto [it, added] = m_open.back().name_lines.emplace(name, line);
        if (!added)
            fail(line, L"duplicate name " + quoted(name) + L" (first given on line " + std::to_wstring(it->second) +
                           L")");
    }

    void close(int line) {
        // Only the root is left, so this end has no node to close.
        if (m_open.size() == 1) fail(line, L"end without a node to close");
        // The entry is moved out first because pop_back destroys it.
        Open_Node done = std::move(m_open.back());
        m_open.pop_back();
        // The node's name was claimed in the parent when the node was opened, so it is added
        // without another check.
        m_open.back().node.add(PM_Entry{std::move(done.name), std::move(done.node)});
    }

    std::vector<Open_Node> m_open;  // the root, then every node not yet closed
};

}  // namespace

PM_Node PM_read_text(std::string_view text) {
    // Removed only at the very start of the text.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    Reader reader;
    // The loop stops when the text runs out, so a final newline adds no empty line. Empty input
    // returns an empty root.
    for (int line = 1; !text.empty(); ++line) {
        const std::size_t end = text.find('\n');
        std::string_view bytes = text.substr(0, end);
        // When there is no newline, the rest of the text is the last line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Lets files with CRLF line ends read the same as files with LF.
        if (bytes.ends_with('\r')) bytes.remove_suffix(1);
        const std::optional<std::wstring> decoded = decode_utf8(bytes);
        if (!decoded) fail(line, L"bytes that are not UTF-8");
        reader.read_line(*decoded, line);
    }
    return reader.finish();
}
