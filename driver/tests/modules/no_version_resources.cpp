// A driver module built without a version resource.
#include "resources/string_table.h"

namespace {
const RESOURCE_TABLE module_resources{.strings = kStringTable, .string_count = kStringTableSize};
}

WIN32_RESOURCES(module_resources)
