#pragma once

// Buttons: push buttons, check boxes, radio buttons and group boxes.

#include <optional>

#include "window_tree.h"

namespace win32 {

std::optional<LRESULT> button_message(Window& window, win32ui::Button& button, UINT message, WPARAM wParam);
// The user's click: an auto check box toggles, an auto radio button checks
// itself and unchecks its group, then BN_CLICKED. False for a group box or
// a button that is disabled or hidden.
bool click_button(HWND handle);

}  // namespace win32
