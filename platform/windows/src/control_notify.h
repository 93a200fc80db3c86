#pragma once

// Telling a control's dialog what happened to the control. The dialog's
// procedure may change the tree, so callers find their windows again by
// handle afterwards.

#include "commctrl.h"
#include "window_tree.h"

namespace win32 {

// WM_COMMAND with the control's id and a notification code.
LRESULT notify_command(HWND control, WORD code);
// WM_NOTIFY with a header that starts the given structure; its hwndFrom and
// idFrom are filled in here.
LRESULT notify_parent(HWND control, NMHDR& header);

}  // namespace win32
