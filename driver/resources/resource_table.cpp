// The resources of a module of the driver: the plug-in module and its
// language resource library (the driver's message module) carry the same
// tables.
#include "resources/dialog_resources.h"
#include "resources/string_table.h"
#include "resources/version_resource.h"

namespace {
const RESOURCE_TABLE resources{.strings = kStringTable,
                                      .string_count = kStringTableSize,
                                      .version = &kVersionResource,
                                      .dialogs = kDialogResources,
                                      .dialog_count = kDialogResourceCount,
                                      .bitmaps = kBitmapResources,
                                      .bitmap_count = kBitmapResourceCount};
}

WIN32_RESOURCES(resources)
