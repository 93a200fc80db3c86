#pragma once

// The UI backends behind message boxes and the window tree (winuser.h). The
// backend is process-wide: the host program and every module it loads share
// it.
//   headless  (default) records every box, every window with the texts it
//             showed and every change of a progress bar, and answers boxes
//             from a script, for tests
//   terminal  prints each box on stderr, for the command-line host, and
//             shows a visible dialog that holds progress bars as one progress
//             line on stderr (see TerminalSettings)

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "winuser.h"

namespace win32ui {

enum class Backend { headless, terminal };

WIN32_API void set_backend(Backend backend);
WIN32_API Backend backend();

struct RecordedMessageBox {
    HWND owner;
    std::wstring text;
    std::wstring caption;  // as shown: a null caption shows "Error"
    UINT type;
};

// The boxes shown in headless mode, oldest first.
WIN32_API const std::vector<RecordedMessageBox>& recorded_message_boxes();
// Forgets the recorded boxes, windows and bar changes, and any scripted
// answer not used yet.
WIN32_API void clear_recorded();
// Queues the answer of a coming box; without one a box answers its default
// button (IDYES for MB_YESNO, IDOK otherwise).
WIN32_API void push_answer(int answer);

// The class-specific state of a window.
struct ProgressBar {
    int low = 0;
    int high = 100;
    int step = 10;
    int position = 0;
};
struct Picture {
    UINT image = 0;  // the bitmap resource shown; 0 when the module has none of that id
};
using ControlState = std::variant<std::monostate, ProgressBar, Picture>;

// A window of the tree as it stands.
struct WindowState {
    HWND handle = nullptr;
    HWND parent = nullptr;  // a control's dialog; a dialog's owner
    std::wstring class_name;  // WC_DIALOG for a dialog
    int id = 0;
    std::wstring text;  // caption of a dialog
    DWORD style = 0;
    bool visible = false;
    bool enabled = true;
    RECT rect{};  // pixels; a control's relative to its dialog
    ControlState control;
};

// The live windows, in the order they were created.
WIN32_API std::vector<WindowState> windows();
// A live window, or nothing.
WIN32_API std::optional<WindowState> window(HWND handle);
// The live child of `parent` with control id `id`, or nothing.
WIN32_API std::optional<WindowState> find_control(HWND parent, int id);

// A window as the headless backend recorded it: its last state (kept after
// it was destroyed) and every text it showed, the first included.
struct RecordedWindow {
    WindowState last;
    std::vector<std::wstring> texts;
    bool destroyed = false;
};
// One change of a progress bar's range, step or position: the bar's state
// after it.
struct BarUpdate {
    HWND bar;
    int id;
    ProgressBar state;
};
// The windows created in headless mode, in the order they were created.
WIN32_API std::vector<RecordedWindow> recorded_windows();
// The changes of progress bars in headless mode, oldest first.
WIN32_API std::vector<BarUpdate> recorded_bar_updates();

// How the terminal backend draws a progress line:
//   "Caption: Label 33% | Label 57%"
// one entry per progress bar from the top, each labelled with the nearest
// static text above it (texts without a bar are listed as they are). On a
// terminal the line is redrawn in place ('\r') at most once every
// `redraw_interval`, and ended with a final drawing and a new line when the
// dialog is destroyed. Otherwise plain lines are written: the first state
// of the bars, each time a bar passes a quarter of its range, and the final
// state when the dialog is destroyed.
struct TerminalSettings {
    std::optional<bool> is_terminal;  // unset: whether stderr is a terminal
    std::function<std::chrono::steady_clock::time_point()> clock;  // unset: the steady clock
    std::chrono::milliseconds redraw_interval{200};
};
WIN32_API void set_terminal_settings(TerminalSettings settings);

}  // namespace win32ui
