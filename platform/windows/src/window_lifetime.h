#pragma once

// Making and destroying windows of the tree.

#include <string>
#include <string_view>

#include "window_tree.h"

namespace win32 {

// Adds a window of a known class (the last error ERROR_CANNOT_FIND_WND_CLASS
// and null otherwise) and presents it. Call with the window lock held.
Window* create_window(HWND parent, std::wstring_view class_name, std::wstring text, DWORD style, RECT rect, int id);
// Destroys a window with its children and owned windows. Call with the
// window lock held.
void destroy_window(HWND handle);

}  // namespace win32
