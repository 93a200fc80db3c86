#pragma once

// The dialogs of the tree shown as windows right now (nested modal dialogs
// stack), and the modal run of one.

#include "dialog_window.h"
#include "windowed_backend_api.h"

namespace win32qt {

// The window of a dialog, or null when it is not shown.
DialogWindow* open_dialog(HWND dialog);
// The view of a control of a shown dialog, or null.
ControlView* open_control(HWND control);

// Whether a script is playing a dialog now: the boxes and dialogs it opens
// then answer their defaults rather than wait for a person.
bool script_playing();

// Shows the dialog and returns when it has ended: played line by line by
// the host's script when one is set, otherwise answered by a person.
void run_modal(const WindowedHost& host, HWND dialog);

}  // namespace win32qt
