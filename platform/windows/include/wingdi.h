#pragma once

// Bitmaps of a module's resources as GDI objects.

#include "winuser.h"

typedef void* HGDIOBJ;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;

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
WIN32_API BOOL DeleteObject(HGDIOBJ object);

}  // extern "C"
