#pragma once

// GDI: bitmaps of a module's resources, device contexts that draw into a
// control's pixels, palettes and brushes.
//
// Colours are COLORREF 0x00BBGGRR. A palette-relative colour (PALETTERGB,
// 0x02 in the top byte) is drawn as the nearest entry of the palette
// selected into the device context, a palette index (PALETTEINDEX, 0x01) as
// that entry; without a palette both are drawn as their low 24 bits (an
// index as black). The display is true colour unless the UI backend is told
// otherwise (win32ui::set_palette_display): then GetDeviceCaps answers
// RC_PALETTE and a 256-entry palette, whose entries 0-9 and 246-255 are the
// static colours of GetSystemPaletteEntries.
//
// Text is drawn with the dialog's font: "MS Sans Serif" and "MS Shell Dlg"
// are drawn as Liberation Sans, the font all UI backends measure dialog
// units with.

#include "winuser.h"

typedef void* HGDIOBJ;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HPALETTE__;
typedef HPALETTE__* HPALETTE;
typedef DWORD COLORREF;

#define RGB(r, g, b) \
    (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define PALETTERGB(r, g, b) (0x02000000u | RGB(r, g, b))
#define PALETTEINDEX(i) (static_cast<COLORREF>(0x01000000u | static_cast<DWORD>(static_cast<WORD>(i))))
#define GetRValue(rgb) (static_cast<BYTE>(rgb))
#define GetGValue(rgb) (static_cast<BYTE>((rgb) >> 8))
#define GetBValue(rgb) (static_cast<BYTE>((rgb) >> 16))
#define CLR_INVALID 0xFFFFFFFFu

// System colours (GetSysColor): the classic scheme.
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18

// Stock objects.
#define WHITE_BRUSH 0
#define BLACK_BRUSH 4
#define NULL_BRUSH 5

#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

// GetDeviceCaps.
#define BITSPIXEL 12
#define RASTERCAPS 38
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define RC_PALETTE 0x0100

// ExtTextOutW options.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// Palette entry flags.
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

struct LOGPALETTE {
    WORD palVersion;  // 0x300
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];  // palNumEntries of them
};

struct BITMAP {
    LONG bmType;        // 0
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;  // bytes of a row: 4 per pixel
    WORD bmPlanes;      // 1
    WORD bmBitsPixel;   // 32
    LPVOID bmBits;      // null: the bits are read with GetBitmapBits
};

extern "C" {

// A bitmap resource (a MAKEINTRESOURCEW number) of a module as a new bitmap
// object; null when the module has no such bitmap (ERROR_RESOURCE_NAME_NOT_FOUND).
WIN32_API HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name);
// Fills a BITMAP of a bitmap object; answers the bytes filled, 0 for an
// object that does not exist or a size smaller than a BITMAP.
WIN32_API int GetObjectW(HGDIOBJ object, int size, LPVOID data);
// Copies up to `count` bytes of a bitmap's pixels, rows from the top, each
// pixel the DWORD 0x00RRGGBB; answers the bytes copied.
WIN32_API LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits);
// Deletes a bitmap, brush or palette (stock objects stay).
WIN32_API BOOL DeleteObject(HGDIOBJ object);
// OBJ_BITMAP, OBJ_BRUSH, OBJ_PAL, OBJ_DC or OBJ_MEMDC; 0 for no object.
WIN32_API DWORD GetObjectType(HGDIOBJ object);

WIN32_API DWORD GetSysColor(int index);
WIN32_API HGDIOBJ GetStockObject(int object);
WIN32_API HBRUSH CreateSolidBrush(COLORREF colour);

// The device context of a window: draws into its pixels (the window's
// surface, see win32ui::WindowState); ReleaseDC ends it.
WIN32_API HDC GetDC(HWND window);
WIN32_API int ReleaseDC(HWND window, HDC dc);
// A memory device context with the font and palette capabilities of `dc`
// (the display when null) and a 1 x 1 surface of its own.
WIN32_API HDC CreateCompatibleDC(HDC dc);
WIN32_API BOOL DeleteDC(HDC dc);
WIN32_API int GetDeviceCaps(HDC dc, int index);

WIN32_API HPALETTE CreatePalette(const LOGPALETTE* palette);
// Selects a palette and answers the former one (null when none was).
WIN32_API HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// The palette selected into `dc` for OBJ_PAL (null when none is); null for
// the other object types, which a context does not keep selected here.
WIN32_API HGDIOBJ GetCurrentObject(HDC dc, UINT type);
// Answers the entries mapped into the system palette: the palette's size on
// a palette display, 0 otherwise.
WIN32_API UINT RealizePalette(HDC dc);
WIN32_API UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
WIN32_API UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);

WIN32_API COLORREF SetTextColor(HDC dc, COLORREF colour);
WIN32_API COLORREF SetBkColor(HDC dc, COLORREF colour);
// Draws text at x, y (its top); ETO_OPAQUE fills `rect` with the background
// colour first, ETO_CLIPPED keeps the text inside `rect`.
WIN32_API BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                           const int* dx);
WIN32_API BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);
WIN32_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// A one-pixel border inside `rect`.
WIN32_API int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// The dotted focus frame inside `rect`, drawn by inverting: drawing it
// twice removes it.
WIN32_API BOOL DrawFocusRect(HDC dc, const RECT* rect);
// One pixel of the device context's surface, or CLR_INVALID outside it.
WIN32_API COLORREF GetPixel(HDC dc, int x, int y);

}  // extern "C"
