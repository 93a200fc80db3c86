#pragma once

// The records of loaded modules. An HMODULE points to its record; handles
// are checked against the registry before use, so a stale or made-up handle
// is answered with an error, never dereferenced.

#include <link.h>

#include <mutex>
#include <string>

#include "windows.h"

struct HINSTANCE__ {
    void* library = nullptr;      // dlopen handle: one reference per counted load, plus one when pinned
    const link_map* map = nullptr;  // the loaded object; two paths of one file share it
    std::wstring path;            // full path
    unsigned loads = 0;           // references taken by LoadLibraryW and GetModuleHandleExW
    bool pinned = false;          // loaded by other means (linked, or found by address): kept for good
    bool attached = false;        // DllMain has run its attach (or the library has none)
};

namespace win32 {

// Serialises everything that loads, unloads or looks up modules, like a
// loader lock. It is recursive: DllMain and static constructors run under it
// and may load libraries themselves.
std::recursive_mutex& loader_lock();

// The record of a handle, or null when the registry does not know it.
HINSTANCE__* find_module(HMODULE module);
// The record of the executable, made on first use.
HINSTANCE__* executable_module();
// The record of the object `library` (a fresh dlopen reference) belongs to;
// made when new. The caller counts the reference as a load.
HINSTANCE__* module_of_library(void* library);
// The record of the loaded object that contains `address`, made (pinned)
// for an object loaded by other means; null when no object contains it.
HINSTANCE__* module_of_address(const void* address);
// Takes one more reference on a loaded module.
bool add_reference(HINSTANCE__& module);
// Drops one reference; the record goes with the last one of an unpinned
// module, and the library is unloaded when nothing else holds it.
void release_reference(HINSTANCE__& module);

// The address of a symbol defined by the module itself, or null.
void* find_symbol(const HINSTANCE__& module, const char* name);
// The same for a library opened with dlopen that has no record.
void* find_library_symbol(void* library, const char* name);

}  // namespace win32
