// A resource-only library: a string table and nothing else.

#include <iterator>

#include "win32_resources.h"

namespace {

const STRING_RESOURCE strings[] = {
    {1, L"White"},
    {7, L"Ci\u00e1n"},
    {12, L""},
    {100, L"INTERNAL ERROR - Memory allocation"},
};
const RESOURCE_TABLE resources{.strings = strings, .string_count = std::size(strings)};

}  // namespace

WIN32_RESOURCES(resources)
