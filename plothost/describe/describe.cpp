/*
 * Runs the describe command: it checks the words, resolves the driver module, opens a
 * DriverSession in the chosen language and prints the plotter definition it loads, as text or
 * JSON. Usage errors give 2. Host exceptions, module failures and other standard exceptions give
 * 1, each reported on `err`.
 */
#include "describe.h"

#include <filesystem>
#include <stdexcept>

#include "command_line.h"
#include "console.h"
#include "description_json.h"
#include "driver_session.h"
#include "error_report.h"
#include "installation.h"
#include "installed_module.h"
#include "module_choice.h"

namespace fs = std::filesystem;

namespace {

std::string usage() {
    return "usage: " + plothost::program_name() +
           " describe [--driver MODULE] [--config FILE] [--language LANG] [--json]";
}

std::string help() {
    return usage() + "\n"
           "Loads a driver module, has its class factory build the plotter definition\n"
           "from the model description, applies a plotter configuration and prints the\n"
           "plotter description.\n"
           "  --driver MODULE  the driver module: a path, or the name of a deliverable of\n"
           "                   the installation (default: the installation's English module\n"
           "                   of this host)\n"
           "  --config FILE    a plotter configuration file to apply (default: the model\n"
           "                   description's own configuration)\n"
           "  --language LANG  the user language to load the module in: en, it or sp, one it\n"
           "                   is installed for (default: the one it is installed for)\n"
           "  --json           print the description as one JSON object\n"
           "  -h, --help       show this help";
}

int describe(DriverSession& session, const CommandLine& line, std::ostream& out, std::ostream& err) {
    // Errors are reported while the module, whose texts they name, is loaded.
    const int status = run_reporting(err, [&] {
        const auto definition = session.load_definition(line.value("--config", ""));
        // The --config path goes to load_definition as given; an empty one means the model
        // description's own configuration.
        print_definition(*definition, line.flag("--json"), out);
        return 0;
    });
    // Only a failed run adds the model description's problem, after the host exception's report.
    if (status != 0)
        if (const std::string problem = session.model_description_problem(); !problem.empty())
            plothost::report_error(err, problem);
    return status;
}

}  // namespace

int run_describe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // No positional arguments are taken, so any one is a problem.
    const CommandLine line(args, {"--driver", "--config", "--language"}, {"--json"}, 0);
    // A problem wins over help only when it comes first, since the line stops at either one.
    if (!line.problem().empty()) return plothost::report_usage_error(err, line.problem(), usage());
    if (line.help()) {
        out << help() << "\n";
        return 0;
    }
    // A configuration is read whole from a file of a known size.
    if (line.value("--config", "") == plothost::kStandardStream)
        return plothost::report_usage_error(err, "--config needs a file: standard input is not read", usage());
    // usable_module reports its own failure on `err`, so only the status is set here.
    const std::optional<fs::path> module = usable_module(line.value("--driver", ""), err);
    if (!module) return 1;
    // The session is built inside the try, so a module that fails to load reaches the catches
    // below.
    try {
        DriverSession session(*module, line.value("--language", ""));
        return describe(session, line, out, err);
    } catch (const ModuleError& error) {
        plothost::report_file_error(err, error.module().string(), error.what());
    } catch (const std::exception& error) {
        plothost::report_error(err, error.what());
    }
    return 1;
}
