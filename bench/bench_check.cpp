// bench_check: judges printer data (PWG Raster) against a sheet's probe
// file. Prints one line, "FILE: N pages, W x H px at D dpi, ink S%: ok", or
// the problems found, one a line; exit status 0 when everything holds.
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include "probe_file.h"
#include "raster_check.h"

namespace {

constexpr const char* usage =
    "usage: bench_check PRINTERDATA PROBES [--pages N] [--skip PROBE]...\n"
    "Checks each page of PWG Raster printer data against the probe file a\n"
    "sheet was written with (bench_sheet): page size, share of ink, and ink\n"
    "or paper at the probes.\n"
    "  --pages N     the number of pages expected (default 1)\n"
    "  --skip PROBE  do not look at the probe of this name (such as photo)\n";

[[noreturn]] void fail_usage(const std::string& problem) {
    std::cerr << "bench_check: " << problem << '\n' << usage;
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    std::string data, probes;
    std::set<std::string> skipped;
    std::size_t pages = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << usage;
            return 0;
        } else if ((arg == "--pages" || arg == "--skip") && i + 1 >= argc) {
            fail_usage(std::string(arg) + " needs a value");
        } else if (arg == "--pages") {
            const std::string count = argv[++i];
            char* end = nullptr;
            pages = std::strtoul(count.c_str(), &end, 10);
            if (count.empty() || *end != '\0' || pages == 0) fail_usage("--pages wants a count, not " + count);
        } else if (arg == "--skip") {
            skipped.insert(argv[++i]);
        } else if (arg.starts_with("-") && arg != "-") {
            fail_usage("unknown option " + std::string(arg));
        } else if (data.empty()) {
            data = arg;
        } else if (probes.empty()) {
            probes = arg;
        } else {
            fail_usage("unexpected argument " + std::string(arg));
        }
    }
    if (probes.empty()) fail_usage("PRINTERDATA and PROBES are needed");

    try {
        const bench::Expectations expectations = bench::read_probe_file(probes);
        const bench::RasterReport report = bench::check_raster(data, expectations, skipped);
        bool ok = report.problem.empty() && report.pages.size() == pages;
        double ink = 0;
        for (const bench::PageReport& page : report.pages) {
            ink += page.ink_share() / static_cast<double>(report.pages.size());
            ok = ok && page.problems.empty();
        }
        std::cout << data << ": " << report.pages.size() << (report.pages.size() == 1 ? " page" : " pages");
        if (!report.pages.empty()) {
            const bench::PageReport& first = report.pages.front();
            std::cout << ", " << first.width << " x " << first.height << " px at " << first.dpi_x << " dpi, ink "
                      << std::fixed << std::setprecision(2) << 100 * ink << '%';
        }
        std::cout << (ok ? ": ok" : ": FAILED") << '\n';
        if (!report.problem.empty()) std::cout << data << ": " << report.problem << '\n';
        if (report.pages.size() != pages)
            std::cout << data << ": expected " << pages << (pages == 1 ? " page" : " pages") << '\n';
        for (std::size_t i = 0; i < report.pages.size(); ++i)
            for (const std::string& problem : report.pages[i].problems)
                std::cout << data << ": page " << i + 1 << ": " << problem << '\n';
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "bench_check: " << e.what() << '\n';
        return 1;
    }
}
