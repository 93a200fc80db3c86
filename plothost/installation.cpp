/*
 * Finds the installation root as the parent of the folder that holds the running executable; the
 * drivers folder lies in it.
 */
#include "installation.h"

#include "windows.h"

namespace fs = std::filesystem;

fs::path installation_root() {
    wchar_t path[4096];
    const DWORD length = GetModuleFileNameW(nullptr, path, 4096);
    return fs::path(std::wstring(path, length)).parent_path().parent_path();
}

fs::path drivers_folder() { return installation_root() / "drivers"; }
