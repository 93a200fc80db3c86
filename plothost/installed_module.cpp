/*
 * Answers questions about a module from its files alone: which language folder holds its resource
 * library, which default module this build's generation uses, and which language a resource
 * library declares in its version resource.
 */
#include "installed_module.h"

#include <vector>

#include "installation.h"
#include "windows.h"

namespace fs = std::filesystem;

std::string installed_language(const fs::path& module) {
    const std::string library = module.stem().string() + "Res.dll";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(module.parent_path(), ec))
        if (entry.is_directory() && fs::exists(entry.path() / library)) return entry.path().filename().string();
    return {};
}

fs::path default_module() {
#if VEXEL_GENERATION == 10
    const std::string name = "varno_qm305164_en11_32_10";
#else
    const std::string name = "varno_qm305164_en13_32_11";
#endif
    // The build's VEXEL_GENERATION chooses the deliverable, whose module lies in a folder of the
    // same name.
    return drivers_folder() / name / (name + ".vdi");
}

std::string resource_library_language(const fs::path& library) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(library.wstring().c_str(), &handle);
    if (size == 0) return {};
    // The size is rounded up to whole DWORDs, so 10 bytes give 3 DWORDs (12 bytes) with DWORD
    // alignment.
    std::vector<DWORD> block((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    void* translations = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoW(library.wstring().c_str(), handle, size, block.data()) ||
        !VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &translations, &length) || length < sizeof(DWORD))
        return {};
    // Only the first translation is read, and the low 10 bits of its language id are its primary
    // language; any other language gives an empty answer.
    switch (*static_cast<const DWORD*>(translations) & 0x3FF) {  // primary language
    case 0x09: return "en";
    case 0x10: return "it";
    case 0x0A: return "sp";
    default: return {};
    }
}
