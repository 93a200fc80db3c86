/*
 * Answers, from the files beside a driver module and before it is loaded, which resource libraries
 * and languages it has. Generation 10 keeps one resource library beside the module and reads its
 * language from that library's version resource. Any other generation keeps one library per
 * language folder, so the folder names are the languages.
 */
#include "installed_module.h"

#include <algorithm>

#include "host_path.h"
#include "installation.h"
#include "vexel/generation.h"
#include "windows.h"

namespace fs = std::filesystem;

namespace {

// The resource library is named after the module's stem: a module X.vdi takes XRes.dll.
fs::path resource_library_name(const fs::path& module) { return module.stem().string() + "Res.dll"; }

bool is_file(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

std::vector<fs::path> resource_library_candidates(const fs::path& module, const std::string& language,
                                                  int generation) {
    const fs::path folder = module.parent_path();
    // Any generation other than 10, including 0, gets the two candidates of the folder layout.
    if (generation == 10) return {folder / resource_library_name(module)};
    return {folder / language / resource_library_name(module), folder / resource_library_name(module)};
}

std::vector<std::string> installed_languages(const fs::path& module, int generation) {
    std::vector<std::string> languages;
    if (generation == 10) {
        const std::string declared = resource_library_language(module.parent_path() / resource_library_name(module));
        if (!declared.empty()) languages.push_back(declared);
        return languages;
    }
    std::error_code error;
    // A folder that cannot be listed, or an error while listing, ends the scan with what was found
    // so far. Any subfolder holding the resource library counts, whatever its name.
    for (auto it = fs::directory_iterator(module.parent_path(), error); !error && it != fs::directory_iterator();
         it.increment(error))
        if (is_file(it->path() / resource_library_name(module))) languages.push_back(it->path().filename().string());
    std::sort(languages.begin(), languages.end());
    return languages;
}

std::string default_language(const std::vector<std::string>& installed) {
    // {"it","sp"} gives "it" (the sorted front); {"en","it"} gives "en"; {} gives "".
    if (std::find(installed.begin(), installed.end(), "en") != installed.end()) return "en";
    return installed.empty() ? std::string() : installed.front();
}

fs::path default_module() {
    const std::string name = host_generation() == 10 ? "varno_qm305164_en11_32_10" : "varno_qm305164_en13_32_11";
    return drivers_folder() / name / (name + ".vdi");
}

std::string resource_library_language(const fs::path& library) {
    const std::wstring path = wide_path(library);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    // A size of 0 means the library is missing or has no version resource.
    if (size == 0) return {};
    // The block is counted in DWORDs, rounded up, so it holds size bytes and is aligned for the
    // DWORD read below: size 10 gives 3 DWORDs.
    std::vector<DWORD> block((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    void* translations = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoW(path.c_str(), handle, size, block.data()) ||
        !VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &translations, &length) || length < sizeof(DWORD))
        return {};
    // Only the first translation entry is read; a language outside the three known ones answers
    // empty.
    switch (*static_cast<const DWORD*>(translations) & 0x3FF) {  // primary language
    case 0x09: return "en";
    case 0x10: return "it";
    case 0x0A: return "sp";
    default: return {};
    }
}
