#pragma once

// Drop-down list combo boxes, owner-drawn or not.

#include <optional>

#include "window_tree.h"

namespace win32 {

// The state a new box starts with: its item height from the font, its
// closed size within `rect` (the template's rectangle with the dropped list).
win32ui::ComboBox new_combo_box(int font_size, RECT& rect);
std::optional<LRESULT> combo_box_message(Window& window, win32ui::ComboBox& box, UINT message, WPARAM wParam,
                                         LPARAM lParam);
// The user drops the list, picks entry `index` and the list closes.
bool pick_entry(HWND handle, int index);
// Asks the dialog of an owner-drawn box to draw the selected item.
void paint_combo_box(HWND handle);

}  // namespace win32
