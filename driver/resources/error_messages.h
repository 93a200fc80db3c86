// Error messages 100 to 117 of the string table; the same English texts in every language.
#pragma once

#include <array>

#include "win32_resources.h"

// Ids 100 to 117 follow each other without gaps, and the array size of 18 has to match their
// count. More initializers than 18 fail to compile, but fewer would leave empty, zero-filled
// entries at the end.
inline constexpr std::array<STRING_RESOURCE, 18> kErrorMessages{{
    {100, L"INTERNAL ERROR - Memory allocation"},
    {101, L"INTERNAL ERROR - Unexpected NULL pointer"},
    {102, L"INTERNAL ERROR - Device initialization failure"},
    {103, L"INTERNAL ERROR - Driver initialization failure"},
    {104, L"Image Engine File Writer DLL load failure"},
    {105, L"Failure enabling Image Engine checkpointing"},
    {106, L"Image Engine memory available failure"},
    {107, L"Image Engine main image creation failure"},
    {108, L"Image Engine: Image is invalid"},
    {109, L"Image Engine make write context failure"},
    {110, L"Image Engine store file failure"},
    {111, L"Image Engine image not compatible"},
    {112, L"Failure setting Image Engine compression"},
    {113, L"Error opening output stream."},
    {114, L"Failure opening temporary file"},
    {115, L"Vexel palette install failure"},
    {116, L"Invalid color system or palette depth"},
    {117, L"Virtual Memry Low - Free Space on System Drive"},
}};
