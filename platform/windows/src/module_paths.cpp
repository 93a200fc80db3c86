// Full paths of loaded modules and of the executable.

#include <algorithm>

#include "module_registry.h"
#include "windows.h"

DWORD GetModuleFileNameW(HMODULE handle, LPWSTR buffer, DWORD size) {
    if (buffer == nullptr && size > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard lock(win32::loader_lock());
    const HINSTANCE__* const module = handle == nullptr ? win32::executable_module() : win32::find_module(handle);
    if (module == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const std::wstring& path = module->path;
    if (path.size() < size) {
        std::copy(path.begin(), path.end(), buffer);
        buffer[path.size()] = L'\0';
        return static_cast<DWORD>(path.size());
    }
    // Too small: as much as fits, terminated, and the size itself as answer.
    if (size > 0) {
        std::copy_n(path.begin(), size - 1, buffer);
        buffer[size - 1] = L'\0';
    }
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}
