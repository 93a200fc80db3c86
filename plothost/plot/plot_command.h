// plothost plot: renders drawings through a driver into printer data.
#pragma once

#include <ostream>
#include <string>
#include <vector>

int run_plot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
