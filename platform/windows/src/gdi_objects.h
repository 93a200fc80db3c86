#pragma once

// GDI objects other than bitmaps: brushes, palettes and device contexts.
// Handles are checked against the objects made here before use. Guarded by
// the window lock, as device contexts draw into windows of the tree.

#include <memory>
#include <vector>

#include "win32_ui.h"

struct HBRUSH__ {
    COLORREF colour;
    bool stock;
};

struct HPALETTE__ {
    std::vector<PALETTEENTRY> entries;
};

struct HDC__ {
    HWND window;  // the window drawn into; null for a memory or screen context
    std::unique_ptr<win32ui::Surface> own;  // a memory context's own surface
    int font_size;
    COLORREF text = 0x000000;
    COLORREF back = 0xFFFFFF;
    HPALETTE palette = nullptr;
};

namespace win32 {

HBRUSH__* find_brush(HGDIOBJ handle);
HPALETTE__* find_palette(HGDIOBJ handle);
HDC__* find_dc(HDC handle);

HDC make_dc(HWND window, int font_size, bool memory);
bool delete_dc(HDC handle);

// Internal to the bitmaps (gdi_bitmaps.cpp).
bool delete_bitmap(HGDIOBJ object);
bool is_bitmap(HGDIOBJ object);

// Whether the display is palette-based.
bool palette_display();
// The 20 static colours of the system palette, at their indexes.
const PALETTEENTRY* static_colour(UINT index);

}  // namespace win32
