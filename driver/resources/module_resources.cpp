// Resources of the plug-in module itself.
#include "resources/dialog_resources.h"
#include "resources/string_table.h"
#include "resources/version_resource.h"

namespace {
// Collects the string table, the version resource, the dialog templates and the bitmaps into one
// table. Each pointer and count is defined in its own resource file.
const RESOURCE_TABLE module_resources{.strings = kStringTable,
                                      .string_count = kStringTableSize,
                                      .version = &kVersionResource,
                                      .dialogs = kDialogResources,
                                      .dialog_count = kDialogResourceCount,
                                      .bitmaps = kBitmapResources,
                                      .bitmap_count = kBitmapResourceCount};
}

// Hands module_resources to the WIN32_RESOURCES macro.
WIN32_RESOURCES(module_resources)
