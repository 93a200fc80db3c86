/*
 * Runs the configure command. It checks the words, installs the script, and picks the driver
 * module and backend. Then, in a DriverSession, it loads the plotter definition, runs the Custom
 * Properties dialog, prints the custom items that changed and writes the configuration back. Usage
 * errors give status 2 before anything is loaded, a cancelled dialog gives kCancelled, and host
 * exceptions, script errors, module failures and other failures give 1. The script is installed
 * into win32ui before the dialogs run, and its errors are read back after them.
 */
#include "configure_command.h"

#include <filesystem>

#include "command_line.h"
#include "console.h"
#include "custom_item_values.h"
#include "dialog_interface.h"
#include "driver_session.h"
#include "error_report.h"
#include "host_path.h"
#include "module_choice.h"
#include "pmutil/configuration_file.h"
#include "win32_ui.h"

namespace fs = std::filesystem;

namespace {

// Exit status when the user cancels the dialog.
constexpr int kCancelled = 2;

std::string usage() {
    return "usage: " + plothost::program_name() +
           " configure [--driver MODULE] [--config FILE] [--language LANG] [--ui window|headless] [--script FILE]";
}

std::string help() {
    return usage() + "\n"
           "Runs the driver's Custom Properties dialog for a plotter configuration. On OK\n"
           "the configuration is written back to FILE (made from the model description's\n"
           "defaults when FILE does not exist yet) and every custom item that changed is\n"
           "printed as \"ITEM: OLD -> NEW\"; on Cancel nothing changes and the exit status\n"
           "is 2.\n"
           "  --driver MODULE  the driver module: a path, or the name of a deliverable of\n"
           "                   the installation (default: the installation's English module\n"
           "                   of this host)\n"
           "  --config FILE    the plotter configuration file to edit (default: none; the\n"
           "                   model description's own configuration is shown and nothing\n"
           "                   is stored)\n"
           "  --language LANG  the user language to load the module in: en, it or sp\n"
           "  --ui window      the dialogs in windows (default when DISPLAY or\n"
           "                   WAYLAND_DISPLAY is set)\n"
           "  --ui headless    no windows: the dialogs are driven by the script\n"
           "  --script FILE    the script that drives the dialogs, one user action a line\n"
           "                   (click ID, select ID \"TEXT\", type ID \"TEXT\", press OK ...;\n"
           "                   with windows, screenshot \"PATH\" saves a PNG of the dialog,\n"
           "                   screenshot-window \"PATH\" with its frame and caption);\n"
           "                   lines left when the dialog ends with OK open it again, as a\n"
           "                   user reopens it (export needs settings set by OK first)\n"
           "  -h, --help       show this help";
}

// What configure needs from the command line; config_exists is filled in only after the usage
// checks.
struct Request {
    std::string config;
    bool config_exists = false;
    std::string script;  // the script file, or empty
};

// Every script error on `err`, naming the script file; answers whether
// there was any.
bool report_script_errors(const std::string& script, std::ostream& err) {
    // Every error is reported, one line each, not only the first.
    const std::vector<std::string> errors = win32ui::script_errors();
    for (const std::string& error : errors) plothost::report_file_error(err, script, error);
    return !errors.empty();
}

// Runs the dialog, and again while it ends with OK and the script has
// lines left, as a user who reopens it: the driver allows some actions
// (export) only on settings that an OK in the same session has set.
// Answers whether any run ended with OK.
bool run_dialogs(VT_Plotter_Definition& definition) {
    // `accepted` stays true once any run has ended with OK, while `last` decides whether to
    // reopen: for example OK, then Cancel with lines left, stops the loop and still answers true.
    bool accepted = definition.CustomConfigure(nullptr);
    bool last = accepted;
    // Stops on Cancel, on an exhausted script or on the first script error, so a failing script
    // never reopens the dialog.
    while (last && win32ui::script_lines_left() > 0 && win32ui::script_errors().empty()) {
        last = definition.CustomConfigure(nullptr);
        accepted = accepted || last;
    }
    return accepted;
}

int configure(DriverSession& session, const Request& request, std::ostream& out, std::ostream& err) {
    return run_reporting(err, [&] {
        // An empty path loads the model description's own configuration, so a FILE that does not
        // exist yet starts from its defaults.
        const auto definition = session.load_definition(request.config_exists ? request.config : "");
        const auto configuration = definition->get_plotter_configuration();
        // Taken before the dialogs, which change this same configuration object that is later
        // compared and saved.
        const CustomItemValues before = custom_item_values(*configuration);
        const bool accepted = run_dialogs(*definition);
        // A script that failed ended its dialog as Cancel: nothing is stored.
        if (report_script_errors(request.script, err)) return 1;
        if (!accepted) {
            plothost::report_error(err, "cancelled; nothing was changed");
            return kCancelled;
        }
        // The changes are printed even without --config, when nothing is stored.
        if (print_changes(before, custom_item_values(*configuration), out) == 0) out << "no custom item changed\n";
        if (request.config.empty()) return 0;
        // Reached only after some run ended with OK and no script error was found.
        if (!PM_save_plotter_configuration(VT_String(wide_path(request.config)), *configuration)) {
            plothost::report_file_error(err, request.config, "cannot be written");
            return 1;
        }
        out << (request.config_exists ? "updated " : "created ") << request.config << "\n";
        return 0;
    });
}

}  // namespace

