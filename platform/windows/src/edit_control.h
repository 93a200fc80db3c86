#pragma once

// Single-line edit boxes: text, length limit, selection and caret, typing.

#include <optional>

#include "window_tree.h"

namespace win32 {

std::optional<LRESULT> edit_message(Window& window, win32ui::Edit& edit, UINT message, WPARAM wParam,
                                    LPARAM lParam);
// One typed character: replaces the selection when the text stays within
// the limit (else a beep and EN_MAXTEXT), then EN_UPDATE and EN_CHANGE.
void type_character(HWND handle, wchar_t character);
// Backspace, Delete, Home and End; false for another key.
bool edit_key(HWND handle, UINT key);

}  // namespace win32
