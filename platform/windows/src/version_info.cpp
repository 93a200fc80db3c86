// Version resources of library files: GetFileVersionInfoSizeW,
// GetFileVersionInfoW and VerQueryValueW.

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "module_registry.h"
#include "module_resources.h"
#include "version_block.h"
#include "wide_text.h"
#include "windows.h"

namespace {

// The version block of the library file at `path`. The library is opened
// without running DllMain, its version resource copied out and the library
// closed again. A library that is already loaded is only counted once more
// while it is read. Sets the last error when there is no block.
std::optional<std::vector<std::byte>> read_version_block(LPCWSTR path) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    std::optional<std::vector<std::byte>> block;
    // dlopen reads an empty name as the executable itself.
    if (*path != L'\0') {
        std::lock_guard lock(win32::loader_lock());
        if (void* const library = dlopen(win32::to_utf8(path).c_str(), RTLD_LAZY | RTLD_LOCAL)) {
            const RESOURCE_TABLE* const table = win32::library_resource_table(library);
            if (table != nullptr && table->version != nullptr) block = win32::make_version_block(*table->version);
            dlclose(library);
        }
    }
    if (!block) SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return block;
}

}  // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR path, DWORD* handle) {
    if (handle != nullptr) *handle = 0;
    const auto block = read_version_block(path);
    return block ? static_cast<DWORD>(block->size()) : 0;
}

BOOL GetFileVersionInfoW(LPCWSTR path, DWORD, DWORD size, LPVOID data) {
    if (data == nullptr || reinterpret_cast<std::uintptr_t>(data) % alignof(DWORD) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto block = read_version_block(path);
    if (!block) return FALSE;
    if (block->size() > size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(data, block->data(), block->size());
    return TRUE;
}

BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length) {
    if (subBlock == nullptr || buffer == nullptr || length == nullptr || !win32::is_version_block(block)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::optional<win32::VersionValue> value = win32::find_version_value(block, subBlock);
    if (!value) {
        *buffer = nullptr;
        *length = 0;
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    *buffer = const_cast<void*>(value->data);
    *length = value->length;
    return TRUE;
}
