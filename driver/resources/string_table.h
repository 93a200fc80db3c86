// The string table of this build's language: strings 1 to 11 in the
// language, error messages 100 to 117 in English. The module and its
// language resource library both carry it.
#pragma once

#include <cstddef>

#include "win32_resources.h"

extern const STRING_RESOURCE* const kStringTable;
extern const std::size_t kStringTableSize;
