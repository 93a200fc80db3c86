#include "module_resources.h"

#include "module_registry.h"

namespace win32 {

namespace {

const RESOURCE_TABLE* table_of_accessor(void* symbol) {
    using Accessor = const RESOURCE_TABLE* (*)();
    const auto accessor = reinterpret_cast<Accessor>(symbol);
    return accessor == nullptr ? nullptr : accessor();
}

}  // namespace

const RESOURCE_TABLE* resource_table(HMODULE handle) {
    const HINSTANCE__* const module = handle == nullptr ? executable_module() : find_module(handle);
    if (module == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const RESOURCE_TABLE* const table = table_of_accessor(find_symbol(*module, WIN32_RESOURCES_SYMBOL));
    if (table == nullptr) SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return table;
}

const RESOURCE_TABLE* library_resource_table(void* library) {
    return table_of_accessor(find_library_symbol(library, WIN32_RESOURCES_SYMBOL));
}

}  // namespace win32
