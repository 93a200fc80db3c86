#pragma once

// The keys a dialog handles itself: Enter, Escape and F1.

#include "window_tree.h"

namespace win32 {

// False for another key.
bool dialog_key(HWND dialog, UINT key);

}  // namespace win32
