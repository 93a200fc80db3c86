#pragma once

// The script of the headless backend (see win32ui::set_script): its lines,
// parsed when set, taken one by one, and the errors met running them.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "win32_ui.h"

namespace win32ui::detail {

// A word (OK, F1, BACKSPACE ...), a number, a quoted text, or an entry
// number "#N".
struct Word {
    std::string text;
};
struct Entry {
    int index;
};
using ScriptArgument = std::variant<Word, int, std::wstring, Entry>;

struct ScriptLine {
    int number;
    std::string command;
    std::vector<ScriptArgument> arguments;
};

// The next line, if any, without taking it.
std::optional<ScriptLine> peek_line();
// Takes the next line.
std::optional<ScriptLine> take_line();
// Drops the lines not run yet.
void drop_script();
void script_error(std::string text);

// The answer of the next line when it answers a message box: an IDOK,
// IDCANCEL, IDYES or IDNO.
std::optional<int> take_box_answer();
// The answer of the next line when it answers a file dialog: a path, or
// an empty text for cancel.
std::optional<std::wstring> take_file_answer();
// Likewise for the colour dialog: an index, or -1 for cancel.
std::optional<int> take_colour_answer();

}  // namespace win32ui::detail
