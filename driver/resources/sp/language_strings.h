// Strings 1 to 11 of the string table, in this build's language.
#pragma once

#include <array>

#include "win32_resources.h"

inline constexpr std::array<STRING_RESOURCE, 11> kLanguageStrings{{
    {1, L" Driver - por VARNO : Custom Properties"},
    {2, L" - por %s"},
    {3, L"Blanco"},
    {4, L"Rojo"},
    {5, L"Amarillo"},
    {6, L"Verde"},
    {7, L"Cián"},
    {8, L"Azul"},
    {9, L"Magenta"},
    {10, L"Negro"},
    {11, L"Otros Colores"},
}};
