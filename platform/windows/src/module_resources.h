#pragma once

#include "win32_resources.h"
#include "windows.h"

namespace win32 {

// The resource table a module exports, or null when it has none. A null
// module is the executable. Sets the last error when there is no table.
// Call with the loader lock held.
const RESOURCE_TABLE* resource_table(HMODULE module);

// The resource table of a library opened with dlopen, or null when it
// exports none. The table lives as long as the library stays open.
const RESOURCE_TABLE* library_resource_table(void* library);

}  // namespace win32
