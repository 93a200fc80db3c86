#pragma once

// Painting: a control asked to be drawn again is painted on the next turn
// of the modal loop, while its dialog is shown. A track bar's painting is
// told to its dialog (NM_CUSTOMDRAW); an owner-drawn combo box asks its
// dialog to draw its selected item (WM_DRAWITEM).

#include "window_tree.h"

namespace win32 {

void invalidate(Window& window);
// Paints the invalid controls of a shown dialog, in creation order.
void paint_invalid(HWND dialog);
// Paints one window now.
void paint(HWND handle);

}  // namespace win32
