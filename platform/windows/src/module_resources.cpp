/*
 * Finds a module's resource table by looking up an exported symbol and calling it as an accessor
 * function, then searches the table's dialog or bitmap arrays by id. A null handle stands for the
 * executable. An unknown handle or a missing table sets the last error. Libraries opened with
 * dlopen have no record, so they take a separate lookup that sets no error.
 */
#include "module_resources.h"

#include <algorithm>
#include <span>

#include "module_registry.h"

namespace win32 {

namespace {

// The exported symbol is a function that returns the table, not the table itself. A null symbol
// gives null without any call.
const RESOURCE_TABLE* table_of_accessor(void* symbol) {
    using Accessor = const RESOURCE_TABLE* (*)();
    const auto accessor = reinterpret_cast<Accessor>(symbol);
    return accessor == nullptr ? nullptr : accessor();
}

template <typename Resource>
const Resource* find_by_id(const Resource* resources, std::size_t count, UINT id) {
    // A null array means the table has no resources of this kind, whatever its count says.
    if (resources == nullptr) return nullptr;
    const std::span all(resources, count);
    // Linear search on the id member; when ids repeat, the first in the array wins.
    const auto found = std::ranges::find(all, id, &Resource::id);
    return found == all.end() ? nullptr : &*found;
}

}  // namespace

const DIALOG_RESOURCE* find_dialog(const RESOURCE_TABLE& table, UINT id) {
    return find_by_id(table.dialogs, table.dialog_count, id);
}

const BITMAP_RESOURCE* find_bitmap(const RESOURCE_TABLE& table, UINT id) {
    return find_by_id(table.bitmaps, table.bitmap_count, id);
}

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
