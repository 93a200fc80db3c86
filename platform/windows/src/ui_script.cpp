/*
 * Parses a line-based script of UI commands and hands its lines out one at a time to the code that
 * runs the headless UI. set_script tokenises and checks every line before storing any, so a script
 * is taken whole or not at all. The lines then wait in one queue behind a mutex, read by peek_line
 * and take_line, or by the take_*_answer helpers, which take the front line only when it fits the
 * dialog asking. Errors met while running are added by script_error and cleared by the next
 * accepted set_script.
 */
#include "ui_script.h"

#include <charconv>
#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "wide_text.h"

namespace win32ui {

namespace detail {

namespace {

// One queue of parsed lines and one list of errors, both read and written only under lock.
struct Script {
    std::mutex lock;
    std::deque<ScriptLine> lines;
    std::vector<std::string> errors;
};

Script& script() {
    // Made on the heap and never deleted, so it outlives static destruction.
    static Script* const instance = new Script;
    return *instance;
}

enum class Kind { id, number, text, word, text_or_entry, answer };

// Each command and the kinds of its arguments.
const std::map<std::string, std::vector<Kind>, std::less<>> commands = {
    {"click", {Kind::id}},
    {"select", {Kind::id, Kind::text_or_entry}},
    {"type", {Kind::id, Kind::text}},
    {"key", {Kind::id, Kind::word}},
    {"clear", {Kind::id}},
    {"drag", {Kind::id, Kind::number}},
    {"focus", {Kind::id}},
    {"press", {Kind::word}},
    {"answer", {Kind::answer}},
    {"cancel", {}},
    {"screenshot", {Kind::text}},
    {"screenshot-window", {Kind::text}},
};

// The only words a word argument may take; argument_of looks the command up here with at, which is
// reached only for key, press and answer, the commands listed.
const std::map<std::string, std::set<std::string>, std::less<>> words = {
    {"key", {"BACKSPACE", "DELETE", "HOME", "END"}},
    {"press", {"OK", "CANCEL", "F1"}},
    {"answer", {"OK", "CANCEL", "YES", "NO"}},
};

struct Failure {
    std::string text;
};

// The whole token must be a decimal int: 12x, +5 and out-of-range numbers all give nothing.
std::optional<int> number_of(std::string_view token) {
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return value;
}

// Splits a line into tokens; a quoted text keeps its quotes as a marker.
std::vector<std::pair<bool, std::string>> tokens_of(std::string_view line) {
    // Each token is paired with true when it was quoted: type 5 "a \"b\"" gives (false, type),
    // (false, 5) and (true, a "b"). An unquoted word stops at a blank or a quote.
    std::vector<std::pair<bool, std::string>> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        if (line[at] != '"') {
            const std::size_t end = line.find_first_of(" \t\"", at);
            tokens.emplace_back(false, std::string(line.substr(at, end - at)));
            at = end == std::string_view::npos ? line.size() : end;
            continue;
        }
        std::string text;
        for (++at;; ++at) {
            if (at >= line.size()) throw Failure{"a text without its closing quote"};
            if (line[at] == '"') break;
            if (line[at] == '\\') {
                if (++at >= line.size() || (line[at] != '"' && line[at] != '\\'))
                    throw Failure{"only \\\" and \\\\ may follow a backslash"};
            }
            text += line[at];
        }
        ++at;
        // A closing quote must be followed by a blank or the end of the line, so "a"b fails.
        if (at < line.size() && line[at] != ' ' && line[at] != '\t') throw Failure{"a text must end its word"};
        tokens.emplace_back(true, std::move(text));
    }
    return tokens;
}

ScriptArgument argument_of(const std::string& command, Kind kind, bool quoted, const std::string& token) {
    // A quoted token is never read as a number, so "5" cannot stand for an id.
    const std::optional<int> number = quoted ? std::nullopt : number_of(token);
    switch (kind) {
        case Kind::id:
            if (!number) throw Failure{"\"" + token + "\" is not a control id"};
            return *number;
        case Kind::number:
            if (!number) throw Failure{"\"" + token + "\" is not a number"};
            return *number;
        case Kind::text:
            if (!quoted) throw Failure{"a text in double quotes is wanted, not " + token};
            return win32::from_utf8(token);
        case Kind::text_or_entry:
            if (quoted) return win32::from_utf8(token);
            // #3 becomes entry 3; a lone # or a negative entry such as #-1 is refused.
            if (token.size() > 1 && token[0] == '#')
                if (const std::optional<int> entry = number_of(token.substr(1)); entry && *entry >= 0) return Entry{*entry};
            throw Failure{"an entry is a text in double quotes or #N, not " + token};
        case Kind::answer:
            // An answer is a quoted path, a number, or else one of the answer words.
            if (quoted) return win32::from_utf8(token);
            if (number) return *number;
            [[fallthrough]];
        case Kind::word:
            if (quoted || !words.at(command).contains(token)) throw Failure{"\"" + token + "\" is not one of the words of " + command};
            return Word{token};
    }
    throw Failure{"unknown argument"};
}

ScriptLine parse_line(int number, std::string_view text) {
    const auto tokens = tokens_of(text);
    // front is reached only for lines with a non-blank character, and any such character yields a
    // token or throws.
    const auto& [quoted, name] = tokens.front();
    const auto found = commands.find(name);
    if (quoted || found == commands.end()) throw Failure{"unknown command \"" + name + "\""};
    // The argument count must match exactly, so a missing or extra argument fails before any
    // argument is read.
    if (tokens.size() - 1 != found->second.size())
        throw Failure{name + " takes " + std::to_string(found->second.size()) + " argument(s)"};
    ScriptLine line{number, name, {}};
    for (std::size_t index = 0; index < found->second.size(); ++index)
        line.arguments.push_back(argument_of(name, found->second[index], tokens[index + 1].first, tokens[index + 1].second));
    return line;
}

template <typename Answer>
std::optional<Answer> take_answer_if(const std::function<std::optional<Answer>(const ScriptLine&)>& answer_of) {
    std::lock_guard lock(script().lock);
    if (script().lines.empty()) return std::nullopt;
    // The front line is taken only when answer_of accepts it; otherwise it stays for whatever asks
    // next.
    std::optional<Answer> answer = answer_of(script().lines.front());
    if (answer) script().lines.pop_front();
    return answer;
}

const std::string* word_of(const ScriptLine& line) {
    const Word* const word = line.arguments.empty() ? nullptr : std::get_if<Word>(&line.arguments[0]);
    return word == nullptr ? nullptr : &word->text;
}

}  // namespace

std::optional<ScriptLine> peek_line() {
    std::lock_guard lock(script().lock);
    if (script().lines.empty()) return std::nullopt;
    return script().lines.front();
}

std::optional<ScriptLine> take_line() {
    std::lock_guard lock(script().lock);
    if (script().lines.empty()) return std::nullopt;
    ScriptLine line = std::move(script().lines.front());
    script().lines.pop_front();
    return line;
}

void drop_script() {
    std::lock_guard lock(script().lock);
    script().lines.clear();
}

void script_error(std::string text) {
    std::lock_guard lock(script().lock);
    script().errors.push_back(std::move(text));
}

std::optional<int> take_box_answer() {
    return take_answer_if<int>([](const ScriptLine& line) -> std::optional<int> {
        const std::string* const word = word_of(line);
        if (line.command != "answer" || word == nullptr) return std::nullopt;
        static const std::map<std::string, int, std::less<>> answers = {
            {"OK", IDOK}, {"CANCEL", IDCANCEL}, {"YES", IDYES}, {"NO", IDNO}};
        // at cannot miss: parsing lets an answer word be only OK, CANCEL, YES or NO.
        return answers.at(*word);
    });
}

bool cancels(const ScriptLine& line) {
    const std::string* const word = word_of(line);
    return line.command == "cancel" || (line.command == "answer" && word != nullptr && *word == "CANCEL");
}

std::optional<std::wstring> take_file_answer() {
    return take_answer_if<std::wstring>([](const ScriptLine& line) -> std::optional<std::wstring> {
        if (cancels(line)) return std::wstring();
        // Every answer line has one argument, so arguments[0] exists; a number, or a word other
        // than CANCEL, leaves the line queued.
        const auto* const path = line.command == "answer" ? std::get_if<std::wstring>(&line.arguments[0]) : nullptr;
        if (path == nullptr) return std::nullopt;
        return *path;
    });
}

std::optional<int> take_colour_answer() {
    return take_answer_if<int>([](const ScriptLine& line) -> std::optional<int> {
        // A cancel line or answer CANCEL gives -1; an answer number gives that index.
        if (cancels(line)) return -1;
        const int* const index = line.command == "answer" ? std::get_if<int>(&line.arguments[0]) : nullptr;
        if (index == nullptr) return std::nullopt;
        return *index;
    });
}

}  // namespace detail

std::string set_script(std::string_view text) {
    std::deque<detail::ScriptLine> lines;
    int number = 0;
    std::size_t at = 0;
    // Running up to at == size handles a last line with no newline; "a\n" yields the line a and an
    // empty one, numbered 1 and 2.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        // Blank lines and lines whose first non-blank character is # are skipped but still
        // counted, so error numbers match the text.
        if (first == std::string_view::npos || line[first] == '#') continue;
        try {
            lines.push_back(detail::parse_line(number, line));
        } catch (const detail::Failure& failure) {
            // A bad line also empties the queue already set and returns the message; the errors
            // list is left as it was.
            detail::drop_script();
            return "script line " + std::to_string(number) + ": " + failure.text;
        }
    }
    // The lock is taken only after parsing, since drop_script takes the same mutex itself on a
    // failure.
    std::lock_guard lock(detail::script().lock);
    detail::script().lines = std::move(lines);
    detail::script().errors.clear();
    // An empty text means the script was accepted.
    return {};
}

std::vector<std::string> script_errors() {
    std::lock_guard lock(detail::script().lock);
    return detail::script().errors;
}

std::size_t script_lines_left() {
    std::lock_guard lock(detail::script().lock);
    return detail::script().lines.size();
}

}  // namespace win32ui
