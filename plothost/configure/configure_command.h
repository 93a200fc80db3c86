// plothost configure [--driver MODULE] [--config FILE] [--language LANG]
// [--ui window|headless] [--script FILE]: the driver's Custom Properties
// dialog for a stored plotter configuration.
#pragma once

#include <ostream>
#include <string>
#include <vector>

int run_configure(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
