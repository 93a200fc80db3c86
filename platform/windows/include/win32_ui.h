#pragma once

// The UI backends behind message boxes, file dialogs, the colour dialog and
// the window tree (winuser.h). The backend is process-wide: the host program
// and every module it loads share it. A backend only presents the tree and
// takes input; the dialogs' logic runs on the tree alike in all of them.
//   headless  (default) records every box, every window with the texts it
//             showed and every change of a progress bar; a script (see
//             set_script and the README beside this library) drives modal
//             dialogs and answers boxes, file dialogs and the colour dialog
//   terminal  prints each box on stderr, for the command-line host, and
//             shows a visible dialog that holds progress bars as one progress
//             line on stderr (see TerminalSettings); modal dialogs and the
//             other dialogs are scripted as in headless mode
//   windowed  real windows (Qt 6 Widgets in the classic "Windows" style),
//             from a backend library loaded when the first window is wanted;
//             a script, when one is set, is played through the windows

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "wingdi.h"

namespace win32ui {

enum class Backend { headless, terminal, windowed };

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
// Any button: push buttons, check boxes, radio buttons, group boxes (the
// kind is the style's BS_ type).
struct Button {
    bool checked = false;
};
struct ComboItem {
    std::wstring text;
    ULONG_PTR data = 0;
};
struct ComboBox {
    std::vector<ComboItem> items;
    int selection = -1;
    bool dropped = false;
    int item_height = 0;  // pixels
    RECT field{};         // the closed box's selection field, in the box's pixels
};
struct Edit {
    int limit = 0;  // the most characters typing may make; 0: no limit
    int selection_start = 0;
    int selection_end = 0;  // the caret
};
struct TrackBar {
    int min = 0;
    int max = 100;
    int position = 0;
    int page_size = 20;
    int line_size = 1;
    int tick_frequency = 1;
    bool captured = false;  // the thumb is being dragged
    int paints = 0;         // how often it painted
};
using ControlState = std::variant<std::monostate, ProgressBar, Picture, Button, ComboBox, Edit, TrackBar>;

// Pixels drawn into a window by its device context (GetDC, WM_DRAWITEM):
// `width` x `height`, rows from the top, each 0x00RRGGBB; empty for a
// window nobody drew into.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;
    // One pixel as a COLORREF (0x00BBGGRR), or CLR_INVALID outside.
    WIN32_API COLORREF pixel(int x, int y) const;
};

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
    Surface surface;
    int font_size = 0;  // points of the dialog's font (a control: its dialog's)
    bool focused = false;
    bool modal = false;  // a dialog run by DialogBoxParamW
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

// File dialogs as shown (all backends record them) and their answers.
struct RecordedFileDialog {
    HWND owner;
    bool save;  // a save dialog, else an open dialog
    std::wstring title;
    std::wstring initial_folder;
    std::wstring file_name;  // the initial file name
    std::wstring filter;     // the pairs joined by '|', e.g. L"Text (*.txt)|*.txt"
    std::wstring default_extension;
    DWORD flags;
    std::optional<std::wstring> answer;  // the chosen path; nothing when cancelled
};
WIN32_API std::vector<RecordedFileDialog> recorded_file_dialogs();

// The colour dialog of indexed colours: `colours` are the colours of the
// indexes, `current` the index shown chosen. Answers the index the user
// picked, or nothing when cancelled.
WIN32_API std::optional<int> choose_colour_index(HWND owner, std::span<const COLORREF> colours, int current);
struct RecordedColourDialog {
    HWND owner;
    int current;
    std::vector<COLORREF> colours;  // the colours offered, by index
    std::optional<int> answer;
};
WIN32_API std::vector<RecordedColourDialog> recorded_colour_dialogs();

// Whether the display is palette-based (256 entries); true colour when not
// told otherwise.
WIN32_API void set_palette_display(bool palette_based);

// The script that drives modal dialogs and answers the other dialogs in the
// headless and terminal backends (and is played through the windows in the
// windowed one). Lines, each a command and its arguments; texts in double
// quotes (\" and \\ inside), UTF-8:
//   click ID            the user clicks button ID
//   select ID "TEXT"    picks the entry TEXT (whole text) from combo box ID
//   select ID #N        picks entry N (from 0)
//   type ID "TEXT"      focuses edit box ID, caret at the end, and types
//                       TEXT key by key
//   key ID NAME         a key to control ID: BACKSPACE, DELETE, HOME, END
//   clear ID            selects all of edit box ID and deletes it
//   drag ID N           drags the thumb of track bar ID to N, position by
//                       position, and lets it go
//   focus ID            moves the focus to control ID
//   press OK|CANCEL|F1  Enter, Escape or F1 in the current dialog
//   answer OK|CANCEL|YES|NO   the next message box
//   answer "PATH"       the next file dialog
//   answer N            the next colour dialog: index N
//   cancel              cancels the next file or colour dialog
//   screenshot "PATH"   saves a PNG of the current dialog (windowed only)
//   screenshot-window "PATH"  the same with the window's frame and caption
// Blank lines and lines starting with '#' are skipped. A message box, file
// dialog or colour dialog takes the next line when it is an answer for it,
// and otherwise answers its default (OK / Yes; cancel). A modal dialog runs
// the lines until it ends; when the script runs out, or a line cannot be
// carried out, the dialog ends as Cancel (IDCANCEL sent, then forced) and
// the error is recorded. set_script answers the first malformed line as
// "script line N: ..." and then holds no script.
WIN32_API std::string set_script(std::string_view text);
// The errors met while running the script, each naming its line.
WIN32_API std::vector<std::string> script_errors();
// Lines not yet run.
WIN32_API std::size_t script_lines_left();

// Input as a user gives it, for scripts and the windowed backend. Each
// answers false (doing nothing) for a window of another kind, or one that
// is disabled or hidden.
namespace input {
WIN32_API bool click(HWND button);
WIN32_API bool pick(HWND combo, int index);
WIN32_API bool type(HWND edit, std::wstring_view text);
WIN32_API bool key(HWND window, UINT virtual_key);
WIN32_API bool focus(HWND window);
// The thumb dragged to `position` (held in the range), painting once.
WIN32_API bool track(HWND bar, int position);
// The dragged thumb let go.
WIN32_API bool release(HWND bar);
}  // namespace input

// Saves a PNG of a dialog as the windowed backend shows it: its client area,
// or with `framed` the whole window with its frame and caption bar; false
// in the other backends or when it cannot be written.
WIN32_API bool save_screenshot(HWND dialog, const std::string& path, bool framed = false);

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
