// plothost: the host application. It loads driver modules the way the Vexel
// host does and runs one command on them.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "configure_command.h"
#include "console.h"
#include "describe.h"
#include "driver_list.h"
#include "module_imports.h"
#include "plot_command.h"
#include "preview.h"
#include "vcreg/help.h"
#include "win32_ui.h"

namespace {

struct Command {
    const char* name;
    const char* arguments;
    const char* purpose;
    int (*run)(const std::vector<std::string>&, std::ostream&, std::ostream&);
};

const Command commands[] = {
    {"drivers", "[FOLDER]", "the installed driver modules and whether each loads", run_drivers},
    {"describe", "[--driver MODULE] [--config FILE] [--language LANG] [--json]",
     "the plotter description a driver builds", run_describe},
    {"plot", "[DRAWING ...] [--driver MODULE] [--config FILE] [--output FILE | --port PORT] [--fit] [--rotate DEG]",
     "renders drawings (SVG; PNG, JPEG, TIFF images) through a driver into printer data", run_plot},
    {"configure", "[--driver MODULE] [--config FILE] [--language LANG] [--ui window|headless] [--script FILE]",
     "the driver's Custom Properties dialog for a plotter configuration", run_configure},
    {"preview", "PRINTERDATA [-o OUT.png] [--info]", "printer data as PNG pages", run_preview},
};

// With no command, plothost lists the installed drivers.
constexpr const char* kDefaultCommand = "drivers";

// The host shows no help viewer: it says which help file and topic a driver asked for.
void report_help_request(const VT_String& file, const VT_String& topic) {
    plothost::report_error(std::cerr,
                           "help requested: " + VT_narrow(file.view()) + ", topic " + VT_narrow(topic.view()));
}

// The commands in two columns; a synopsis too long for the first column
// puts its purpose on the next line, at the second column.
void print_usage(std::ostream& out) {
    const std::string program = plothost::program_name();
    constexpr std::size_t kWidest = 44;
    std::vector<std::string> synopses;
    std::size_t column = 0;
    for (const Command& command : commands) {
        synopses.push_back(std::string(command.name) + " " + command.arguments);
        if (synopses.back().size() <= kWidest) column = std::max(column, synopses.back().size());
    }
    out << "usage: " << program << " COMMAND [ARGUMENTS]\n"
        << "       " << program << " help COMMAND\n"
        << "commands:\n";
    for (std::size_t i = 0; i < synopses.size(); ++i) {
        out << "  " << synopses[i];
        if (synopses[i].size() > column) out << "\n  " << std::string(column, ' ');
        else out << std::string(column - synopses[i].size(), ' ');
        out << "  " << commands[i].purpose << "\n";
    }
    out << "With no COMMAND, " << program << " runs " << kDefaultCommand << ".\n";
}

}  // namespace

int main(int argc, char** argv) {
    plothost::set_program_name(this_host_program());
    win32ui::set_backend(win32ui::Backend::terminal);
    SetHelpViewer(report_help_request);
    const std::string name = argc > 1 ? argv[1] : kDefaultCommand;
    const std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
    for (const Command& command : commands)
        if (name == command.name) return command.run(args, std::cout, std::cerr);
    if (name == "help" && !args.empty())
        for (const Command& command : commands)
            if (args[0] == command.name) return command.run({"--help"}, std::cout, std::cerr);
    if (name == "-h" || name == "--help" || name == "help") {
        print_usage(std::cout);
        return 0;
    }
    plothost::report_error(std::cerr, "unknown command \"" + name + "\"");
    print_usage(std::cerr);
    return 2;
}
