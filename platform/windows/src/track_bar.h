#pragma once

// Track bars: range, position, page and line sizes, ticks; dragging the
// thumb; painting told to the dialog as NM_CUSTOMDRAW.

#include <optional>

#include "window_tree.h"

namespace win32 {

std::optional<LRESULT> track_bar_message(Window& window, win32ui::TrackBar& bar, UINT message, WPARAM wParam,
                                         LPARAM lParam);
// The user drags the thumb to `position` (held in the range): WM_HSCROLL
// TB_THUMBTRACK and a painting when it moved.
bool track_thumb(HWND handle, int position);
// The user lets the thumb go: TB_THUMBPOSITION, TB_ENDTRACK, NM_RELEASEDCAPTURE.
bool release_thumb(HWND handle);
void paint_track_bar(HWND handle);

}  // namespace win32
