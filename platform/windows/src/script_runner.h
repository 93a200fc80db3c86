#pragma once

// Running the script's lines in a modal dialog.

#include "window_tree.h"

namespace win32 {

// Runs the next line as input to the dialog. When there is none, or it
// cannot be carried out, the error is recorded, the dialog ends as Cancel
// and the answer is false.
bool script_step(HWND dialog);

}  // namespace win32
