// The terminal backend's progress lines (see win32_ui.h). Its state is
// guarded by the window lock, under which the tree is presented.

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "progress_line.h"
#include "wide_text.h"
#include "window_presenter.h"

namespace win32ui {

namespace {

using Clock = std::chrono::steady_clock;

// What has been drawn of one dialog.
struct Drawn {
    bool on_terminal = false;
    std::wstring text;
    std::vector<int> quarters;
    Clock::time_point when;
};

struct Terminal {
    TerminalSettings settings;
    std::map<HWND, Drawn> dialogs;  // dialogs with a drawn line
    HWND open = nullptr;            // the dialog whose line the cursor stands on
    std::size_t open_width = 0;
};

Terminal& terminal() {
    static Terminal* const instance = new Terminal;
    return *instance;
}

Clock::time_point now() {
    const auto& clock = terminal().settings.clock;
    return clock ? clock() : Clock::now();
}

void write(const std::wstring& text) {
    const std::string bytes = win32::to_utf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

// Draws over the open line, blanking what the former drawing left over.
void draw_in_place(HWND dialog, const std::wstring& text) {
    const std::size_t width = terminal().open == dialog ? terminal().open_width : 0;
    if (terminal().open != nullptr && terminal().open != dialog) detail::end_progress_line();
    write(L"\r" + text + std::wstring(width > text.size() ? width - text.size() : 0, L' '));
    terminal().open = dialog;
    terminal().open_width = text.size();
}

const win32::Window* dialog_of(const win32::Window& window) {
    if (window.state.class_name == WC_DIALOG) return &window;
    const win32::Window* const parent = win32::find_window(window.state.parent);
    return parent != nullptr && parent->state.class_name == WC_DIALOG ? parent : nullptr;
}

void draw_final(HWND dialog, const detail::ProgressLine& line) {
    const auto found = terminal().dialogs.find(dialog);
    const bool on_terminal = found != terminal().dialogs.end() && found->second.on_terminal;
    if (on_terminal) {
        if (!line.text.empty() && line.text != found->second.text) draw_in_place(dialog, line.text);
        if (terminal().open == dialog) detail::end_progress_line();
    } else if (!line.text.empty() && (found == terminal().dialogs.end() || found->second.text != line.text)) {
        write(line.text + L"\n");
    }
    if (found != terminal().dialogs.end()) terminal().dialogs.erase(found);
}

}  // namespace

void set_terminal_settings(TerminalSettings settings) {
    std::lock_guard lock(win32::window_lock());
    terminal().settings = std::move(settings);
}

namespace detail {

void end_progress_line() {
    std::lock_guard lock(win32::window_lock());
    if (terminal().open == nullptr) return;
    write(L"\n");
    terminal().open = nullptr;
    terminal().open_width = 0;
}

void draw_progress(const win32::Window& window, Change change) {
    const win32::Window* const dialog = dialog_of(window);
    if (dialog == nullptr) return;
    const HWND handle = dialog->state.handle;
    // A dialog's end (or its hiding) is drawn once, before its controls go.
    const bool final = (change == Change::destroying || (change == Change::shown && !dialog->state.visible));
    if (final && dialog != &window) return;
    if (final) {
        const ProgressLine line = progress_line(*dialog);
        if (!line.text.empty() || terminal().dialogs.contains(handle)) draw_final(handle, line);
        return;
    }
    if (!dialog->state.visible) return;

    auto found = terminal().dialogs.find(handle);
    if (found == terminal().dialogs.end()) {
        // Only a dialog with progress bars is drawn.
        if (progress_line(*dialog).text.empty()) return;
        Drawn fresh;
        fresh.on_terminal = terminal().settings.is_terminal.value_or(isatty(STDERR_FILENO) == 1);
        found = terminal().dialogs.emplace(handle, std::move(fresh)).first;
    }
    Drawn& drawn = found->second;
    if (drawn.on_terminal) {
        const Clock::time_point moment = now();
        if (!drawn.text.empty() && moment - drawn.when < terminal().settings.redraw_interval) return;
        const ProgressLine line = progress_line(*dialog);
        if (line.text.empty() || line.text == drawn.text) return;
        draw_in_place(handle, line.text);
        drawn.text = line.text;
        drawn.when = moment;
        return;
    }
    // Plain lines follow the bars only: the first state, then each quarter.
    if (change != Change::progress) return;
    const ProgressLine line = progress_line(*dialog);
    if (line.text.empty() || (!drawn.text.empty() && line.quarters == drawn.quarters)) return;
    write(line.text + L"\n");
    drawn.text = line.text;
    drawn.quarters = line.quarters;
}

}  // namespace detail

}  // namespace win32ui
