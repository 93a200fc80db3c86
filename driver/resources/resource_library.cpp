// Resources of the language resource library: the message module of the driver.
#include "resources/dialog_resources.h"
#include "resources/string_table.h"
#include "resources/version_resource.h"

namespace {
// Each array is paired with its count from the header that declares it; the string table and its
// size both come from the one array built in string_table.cpp, so they stay in step.
const RESOURCE_TABLE library_resources{.strings = kStringTable,
                                       .string_count = kStringTableSize,
                                       .version = &kVersionResource,
                                       .dialogs = kDialogResources,
                                       .dialog_count = kDialogResourceCount,
                                       .bitmaps = kBitmapResources,
                                       .bitmap_count = kBitmapResourceCount};
}

// The table has internal linkage, so it can only be handed on here, in the same translation unit,
// through the WIN32_RESOURCES macro.
WIN32_RESOURCES(library_resources)
