#include "module_resources.h"

#include "module_registry.h"

namespace win32 {

const RESOURCE_TABLE* resource_table(HMODULE handle) {
    const HINSTANCE__* const module = handle == nullptr ? executable_module() : find_module(handle);
    if (module == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    using Accessor = const RESOURCE_TABLE* (*)();
    const auto accessor = reinterpret_cast<Accessor>(find_symbol(*module, WIN32_RESOURCES_SYMBOL));
    const RESOURCE_TABLE* const table = accessor == nullptr ? nullptr : accessor();
    if (table == nullptr) SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return table;
}

}  // namespace win32
