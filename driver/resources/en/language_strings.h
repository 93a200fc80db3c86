// Strings 1 to 11 of the string table, in this build's language.
#pragma once

#include <array>

#include "win32_resources.h"

inline constexpr std::array<STRING_RESOURCE, 11> kLanguageStrings{{
    {1, L" Driver - by VARNO : Custom Properties"},
    {2, L" - by %s"},
    {3, L"White"},
    {4, L"Red"},
    {5, L"Yellow"},
    {6, L"Green"},
    {7, L"Cyan"},
    {8, L"Blue"},
    {9, L"Magenta"},
    {10, L"Black"},
    {11, L"Other Colors"},
}};
