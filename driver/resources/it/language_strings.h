// Strings 1 to 11 of the string table, in this build's language.
#pragma once

#include <array>

#include "win32_resources.h"

inline constexpr std::array<STRING_RESOURCE, 11> kLanguageStrings{{
    {1, L" Driver - by VARNO : Custom Properties"},
    {2, L" - by %s"},
    {3, L"Bianco"},
    {4, L"Rosso"},
    {5, L"Giallo"},
    {6, L"Verde"},
    {7, L"Ciano"},
    {8, L"Blu"},
    {9, L"Magenta"},
    {10, L"Nero"},
    {11, L"Altri colori"},
}};
