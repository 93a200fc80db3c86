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

struct RESOURCE_TABLE {
    const STRING_RESOURCE* strings = nullptr;
    std::size_t string_count = 0;
    const VERSION_RESOURCE* version = nullptr;  // none when null
};

// The exported accessor through which the library finds a module's table.
#define WIN32_RESOURCES_SYMBOL "Win32Resources"
#define WIN32_RESOURCES(table)                                                \
    extern "C" __attribute__((visibility("default"))) const RESOURCE_TABLE* \
    Win32Resources() {                                                        \
        return &(table);                                                      \
    }
