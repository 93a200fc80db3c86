// plothost: the host application. It loads driver modules the way the Vexel
// host does and runs one command on them.
#include <iostream>
#include <string>
#include <vector>

#include "describe.h"
#include "driver_list.h"
#include "preview.h"
#include "vcreg/help.h"
#include "win32_ui.h"

namespace {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(const std::vector<std::string>&, std::ostream&, std::ostream&);
};

const Command commands[] = {
    {"drivers", "drivers [FOLDER]                      the installed driver modules and whether each loads", run_drivers},
    {"describe", "describe [--driver MODULE] [--config FILE] [--language LANG] [--json]  the plotter description a driver builds",
     run_describe},
    {"preview", "preview PRINTERDATA [-o OUT.png] [--info]  printer data as PNG pages", run_preview},
};

// The host shows no help viewer: it says which help file and topic a driver asked for.
void report_help_request(const VT_String& file, const VT_String& topic) {
    std::cerr << "plothost: help requested: " << VT_narrow(file.view()) << ", topic " << VT_narrow(topic.view()) << "\n";
}

int usage(std::ostream& err) {
    err << "usage: plothost COMMAND [ARGUMENTS]\ncommands:\n";
    for (const Command& command : commands) err << "  " << command.usage << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    win32ui::set_backend(win32ui::Backend::terminal);
    SetHelpViewer(report_help_request);
    const std::string name = argc > 1 ? argv[1] : "drivers";
    const std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
    for (const Command& command : commands)
        if (name == command.name) return command.run(args, std::cout, std::cerr);
    if (name == "-h" || name == "--help" || name == "help") {
        usage(std::cout);
        return 0;
    }
    std::cerr << "plothost: unknown command \"" << name << "\"\n";
    return usage(std::cerr);
}
