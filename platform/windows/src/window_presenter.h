#pragma once

// Hands every change of the window tree to the current UI backend. Called
// with the window lock held.

#include "window_tree.h"

namespace win32ui::detail {

enum class Change {
    created,     // a new window, complete
    text,        // its text changed
    shown,       // it was shown or hidden
    progress,    // a progress bar's range, step or position changed
    state,       // another control's state or the focus changed
    pixels,      // its surface was drawn into
    destroying,  // it is about to go, its children still in place
};

void present(const win32::Window& window, Change change);

// The headless backend's records.
void record_window(const win32::Window& window, Change change);

// The terminal backend: draws the progress line of the dialog concerned,
// and ends an open progress line before other output on stderr.
void draw_progress(const win32::Window& window, Change change);
void end_progress_line();

}  // namespace win32ui::detail
