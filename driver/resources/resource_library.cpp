// Resources of the language resource library: the message module of the driver.
#include "resources/string_table.h"

namespace {
const RESOURCE_TABLE library_resources{.strings = kStringTable, .string_count = kStringTableSize};
}

WIN32_RESOURCES(library_resources)
