#pragma once

#include "win32_resources.h"
#include "windows.h"

namespace win32 {

// The resource table a module exports, or null when it has none. A null
// module is the executable. Sets the last error when there is no table.
// Call with the loader lock held.
const RESOURCE_TABLE* resource_table(HMODULE module);

// A dialog template or a bitmap of a table, or null.
const DIALOG_RESOURCE* find_dialog(const RESOURCE_TABLE& table, UINT id);
const BITMAP_RESOURCE* find_bitmap(const RESOURCE_TABLE& table, UINT id);

// The resource table of a library opened with dlopen, or null when it
// exports none. The table lives as long as the library stays open.
const RESOURCE_TABLE* library_resource_table(void* library);

}  // namespace win32
