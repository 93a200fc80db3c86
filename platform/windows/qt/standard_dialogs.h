#pragma once

// The standard dialogs of the windowed backend: message boxes, file
// dialogs and the colour dialog of indexed colours. While a script plays a
// dialog, they answer their defaults (OK or Yes; cancelled) unseen.

#include <cstddef>

#include "win32_ui.h"

namespace win32qt {

// IDOK, IDCANCEL, IDYES or IDNO; closing the box answers Cancel (No for a
// Yes/No box, OK for an OK box).
int message_box(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// Fills in the dialog's answer: the chosen path, or nothing when cancelled.
void file_dialog(win32ui::RecordedFileDialog& dialog);
// The index picked from `count` colours, or -1 when cancelled.
int choose_colour(HWND owner, const COLORREF* colours, std::size_t count, int current);

}  // namespace win32qt
