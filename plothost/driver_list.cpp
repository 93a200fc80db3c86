/*
 * Lists the .vdi driver modules under a folder and tries to load each one with the language it is
 * installed for. For each module it reports the interface generation, the language of the resource
 * library the module took, and whether the module loads. run_drivers walks the sorted paths from
 * find_modules. Modules of another interface are reported without being loaded; the others go
 * through check_module, which makes the UI backend headless so that the last message box a failing
 * load shows becomes the reason. The UI backend and the user language are process-wide, so
 * run_drivers restores the backend and resets the language to English after the loop.
 */
#include "driver_list.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>

#include "installation.h"
#include "installed_module.h"
#include "module_imports.h"
#include "vcreg/language.h"
#include "vexel/string.h"
#include "win32_ui.h"
#include "windows.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> find_modules(const fs::path& folder) {
    std::vector<fs::path> modules;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        // Only entries at depth 0 and 1 are descended into: folder/a/b/m.vdi is found, but
        // folder/a/b/c/m.vdi is not.
        if (it.depth() > 1) it.disable_recursion_pending();
        if (it->is_regular_file() && it->path().extension() == ".vdi") modules.push_back(it->path());
    }
    // Sorting by full path keeps the listing in a fixed order, whatever order the directory
    // iteration gives.
    std::sort(modules.begin(), modules.end());
    return modules;
}

bool is_loaded(const fs::path& path) {
    // RTLD_NOLOAD makes dlopen succeed only for a library already in the process, without loading
    // it; the reference it takes is dropped again at once.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// The language of the resource library the loaded module took: the one
// its version resource declares.
std::string loaded_resource_language(const fs::path& module, const std::string& language) {
    const std::string library = module.stem().string() + "Res.dll";
    // The language folder is tried before the module's own folder: for drivers/x/m.vdi in "it",
    // drivers/x/it/mRes.dll comes before drivers/x/mRes.dll. The first candidate that is loaded
    // decides, and "-" means neither is.
    for (const fs::path& candidate : {module.parent_path() / language / library, module.parent_path() / library}) {
        if (!is_loaded(candidate)) continue;
        const std::string declared = resource_library_language(candidate);
        return declared.empty() ? "unknown" : declared;
    }
    return "-";
}

// Loads the module; answers an empty text when it loads, else the reason.
std::string check_module(const fs::path& module, const std::string& language, std::string& loaded_language) {
    // Only boxes recorded during this load may supply the reason below, so earlier records are
    // dropped first.
    win32ui::clear_recorded();
    // The language must be set before LoadLibraryW to be in effect while the module loads; an
    // empty language leaves the previous setting.
    if (!language.empty()) SetLanguage(VT_String(VT_widen(language)));
    HMODULE handle = LoadLibraryW(module.wstring().c_str());
    if (handle) {
        // This must run before FreeLibrary, because is_loaded only sees resource libraries that
        // are still in the process.
        loaded_language = loaded_resource_language(module, language);
        FreeLibrary(handle);
        return {};
    }
    const auto& boxes = win32ui::recorded_message_boxes();
    if (!boxes.empty()) return VT_narrow(boxes.back().text);
    return "cannot be loaded (error " + std::to_string(GetLastError()) + ")";
}

}  // namespace

int run_drivers(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() > 1) {
        err << "usage: plothost drivers [FOLDER]\n";
        return 2;
    }
    const fs::path folder = args.empty() ? drivers_folder() : fs::path(args[0]);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        err << "plothost: no driver folder at " << folder.string() << "\n";
        return 2;
    }

    // The backend is saved and restored after the loop, so the caller's UI setting is unchanged.
    const win32ui::Backend backend = win32ui::backend();
    win32ui::set_backend(win32ui::Backend::headless);
    int failures = 0;
    const auto modules = find_modules(folder);
    for (const fs::path& module : modules) {
        const int generation = interface_generation(module);
        out << module.filename().string() << "  interface " << (generation ? std::to_string(generation) : "?");
        if (const std::string reason = foreign_module_reason(generation); !reason.empty()) {
            out << "  " << reason << "\n";
            // A module of the other host is that host's to load; one of no host is broken.
            if (generation == 0) ++failures;
            continue;
        }
        const std::string language = installed_language(module);
        std::string loaded_language;
        const std::string reason = check_module(module, language, loaded_language);
        if (reason.empty()) {
            out << "  language " << loaded_language << "  loads\n";
        } else {
            out << "  language " << (language.empty() ? "-" : language) << "  " << reason << "\n";
            ++failures;
        }
    }
    SetLanguage(L"en");
    win32ui::set_backend(backend);
    if (modules.empty()) err << "plothost: no driver modules in " << folder.string() << "\n";
    // Status 0 needs at least one module and no failures; a module of the other host's interface,
    // with a nonzero generation, counts as neither.
    return failures == 0 && !modules.empty() ? 0 : 1;
}
