/*
 * Builds the explanations of why a driver module cannot serve; each function answers empty when it
 * finds nothing wrong. The path and language checks look only at the file system. load_failure
 * reads the loader's last failure, the last recorded message box and GetLastError, so it describes
 * whatever load ran last. The model description check opens and parses the .DRC file the driver
 * would read.
 */
#include "module_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "host_path.h"
#include "installed_module.h"
#include "pm/property_model.h"
#include "win32_ui.h"
#include "windows.h"

namespace fs = std::filesystem;

namespace {

std::string join(const std::vector<std::string>& words) {
    std::string text;
    // {"en","it"} gives "en, it"; an empty list gives "none".
    for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
    return text.empty() ? "none" : text;
}

// Why a file cannot be opened for reading; empty when it can.
std::string unreadable(const fs::path& file) {
    // The file is really opened, not only tested for existence, so a permission error shows as its
    // strerror text.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    return {};
}

// "FILE: reason" for a library that did not load, in the loader's words
// (which may start with the file already).
std::string load_failure_of(const fs::path& library) {
    std::string reason = VT_narrow(GetLastLoadFailureW());
    const std::string prefix = library.string() + ": ";
    // If the loader already says "C:/d/x.dll: not found", the prefix is stripped and put back
    // once, so the file is not named twice.
    if (reason.starts_with(prefix)) reason.erase(0, prefix.size());
    return prefix + reason;
}

// The resource library the module would take, and why it cannot.
std::string resource_library_problem(const fs::path& module, int generation, const std::string& language) {
    const std::vector<fs::path> candidates = resource_library_candidates(module, language, generation);
    std::vector<std::string> tried;
    for (const fs::path& candidate : candidates) {
        tried.push_back(candidate.string());
        std::error_code error;
        // A missing candidate is only recorded. The first that exists decides: it is loaded and
        // freed at once, only to learn whether it loads.
        if (!fs::exists(candidate, error)) continue;
        const HMODULE library = LoadLibraryW(wide_path(candidate).c_str());
        if (library == nullptr) return load_failure_of(candidate);
        FreeLibrary(library);
        return {};
    }
    // Reached only when no candidate exists; every path tried is named.
    return "no such file: " + join(tried);
}

}  // namespace

std::string path_problem(const fs::path& module) {
    const std::size_t length = wide_path(module).size();
    // The +1 counts the separator after the folder. For "C:\d\m.vdi", length is 10 and folder is 4
    // + 1 = 5; both must stay strictly below the limits.
    const std::size_t folder = wide_path(module.parent_path()).size() + 1;
    if (length < _MAX_PATH && folder < _MAX_DIR) return {};
    return "the path is too long for the driver (" + std::to_string(length) + " characters, its folder " +
           std::to_string(folder) + "; the driver takes at most " + std::to_string(_MAX_PATH - 1) +
           " and a folder of at most " + std::to_string(_MAX_DIR - 1) + ")";
}

std::string language_problem(const fs::path& module, int generation, const std::string& language) {
    // The language is checked against the known deliverable languages first, so a typo reads as
    // unknown rather than as not installed.
    if (std::find(kModuleLanguages.begin(), kModuleLanguages.end(), language) == kModuleLanguages.end())
        return "unknown language \"" + language + "\" (" + join(kModuleLanguages) + ")";
    const std::vector<std::string> installed = installed_languages(module, generation);
    if (std::find(installed.begin(), installed.end(), language) == installed.end())
        return "not installed for the language \"" + language + "\" (installed: " + join(installed) + ")";
    return {};
}

std::string load_failure(const fs::path& module, int generation, const std::string& language) {
    const std::string loader = VT_narrow(GetLastLoadFailureW());
    const auto& boxes = win32ui::recorded_message_boxes();
    // No recorded message box means the system loader refused the module, so its error code and
    // words are all there is to report.
    if (boxes.empty()) return "cannot be loaded (error " + std::to_string(GetLastError()) + ": " + loader + ")";
    const std::string box = VT_narrow(boxes.back().text);
    // The box text comes first; the resource library finding is appended only when there is one.
    const std::string resource_library = resource_library_problem(module, generation, language);
    return resource_library.empty() ? box : box + " (" + resource_library + ")";
}

std::string model_description_problem(const fs::path& module, int generation, const std::string& language) {
    // Same layout as the resource libraries: beside the module for 10, in the language folder
    // otherwise.
    const fs::path folder = generation == 10 ? module.parent_path() : module.parent_path() / language;
    const fs::path description = folder / (module.stem().string() + ".DRC");
    if (const std::string reason = unreadable(description); !reason.empty())
        return description.string() + ": " + reason;
    PM_Property_Model model{VT_Smart_Pointer<VT_Error_Handler>()};
    try {
        model.Load(VT_String(wide_path(description)), PM_FILE_MODEL_DESCRIPTION, L"\\");
    } catch (VT_Exception* error) {
        delete error;
        return {};
    }
    const std::unique_ptr<PM_Node_Iterator> models(model.create_iterator(L"\\DPIA_directory", PM_ITERATE_CHILDREN));
    // A model is named when the first child of \DPIA_directory is itself a node. A missing
    // directory, no children or a leaf child all fall through to the problem text.
    if (models && models->first() && models->node_type() == PM_NODE_TYPE_NODE) return {};
    return description.string() + ": names no model (no node in a node \"DPIA_directory\")";
}
