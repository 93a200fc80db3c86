#pragma once

// The interface between the win32 library and the windowed backend library
// (libwin32qt.so), which the win32 library loads with LoadLibraryW when the
// first window is wanted. The backend library exports
//   extern "C" const WindowedBackendApi* Win32WindowedBackend();
// and reaches the window tree through the public API (win32_ui.h). All
// calls come from the thread that runs the dialogs, without the window lock.

#include "win32_ui.h"

struct WindowedHost {
    // Runs the script's next line in a modal dialog (false when there was
    // none or it failed: the dialog then ends as Cancel).
    bool (*script_step)(HWND dialog);
};

struct WindowedBackendApi {
    void (*start)(const WindowedHost* host);
    // Shows a modal dialog of the tree and returns when it has ended.
    void (*run_modal)(HWND dialog);
    int (*message_box)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
    // Fills in the answer (nothing when cancelled).
    void (*file_dialog)(win32ui::RecordedFileDialog* dialog);
    // The chosen index, or -1 when cancelled.
    int (*choose_colour)(HWND owner, const COLORREF* colours, std::size_t count, int current);
    // The dialog's client area, or with `framed` the whole window: frame
    // and caption bar.
    bool (*screenshot)(HWND dialog, const char* path, bool framed);
    // Clicks the button's widget, as a person would.
    bool (*click)(HWND button);
};
