#pragma once

// The window tree of the process: every dialog and control, by handle.
// Handles are numbers that are never reused, checked against the tree before
// use, so a stale or made-up handle is answered with an error.

#include <mutex>
#include <vector>

#include "win32_ui.h"

namespace win32 {

struct Window {
    win32ui::WindowState state;
    DLGPROC proc = nullptr;  // a dialog's procedure
    bool ended = false;      // EndDialog was called
    INT_PTR result = 0;      // and with this result
    bool destroying = false; // DestroyWindow is under way
    HWND focus = nullptr;    // a dialog's control with the focus
    bool invalid = false;    // to be painted on the next turn of the modal loop
};

// Serialises every operation on the tree. It is recursive: dialog
// procedures run under it and call back into the tree. The UI backends
// present the tree under it too.
std::recursive_mutex& window_lock();

// Adds a window (its handle is made here) and answers it; the caller fills
// in the rest. Call with the lock held.
Window& add_window(win32ui::WindowState state);
// The window of a handle, or null (the last error ERROR_INVALID_WINDOW_HANDLE).
Window* find_window(HWND handle);
// The live windows, in the order they were created.
std::vector<const Window*> all_windows();
// The live windows whose parent (or owner) is `parent`, in creation order.
std::vector<HWND> children_of(HWND parent);
// Takes a window out of the tree (its children stay: the caller removes them).
void remove_window(HWND handle);

HWND active_window();
void set_active_window(HWND handle);

}  // namespace win32
