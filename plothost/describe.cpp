/*
 * Runs the describe command: it parses the words, loads the driver module in a DriverSession and
 * prints the plotter description as text or JSON. Wrong usage gives 2, a host exception gives 1
 * through run_reporting, and any other standard exception gives 1.
 */
#include "describe.h"

#include <stdexcept>

#include "command_line.h"
#include "description_json.h"
#include "driver_session.h"
#include "error_report.h"
#include "installed_module.h"

int run_describe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line(args, {"--driver", "--config", "--language"}, {"--json"});
    // Any positional word, unknown option or option without a value prints the usage and gives
    // status 2.
    if (!line.ok() || !line.positional().empty()) {
        err << "usage: plothost describe [--driver MODULE] [--config FILE] [--language LANG] [--json]\n";
        return 2;
    }
    try {
        // Without --driver, default_module's path is used.
        DriverSession session(line.value("--driver", default_module().string()), line.value("--language", ""));
        // Errors are reported while the module, whose texts they name, is loaded.
        return run_reporting(err, [&] {
            const auto definition = session.load_definition(line.value("--config", ""));
            const auto description = describe_definition(*definition);
            if (line.flag("--json"))
                // Texts of a configuration may hold what is not valid UTF-8.
                out << description.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
            else
                print_description(description, out);
            return 0;
        });
    } catch (const std::exception& error) {
        err << "plothost: " << error.what() << "\n";
        return 1;
    }
}
