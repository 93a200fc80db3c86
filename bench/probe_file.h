// What a plot of a sheet must show, as a small text file that bench_sheet
// writes beside the drawings and bench_check reads:
//
//   area 835.10 1183.08          the printable area in mm (the page)
//   ink_share 0.001 0.9          the least and most share of inked pixels
//   ink grid_crossing 45.00 45.00
//   paper margin 7.50 7.50       positions in mm that carry ink or stay paper
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "sheet.h"

namespace bench {

struct Expectations {
    double width_mm = 0, height_mm = 0;
    double min_ink_share = 0, max_ink_share = 0;
    std::vector<Probe> probes;
};

void write_probe_file(const Sheet& sheet, std::ostream& out);

// Throws std::runtime_error naming the file and line of what it cannot read.
Expectations read_probe_file(const std::filesystem::path& file);

}  // namespace bench
