// The modal loop of the headless and terminal backends: the script's lines
// run as input to the dialog until it ends. The windowed backend runs the
// same lines between the turns of its own loop.

#include "modal_loop.h"

#include <string>

#include "script_runner.h"
#include "ui_script.h"
#include "wide_text.h"
#include "window_messages.h"
#include "window_painting.h"
#include "windowed_backend.h"

namespace win32 {

namespace {

using win32ui::detail::ScriptLine;

// Thrown by the line handlers with the text to report. script_step catches it and ends the dialog
// as Cancel.
struct LineFailure {
    std::string text;
};

std::string caption_of(HWND dialog) {
    std::lock_guard lock(window_lock());
    const Window* const window = find_window(dialog);
    // An unknown dialog gives an empty caption, so error texts can still be built.
    if (window == nullptr) return {};
    // Appended in place: GCC 12 at -O3 reports a false -Wrestrict for
    // "literal" + std::string temporaries.
    std::string caption = "\"";
    caption.append(to_utf8(window->state.text)).append("\"");
    return caption;
}

HWND control(HWND dialog, const ScriptLine& line) {
    // Every control command names the control's id as its first argument, and at() throws when it
    // has none.
    const int id = std::get<int>(line.arguments.at(0));
    std::lock_guard lock(window_lock());
    // When ids repeat, the first child with that id is taken.
    for (HWND child : children_of(dialog))
        if (find_window(child)->state.id == id) return child;
    throw LineFailure{"dialog " + caption_of(dialog) + " has no control " + std::to_string(id)};
}

void require(bool taken, const ScriptLine& line, const std::string& what) {
    // The message names the command and its id, as in "click 3: not an enabled, shown button".
    if (!taken)
        throw LineFailure{line.command + " " + std::to_string(std::get<int>(line.arguments.at(0))) + ": " + what};
}

void require_dialog_key(HWND dialog, UINT key) {
    if (!win32ui::input::key(dialog, key)) throw LineFailure{"the dialog takes no keys"};
}

// An entry given by index is passed on unchecked. An entry given by text is looked up among the
// combo box's items, and a control that is not a combo box gives -1, which is passed to pick().
int entry_index(HWND combo, const win32ui::detail::ScriptArgument& which) {
    if (const auto* entry = std::get_if<win32ui::detail::Entry>(&which)) return entry->index;
    const std::wstring& text = std::get<std::wstring>(which);
    std::lock_guard lock(window_lock());
    const auto* const box = std::get_if<win32ui::ComboBox>(&find_window(combo)->state.control);
    if (box == nullptr) return -1;
    for (std::size_t index = 0; index < box->items.size(); ++index)
        if (box->items[index].text == text) return static_cast<int>(index);
    throw LineFailure{"combo box has no entry \"" + to_utf8(text) + "\""};
}

// Any word not listed here falls back to VK_F1 instead of failing.
UINT key_of(const std::string& word) {
    if (word == "BACKSPACE") return VK_BACK;
    if (word == "DELETE") return VK_DELETE;
    if (word == "HOME") return VK_HOME;
    if (word == "END") return VK_END;
    if (word == "OK") return VK_RETURN;
    if (word == "CANCEL") return VK_ESCAPE;
    return VK_F1;
}

const std::string& word(const ScriptLine& line, std::size_t index) {
    return std::get<win32ui::detail::Word>(line.arguments.at(index)).text;
}

void drag(HWND bar, int target, const ScriptLine& line) {
    int position = 0;
    {
        std::lock_guard lock(window_lock());
        const auto* const state = std::get_if<win32ui::TrackBar>(&find_window(bar)->state.control);
        require(state != nullptr, line, "not a track bar");
        position = state->position;
        // The target is clamped into the bar's range; when max is below min, the range collapses
        // to min.
        target = std::clamp(target, state->min, std::max(state->min, state->max));
    }
    // Through every position on the way, as a dragged thumb passes them.
    do {
        // Moves one position per turn toward the target. When the thumb is already there, the
        // do-while still sends the current position once, so a drag always gives at least one
        // track input.
        position += position < target ? 1 : position > target ? -1 : 0;
        require(win32ui::input::track(bar, position), line, "the track bar takes no input");
    } while (position != target);
    // Releasing after the last position ends the drag.
    win32ui::input::release(bar);
}

void run(HWND dialog, const ScriptLine& line) {
    const std::string& command = line.command;
    // press sends its key to the dialog itself and the screenshot commands take a path; every
    // command after those names a control first.
    if (command == "press") {
        require_dialog_key(dialog, key_of(word(line, 0)));
        return;
    }
    if (command == "screenshot" || command == "screenshot-window") {
        const std::string path = to_utf8(std::get<std::wstring>(line.arguments[0]));
        if (!win32ui::save_screenshot(dialog, path, command == "screenshot-window"))
            throw LineFailure{"no screenshot could be saved to " + path};
        return;
    }
    if (command == "answer" || command == "cancel")
        throw LineFailure{"no message box, file dialog or colour dialog is waiting for this answer"};
    const HWND target = control(dialog, line);
    if (command == "click") require(click_through_backend(target), line, "not an enabled, shown button");
    else if (command == "select") require(win32ui::input::pick(target, entry_index(target, line.arguments[1])), line, "not an enabled, shown combo box with that entry");
    else if (command == "type") require(win32ui::input::type(target, std::get<std::wstring>(line.arguments[1])), line, "not an enabled, shown edit box");
    else if (command == "key") require(win32ui::input::key(target, key_of(word(line, 1))), line, "the control takes no such key");
    else if (command == "clear") {
        require(win32ui::input::focus(target), line, "not an enabled, shown control");
        // Focus, then select everything, then Delete: the key empties the whole box only because
        // the selection spans all of it.
        SendMessageW(target, EM_SETSEL, 0, -1);
        require(win32ui::input::key(target, VK_DELETE), line, "not an edit box");
    } else if (command == "drag") drag(target, std::get<int>(line.arguments[1]), line);
    else if (command == "focus") require(win32ui::input::focus(target), line, "not an enabled, shown control");
}

}  // namespace

bool modal_waiting(HWND dialog) {
    std::lock_guard lock(window_lock());
    const Window* const window = find_window(dialog);
    // A window that is gone counts as no longer waiting, which ends the loop.
    return window != nullptr && !window->ended;
}

void cancel_dialog(HWND dialog) {
    std::lock_guard lock(window_lock());
    if (find_window(dialog) == nullptr) return;
    // Cancel is first sent to the dialog as a command, the way a Cancel button would send it. If
    // the dialog's procedure does not end the dialog, it is ended here with IDCANCEL.
    send_message(dialog, WM_COMMAND, IDCANCEL, 0);
    if (modal_waiting(dialog)) EndDialog(dialog, IDCANCEL);
}

bool script_step(HWND dialog) {
    const std::optional<ScriptLine> line = win32ui::detail::take_line();
    if (!line) {
        win32ui::detail::script_error("the script ended while dialog " + caption_of(dialog) +
                                      " was open; it ends as Cancel");
        cancel_dialog(dialog);
        return false;
    }
    try {
        run(dialog, *line);
        return true;
    } catch (const LineFailure& failure) {
        // What follows was written for a dialog state that did not come.
        win32ui::detail::drop_script();
        // The line number lets the failing script line be found; later lines were dropped just
        // above.
        win32ui::detail::script_error("script line " + std::to_string(line->number) + ": " + failure.text +
                                      "; dialog " + caption_of(dialog) + " ends as Cancel");
        cancel_dialog(dialog);
        return false;
    }
}

void run_modal_loop(HWND dialog) {
    {
        std::lock_guard lock(window_lock());
        paint_invalid(dialog);
    }
    // The windowed backend may run the whole dialog itself. When it returns false, the script loop
    // below runs the dialog instead.
    if (win32ui::backend() == win32ui::Backend::windowed && run_windowed_modal(dialog)) return;
    // Each turn runs one line. The loop stops when the dialog has ended or when a step fails, and
    // a failed step has already ended the dialog as Cancel.
    while (modal_waiting(dialog) && script_step(dialog)) {
    }
}

}  // namespace win32
