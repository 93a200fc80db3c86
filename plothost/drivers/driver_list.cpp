#include "driver_list.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "command_line.h"
#include "console.h"
#include "driver_session.h"
#include "error_report.h"
#include "installation.h"
#include "installed_module.h"
#include "module_imports.h"
#include "varno/device_entry.h"
#include "vcreg/language.h"

namespace fs = std::filesystem;

namespace {

// Modules lie in the folder, in a folder of it (a deliverable) or one below.
constexpr int kDeepestFolder = 2;

// An entry of the folder: a driver module, or something that cannot be read.
struct Entry {
    fs::path path;
    std::string problem;  // empty for a module
};

std::string reason(const std::error_code& error) { return "cannot be read (" + error.message() + ")"; }

// Every module and every entry that cannot be read, in the folder and the
// folders below it; folder links are followed. Nothing here throws: a bad
// entry becomes an entry of its own.
void find_entries(const fs::path& folder, int depth, std::vector<Entry>& found) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path path = it->path();
        std::error_code status_error;
        const fs::file_status status = fs::status(path, status_error);
        if (status_error)
            found.push_back({path, reason(status_error)});
        else if (fs::is_regular_file(status) && path.extension() == ".vdi")
            found.push_back({path, {}});
        else if (fs::is_directory(status) && depth < kDeepestFolder)
            find_entries(path, depth + 1, found);
    }
    if (error) found.push_back({folder, reason(error)});
}

bool is_loaded(const fs::path& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// The language of the resource library the loaded module took: the one
// its version resource declares.
std::string loaded_resource_language(const fs::path& module, const std::string& language, int generation) {
    for (const fs::path& candidate : resource_library_candidates(module, language, generation)) {
        if (!is_loaded(candidate)) continue;
        const std::string declared = resource_library_language(candidate);
        return declared.empty() ? "unknown" : declared;
    }
    return "-";
}

// "loads", or why the loaded module cannot serve.
std::string check_loaded(DriverSession& session) {
    if (!GetProcAddress(session.module(), kCreatePlotterDeviceSymbol))
        return "loads, but is not a driver module (it exports no " + std::string(kCreatePlotterDeviceSymbol) + ")";
    if (const std::string problem = session.model_description_problem(); !problem.empty())
        return "loads, but its model description cannot be used: " + problem;
    return catching_host_exceptions(
        [&] {
            session.load_definition("");
            return std::string("loads");
        },
        [](const VT_Exception& error) {
            return "loads, but its plotter description fails: " + host_exception_line(error);
        });
}

// The module's line after its generation; answers whether it serves.
bool describe_module(const fs::path& module, int generation, std::ostream& out) {
    try {
        DriverSession session(module, "");
        const std::string status = check_loaded(session);
        out << "  language " << loaded_resource_language(module, session.language(), generation) << "  " << status
            << "\n";
        return status == "loads";
    } catch (const ModuleError& error) {
        const std::string language = default_language(installed_languages(module, generation));
        out << "  language " << (language.empty() ? "-" : language) << "  " << error.what() << "\n";
    } catch (const std::exception& error) {
        out << "  " << error.what() << "\n";
    }
    return false;
}

std::string usage() { return "usage: " + plothost::program_name() + " drivers [FOLDER]"; }

std::string help() {
    return usage() + "\n"
           "Lists the driver modules (*.vdi) in FOLDER and in the folders below it, two\n"
           "levels deep (default: the installation's drivers/ folder), one a line: file\n"
           "name, host interface, the language of the resource library it loaded, and\n"
           "\"loads\" or why it cannot serve. Entries that cannot be read are listed with\n"
           "the reason. Exit status 0 when every module of this host's interface loads.\n"
           "  -h, --help   show this help";
}

}  // namespace

int run_drivers(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandLine line(args, {}, {}, 1);
    if (!line.problem().empty()) return plothost::report_usage_error(err, line.problem(), usage());
    if (line.help()) {
        out << help() << "\n";
        return 0;
    }
    const fs::path folder = line.positional().empty() ? drivers_folder() : fs::path(line.positional()[0]);
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        plothost::report_file_error(err, folder.string(), error ? error.message() : "not a folder");
        return 1;
    }

    std::vector<Entry> entries;
    find_entries(folder, 0, entries);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    int failures = 0;
    std::size_t modules = 0;
    for (const Entry& entry : entries) {
        if (!entry.problem.empty()) {
            out << entry.path.lexically_relative(folder).string() << "  " << entry.problem << "\n";
            ++failures;
            continue;
        }
        ++modules;
        const int generation = interface_generation(entry.path);
        out << entry.path.filename().string() << "  interface " << (generation ? std::to_string(generation) : "?");
        if (const std::string reason = foreign_module_reason(generation); !reason.empty()) {
            out << "  " << reason << "\n";
            // A module of the other host is that host's to load; one of no host is broken.
            if (generation == 0) ++failures;
            continue;
        }
        if (!describe_module(entry.path, generation, out)) ++failures;
    }
    SetLanguage(L"en");
    if (modules == 0) plothost::report_file_error(err, folder.string(), "no driver modules in it");
    return failures == 0 && modules != 0 ? 0 : 1;
}
