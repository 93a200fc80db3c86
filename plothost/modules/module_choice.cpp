/*
 * Turns the --driver name into a module path, then rejects, with a message on the error stream,
 * any path that is not an existing regular file.
 */
#include "module_choice.h"

#include "console.h"
#include "installation.h"
#include "installed_module.h"

namespace fs = std::filesystem;

namespace {

fs::path module_named(const std::string& name) {
    if (name.empty()) return default_module();
    const fs::path given(name);
    std::error_code error;
    // A bare name that is not a file in the working folder is tried as a deliverable: "X" or
    // "X.vdi" becomes drivers/X/X.vdi when that exists. Otherwise it is taken as a relative path.
    if (!given.has_parent_path() && !fs::exists(given, error)) {
        const std::string deliverable = given.extension() == ".vdi" ? given.stem().string() : name;
        const fs::path installed = drivers_folder() / deliverable / (deliverable + ".vdi");
        if (fs::exists(installed, error)) return installed;
    }
    const fs::path absolute = fs::absolute(given, error);
    // If the absolute path cannot be formed, the name is kept as given.
    return error ? given : absolute;
}

// Why the file cannot be a module; empty when it is a file.
std::string file_problem(const fs::path& module) {
    std::error_code error;
    const fs::file_status status = fs::status(module, error);
    // A missing file says "no such file"; any other status error gives its system message.
    if (!fs::exists(status)) return error && error != std::errc::no_such_file_or_directory ? error.message() : "no such file";
    return fs::is_regular_file(status) ? std::string() : "is not a file";
}


}  // namespace

std::optional<fs::path> usable_module(const std::string& name, std::ostream& err) {
    const fs::path module = module_named(name);
    if (const std::string problem = file_problem(module); !problem.empty()) {
        plothost::report_file_error(err, module.string(), problem);
        return std::nullopt;
    }
    return module;
}
