#pragma once

// The window classes the library knows, and the handling of their messages.

#include <optional>
#include <string_view>

#include "window_tree.h"

namespace win32 {

// The class's own spelling of a class name given in any case, or null when
// the class is not known.
const wchar_t* known_class(std::wstring_view name);
// The class-specific state a new window of a known class and style starts
// with; a combo box takes its closed height in `rect`.
win32ui::ControlState initial_state(std::wstring_view class_name, DWORD style, int font_size, RECT& rect);
// The class's answer to a message, or nothing when the class leaves the
// message to the default handling.
std::optional<LRESULT> class_message(Window& window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win32
