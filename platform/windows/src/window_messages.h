#pragma once

// Message delivery: a dialog's procedure first, then the window's class,
// then the default handling of texts.

#include "window_tree.h"

namespace win32 {

// Sends a message to a window of the tree; 0 when there is no such window.
// Call with the window lock held.
LRESULT send_message(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win32