// The order matters. The words, help, --config, --ui and --script are checked before any file is
// read, so usage errors give 2 with no side effects. The script and the module come next, and the
// windowed backend is set last, just before the session.
int run_configure(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandLine line(args, {"--driver", "--config", "--language", "--ui", "--script"}, {}, 0);
    // A problem wins over help only when it comes first: "--bogus --help" is a usage error but
    // "--help --bogus" shows help, since the line stops at either one.
    if (!line.problem().empty()) return plothost::report_usage_error(err, line.problem(), usage());
    if (line.help()) {
        out << help() << "\n";
        return 0;
    }
    Request request{line.value("--config", ""), false, line.value("--script", "")};
    if (request.config == plothost::kStandardStream)
        return plothost::report_usage_error(err, "--config needs a file: standard input is not read", usage());
    const std::optional<DialogInterface> ui = dialog_interface(line.value("--ui", ""));
    if (!ui) return plothost::report_usage_error(err, "--ui takes window or headless", usage());
    const std::string& script = request.script;
    if (*ui == DialogInterface::headless && script.empty())
        return plothost::report_usage_error(err, "without windows the dialogs need --script FILE", usage());
    if (*ui == DialogInterface::window && !windows_can_be_shown())
        return plothost::report_usage_error(err, "--ui window needs a display (DISPLAY or WAYLAND_DISPLAY)", usage());
    if (!script.empty())
        if (const std::string problem = install_script(script); !problem.empty()) {
            plothost::report_file_error(err, script, problem);
            return 1;
        }
    std::error_code error;
    // With an error code, fs::exists does not throw; a failed check counts as a file that does not
    // exist, so the file is then created.
    request.config_exists = !request.config.empty() && fs::exists(request.config, error);
    // usable_module reports its own failure on `err`.
    const std::optional<fs::path> module = usable_module(line.value("--driver", ""), err);
    if (!module) return 1;
    if (*ui == DialogInterface::window) win32ui::set_backend(win32ui::Backend::windowed);
    try {
        DriverSession session(*module, line.value("--language", ""));
        const int status = configure(session, request, out, err);
        // Only status 1 adds the model description's problem; a cancel (2) or a success adds
        // nothing.
        if (status == 1)
            if (const std::string problem = session.model_description_problem(); !problem.empty())
                plothost::report_error(err, problem);
        return status;
    } catch (const ModuleError& failure) {
        plothost::report_file_error(err, failure.module().string(), failure.what());
    } catch (const std::exception& failure) {
        plothost::report_error(err, failure.what());
    }
    return 1;
}
