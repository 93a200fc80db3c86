// String tables: LoadStringW.

#include <algorithm>
#include <span>
#include <string_view>

#include "module_registry.h"
#include "module_resources.h"
#include "windows.h"

namespace {

const wchar_t* find_string(const RESOURCE_TABLE& table, UINT id) {
    // A table without a string array has no match, whatever its count.
    if (table.strings == nullptr) return nullptr;
    const std::span strings(table.strings, table.string_count);
    const auto found = std::ranges::find(strings, id, &STRING_RESOURCE::id);
    return found == strings.end() ? nullptr : found->text;
}

}  // namespace

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int bufferMax) {
    if (buffer == nullptr || bufferMax <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The buffer is emptied first, so every failure after this point leaves an empty string.
    buffer[0] = L'\0';
    // The lock is held while the table and text are read, as resource_table requires.
    std::lock_guard lock(win32::loader_lock());
    const RESOURCE_TABLE* const table = win32::resource_table(module);
    if (table == nullptr) return 0;
    const wchar_t* const text = find_string(*table, id);
    // An empty string is no string, as in a compiled string table.
    if (text == nullptr || *text == L'\0') {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    const std::wstring_view whole(text);
    // The text is cut to bufferMax - 1 characters, and the count copied is returned. With
    // bufferMax 4 and "Hello", the buffer holds "Hel" and 3 is returned.
    const std::size_t length = std::min(whole.size(), static_cast<std::size_t>(bufferMax - 1));
    std::copy_n(whole.begin(), length, buffer);
    buffer[length] = L'\0';
    return static_cast<int>(length);
}
