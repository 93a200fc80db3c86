#pragma once

// The module's maps from handles to wrapper objects: bound (permanent)
// window objects, and temporary wrappers made for handles on request, which
// are deleted when the outermost message handled by the module is done.

#include "afxwin.h"

namespace afx {

void bind(HWND window, CWnd* object);
void unbind(HWND window);
CWnd* bound(HWND window);
// Unbinds the objects of a dialog's controls (the dialog is going).
void unbind_children(HWND dialog);


CWnd* temporary_window(HWND window);
CDC* temporary_dc(HDC dc);
CBrush* temporary_brush(HBRUSH brush);
CPalette* temporary_palette(HPALETTE palette);

// Counts the messages being handled; the temporaries go when the count
// falls back to 0.
class Handling {
public:
    Handling();
    ~Handling();
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;
};

}  // namespace afx
