// A resource-only library with dialog templates and a bitmap.

#include <iterator>

#include "commctrl.h"
#include "win32_resources.h"

namespace {

constexpr DWORD shown_text = WS_CHILD | WS_VISIBLE | SS_LEFT;

// A progress dialog of 220 x 68 units in 8 points: 330 x 111 pixels. Its
// bars are made by the dialog procedure.
const DIALOG_ITEM progress_items[] = {
    {10, L"STATIC", L"Number of Copies", 10, 5, 140, 8, shown_text},
    {11, L"STATIC", L"Current Page", 10, 36, 140, 8, shown_text},
    {-1, L"STATIC", nullptr, 172, 2, 16, 16, WS_CHILD | WS_VISIBLE | SS_BITMAP, 300},
    {-1, L"Static", nullptr, 190, 2, 16, 16, WS_CHILD | WS_VISIBLE | SS_BITMAP, 301},  // no bitmap 301
    {IDCANCEL, L"BUTTON", L"Cancel", 160, 50, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};

const DIALOG_ITEM broken_items[] = {
    {10, L"STATIC", L"fine", 0, 0, 10, 10, shown_text},
    {11, L"NoSuchClass", L"", 0, 10, 10, 10, WS_CHILD | WS_VISIBLE},
};

const DIALOG_ITEM plain_items[] = {
    {20, L"STATIC", L"Hidden owner", 5, 5, 100, 8, shown_text},
};

const DIALOG_RESOURCE dialogs[] = {
    {200, L"Progress", L"MS Sans Serif", 8, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT | DS_MODALFRAME, 0, 0, 220,
     68, progress_items, std::size(progress_items)},
    {201, L"Broken", L"MS Sans Serif", 8, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 100, 40, broken_items,
     std::size(broken_items)},
    {202, L"Hidden", L"MS Sans Serif", 9, WS_POPUP | DS_SETFONT, 10, 10, 120, 40, plain_items,
     std::size(plain_items)},
};

// Two columns by three rows.
const DWORD picture[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
const BITMAP_RESOURCE bitmaps[] = {{300, 2, 3, picture}};

const RESOURCE_TABLE resources{.dialogs = dialogs,
                               .dialog_count = std::size(dialogs),
                               .bitmaps = bitmaps,
                               .bitmap_count = std::size(bitmaps)};

}  // namespace

WIN32_RESOURCES(resources)
