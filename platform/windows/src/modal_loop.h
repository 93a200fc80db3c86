#pragma once

// The loop of a modal dialog on the current UI backend: runs until the
// dialog has ended (or is gone). Called without the window lock.

#include "window_tree.h"

namespace win32 {

void run_modal_loop(HWND dialog);
// Whether the dialog still waits: alive and not ended.
bool modal_waiting(HWND dialog);
// Ends a dialog as Cancel: IDCANCEL to its procedure, then EndDialog when
// the procedure kept it open.
void cancel_dialog(HWND dialog);

}  // namespace win32
