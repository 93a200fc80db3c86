#pragma once

// The keyboard focus: one control of a dialog (or the dialog itself).

#include "window_tree.h"

namespace win32 {

// Gives the focus to a window and answers the one that had it in the same
// dialog. Both are painted again (an owner-drawn item shows the focus).
HWND set_focus(HWND handle);
// The dialog a window belongs to: itself for a top-level window.
HWND dialog_of(HWND handle);
// The first visible, enabled control with WS_TABSTOP, or null.
HWND first_tab_stop(HWND dialog);

}  // namespace win32
