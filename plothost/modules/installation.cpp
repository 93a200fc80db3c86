/*
 * Finds the host's installation folder from the path of the running executable, and the drivers
 * folder inside it.
 */
#include "installation.h"

#include <vector>

#include "host_path.h"
#include "windows.h"

namespace fs = std::filesystem;

fs::path installation_root() {
    std::vector<wchar_t> path(4096);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A length that fills the buffer may be truncated, so only one at least two short of the
        // size counts as whole. The two parent_path steps drop the program file and bin/.
        if (length + 1 < path.size()) return path_of_wide({path.data(), length}).parent_path().parent_path();
        path.resize(path.size() * 2);
    }
}

fs::path drivers_folder() { return installation_root() / "drivers"; }
