#pragma once

// Resources of a module. A plug-in module or a resource-only library lists
// its resources in one RESOURCE_TABLE and exports it with WIN32_RESOURCES:
//
//   const STRING_RESOURCE strings[] = {{1, L"White"}, {2, L"Red"}};
//
//   const VERSION_TRANSLATION translations[] = {{0x0409, 1200}, {0x0410, 1200}};
//   const VERSION_STRING english[] = {{L"FileDescription", L"Raster driver"}, {L"FileVersion", L"1.00"}};
//   const VERSION_STRING italian[] = {{L"FileDescription", L"Driver raster"}, {L"FileVersion", L"1.00"}};
//   const VERSION_STRING_TABLE texts[] = {{{0x0409, 1200}, english, std::size(english)},
//                                         {{0x0410, 1200}, italian, std::size(italian)}};
//   const VERSION_RESOURCE version{.translations = translations,
//                                  .translation_count = std::size(translations),
//                                  .string_tables = texts,
//                                  .string_table_count = std::size(texts)};
//
//   const RESOURCE_TABLE resources{.strings = strings, .string_count = std::size(strings), .version = &version};
//   WIN32_RESOURCES(resources)
//
// Dialog templates (CreateDialogParamW, winuser.h) and bitmaps (LoadBitmapW,
// wingdi.h) are listed the same way:
//
//   const DIALOG_ITEM items[] = {{1041, L"STATIC", L"Copies", 10, 5, 150, 8, WS_CHILD | WS_VISIBLE},
//                                {-1, L"STATIC", L"", 172, 2, 14, 13, WS_CHILD | WS_VISIBLE | SS_BITMAP, 138}};
//   const DIALOG_RESOURCE dialogs[] = {{112, L"Status", L"MS Sans Serif", 8, WS_POPUP | WS_CAPTION | WS_VISIBLE,
//                                       0, 0, 220, 68, items, std::size(items)}};
//   const DWORD pixels[] = {0xFF0000, 0x0000FF};
//   const BITMAP_RESOURCE bitmaps[] = {{138, 2, 1, pixels}};
//   const RESOURCE_TABLE resources{.dialogs = dialogs, .dialog_count = std::size(dialogs),
//                                  .bitmaps = bitmaps, .bitmap_count = std::size(bitmaps)};
//
// Tables are written with designated initialisers: kinds of resources added
// later are appended as members with empty defaults, and existing tables stay
// valid as they are.

#include <cstddef>

#include "windows.h"

struct STRING_RESOURCE {
    UINT id;
    const wchar_t* text;
};

// A language and the code page of its texts, e.g. {0x0409, 1200} for US
// English in Unicode, {0x0C0A, 1252} for Spanish in Windows Latin-1.
struct VERSION_TRANSLATION {
    WORD language;
    WORD code_page;
};

// One named text of the version information, e.g. {L"FileVersion", L"1.00"}.
struct VERSION_STRING {
    const wchar_t* name;
    const wchar_t* value;
};

// The named texts of one translation.
struct VERSION_STRING_TABLE {
    VERSION_TRANSLATION translation;
    const VERSION_STRING* strings;
    std::size_t string_count;
};

// A module's version resource: the translations it is written for and the
// texts of each (see GetFileVersionInfoW and VerQueryValueW).
struct VERSION_RESOURCE {
    const VERSION_TRANSLATION* translations = nullptr;
    std::size_t translation_count = 0;
    const VERSION_STRING_TABLE* string_tables = nullptr;
    std::size_t string_table_count = 0;
};

// One control of a dialog template. Position and size are in dialog units;
// the style holds the WS_ flags (WS_CHILD | WS_VISIBLE for a shown control)
// and those of the class. `image` is the bitmap resource a picture
// (a "STATIC" with SS_BITMAP) shows.
struct DIALOG_ITEM {
    int id;                   // -1 for a control nobody addresses
    const wchar_t* class_name;  // "STATIC", "BUTTON", "msctls_progress32", ...
    const wchar_t* text;
    short x;
    short y;
    short width;
    short height;
    DWORD style;
    UINT image = 0;
};

// A dialog template: the dialog's caption, font, style, position and size
// (dialog units of its font) and its controls in tab order.
struct DIALOG_RESOURCE {
    UINT id;
    const wchar_t* caption;
    const wchar_t* font_name;
    WORD font_size;  // points
    DWORD style;
    short x;
    short y;
    short width;
    short height;
    const DIALOG_ITEM* items = nullptr;
    std::size_t item_count = 0;
};

// A bitmap: `width` x `height` pixels, rows from the top, each pixel a DWORD
// 0x00RRGGBB (as in a 32-bit device-independent bitmap).
struct BITMAP_RESOURCE {
    UINT id;
    int width;
    int height;
    const DWORD* pixels;
};

struct RESOURCE_TABLE {
    const STRING_RESOURCE* strings = nullptr;
    std::size_t string_count = 0;
    const VERSION_RESOURCE* version = nullptr;  // none when null
    const DIALOG_RESOURCE* dialogs = nullptr;
    std::size_t dialog_count = 0;
    const BITMAP_RESOURCE* bitmaps = nullptr;
    std::size_t bitmap_count = 0;
};

// The exported accessor through which the library finds a module's table.
#define WIN32_RESOURCES_SYMBOL "Win32Resources"
#define WIN32_RESOURCES(table)                                                \
    extern "C" __attribute__((visibility("default"))) const RESOURCE_TABLE* \
    Win32Resources() {                                                        \
        return &(table);                                                      \
    }
