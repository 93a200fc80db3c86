// Resources of the plug-in module itself.
#include "resources/string_table.h"
#include "resources/version_resource.h"

namespace {
const RESOURCE_TABLE module_resources{.strings = kStringTable, .string_count = kStringTableSize, .version = &kVersionResource};
}

WIN32_RESOURCES(module_resources)
