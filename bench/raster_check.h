// Reads printer data (PWG Raster) with libcups's own reader and judges every
// page against what the sheet must show: the page size in pixels, the
// share of inked (non-white) pixels, and ink or paper at the probes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "probe_file.h"

namespace bench {

struct PageReport {
    unsigned width = 0, height = 0;
    unsigned dpi_x = 0, dpi_y = 0;
    std::uint64_t inked = 0;  // pixels that are not white
    std::vector<std::string> problems;

    double ink_share() const {
        return width && height ? static_cast<double>(inked) / (static_cast<double>(width) * height) : 0;
    }
};

struct RasterReport {
    std::vector<PageReport> pages;
    std::string problem;  // why reading stopped early; empty when every page was read
};

// Streams the pages row by row, so an A0 page at 720 dpi needs no more than
// a row of memory. Probes named in `skipped` are not looked at.
RasterReport check_raster(const std::filesystem::path& file, const Expectations& expectations,
                          const std::set<std::string>& skipped);

}  // namespace bench
