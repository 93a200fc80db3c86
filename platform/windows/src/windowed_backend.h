#pragma once

// The windowed backend library, loaded on first use.

#include "windowed_backend_api.h"

namespace win32 {

// The backend when the windowed backend is chosen and its library loads;
// null otherwise (a failed load is told once on stderr, and the dialogs
// are then scripted as in headless mode).
const WindowedBackendApi* windowed_backend();
// Runs a modal dialog in a window; false when there is no windowed backend.
bool run_windowed_modal(HWND dialog);
// A click through the button's window when there is one, else as input.
bool click_through_backend(HWND button);
// Whether the dialogs are played by a script rather than by a person.
bool scripted();

}  // namespace win32
