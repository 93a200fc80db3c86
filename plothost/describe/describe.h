// plothost describe [--driver MODULE] [--config FILE] [--language LANG] [--json]:
// the plotter description a driver builds.
#pragma once

#include <ostream>
#include <string>
#include <vector>

int run_describe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
