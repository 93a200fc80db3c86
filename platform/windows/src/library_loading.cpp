// Loading and unloading libraries with their entry points, and symbol lookup.

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "host_libraries.h"
#include "module_registry.h"
#include "wide_text.h"
#include "windows.h"

namespace {

using DllEntry = BOOL (*)(HINSTANCE, DWORD, LPVOID);

// Why the last load of this thread failed; empty after one that succeeded.
thread_local std::wstring last_load_failure;

HMODULE fail_load(DWORD error, std::wstring reason) {
    last_load_failure = std::move(reason);
    SetLastError(error);
    return nullptr;
}

DllEntry entry_point(const HINSTANCE__& module) {
    return reinterpret_cast<DllEntry>(win32::find_symbol(module, "DllMain"));
}

// Tells the entry point that the module is going away, then drops the
// reference; the library is unloaded with the last one.
void detach_and_release(HINSTANCE__& module) {
    if (module.attached && module.loads == 1) {
        module.attached = false;
        if (const DllEntry entry = entry_point(module)) entry(&module, DLL_PROCESS_DETACH, nullptr);
    }
    win32::release_reference(module);
}

// A bare library name ("color.dll") is looked for first in the folder of the
// running program, as Windows searches the application folder before the
// system's paths; a name with a folder part, or one not found there, goes to
// the system loader as it is.
std::string in_application_folder(const std::string& file) {
    namespace fs = std::filesystem;
    if (file.find('/') != std::string::npos) return file;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return file;
    const fs::path candidate = program.parent_path() / file;
    return fs::is_regular_file(candidate, error) ? candidate.string() : file;
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR path) {
    if (path == nullptr) return fail_load(ERROR_INVALID_PARAMETER, L"no library named");
    // dlopen reads an empty name as the executable itself.
    if (*path == L'\0') return fail_load(ERROR_MOD_NOT_FOUND, L"an empty library name");
    std::lock_guard lock(win32::loader_lock());
    const std::string file = in_application_folder(win32::to_utf8(path));
    void* library = nullptr;
    std::wstring refusal;
    {
        const win32::HostLibraries host_libraries(file);
        library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        // The loader's own words: the file, or the library it needs, and why.
        if (const char* text = library == nullptr ? dlerror() : nullptr) refusal = win32::from_utf8(text);
    }
    if (library == nullptr) return fail_load(ERROR_MOD_NOT_FOUND, std::move(refusal));
    HINSTANCE__* const module = win32::module_of_library(library);
    if (module == nullptr) {
        dlclose(library);
        return fail_load(ERROR_MOD_NOT_FOUND, L"the loader gives no record of the library");
    }
    last_load_failure.clear();
    ++module->loads;
    if (module->attached) return module;
    // Marked first, so that the entry point may load its own module again.
    module->attached = true;
    const DllEntry entry = entry_point(*module);
    if (entry == nullptr || entry(module, DLL_PROCESS_ATTACH, nullptr)) return module;
    detach_and_release(*module);
    return fail_load(ERROR_DLL_INIT_FAILED, L"its entry point (DllMain) refused the load");
}

LPCWSTR GetLastLoadFailureW() { return last_load_failure.c_str(); }

BOOL FreeLibrary(HMODULE handle) {
    std::lock_guard lock(win32::loader_lock());
    HINSTANCE__* const module = win32::find_module(handle);
    if (module == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A module loaded by other means without a counted reference stays.
    if (module->loads > 0) detach_and_release(*module);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE handle, LPCSTR name) {
    std::lock_guard lock(win32::loader_lock());
    const HINSTANCE__* const module = win32::find_module(handle);
    if (module == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* const symbol = name == nullptr ? nullptr : win32::find_symbol(*module, name);
    if (symbol == nullptr) SetLastError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR addressOrName, HMODULE* out) {
    if (out == nullptr || (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *out = nullptr;
    std::lock_guard lock(win32::loader_lock());
    HINSTANCE__* const module = win32::module_of_address(addressOrName);
    const bool counted = (flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) == 0;
    if (module == nullptr || (counted && !win32::add_reference(*module))) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    *out = module;
    return TRUE;
}
