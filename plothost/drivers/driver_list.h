// plothost drivers [FOLDER]: the driver modules of an installation, the host
// interface each was built for, the language of the resource library it
// loaded, and whether it loads.
#pragma once

#include <ostream>
#include <string>
#include <vector>

int run_drivers(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
