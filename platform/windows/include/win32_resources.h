#pragma once

// Resources of a module. A plug-in module or a resource-only library lists
// its resources in one RESOURCE_TABLE and exports it with WIN32_RESOURCES:
//
//   const STRING_RESOURCE strings[] = {{1, L"White"}, {2, L"Red"}};
//   const RESOURCE_TABLE resources{.strings = strings, .string_count = std::size(strings)};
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

struct RESOURCE_TABLE {
    const STRING_RESOURCE* strings = nullptr;
    std::size_t string_count = 0;
};

// The exported accessor through which the library finds a module's table.
#define WIN32_RESOURCES_SYMBOL "Win32Resources"
#define WIN32_RESOURCES(table)                                                \
    extern "C" __attribute__((visibility("default"))) const RESOURCE_TABLE* \
    Win32Resources() {                                                        \
        return &(table);                                                      \
    }
