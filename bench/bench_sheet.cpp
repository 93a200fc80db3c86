// bench_sheet: writes a generated CAD sheet as OUT.svg (for plothost),
// OUT.ps (for Ghostscript) and OUT.probes (for bench_check).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>

#include "postscript_writer.h"
#include "probe_file.h"
#include "sheet.h"
#include "svg_writer.h"

namespace {

constexpr const char* usage =
    "usage: bench_sheet [--paper A0|A1|A2 | --area WIDTHxHEIGHT] [--lines N] [--no-photo]\n"
    "                   [--blank | --full-ink] [--seed N] OUT\n"
    "Writes a CAD sheet that fills a printable area as OUT.svg and OUT.ps, and\n"
    "what its plot must show as OUT.probes.\n"
    "  --paper SIZE   the printable area of the roll paper size SIZE, portrait (default A0)\n"
    "  --area WxH     the printable area in mm\n"
    "  --lines N      thin lines spread over the sheet (default 50000)\n"
    "  --no-photo     leave out the 800 x 600 photo\n"
    "  --blank        a sheet with nothing on it but a 1 mm mark in the top-left\n"
    "                 corner (a page with nothing drawn gives no printer data)\n"
    "  --full-ink     a sheet with one black rectangle over the whole page\n"
    "  --seed N       the seed of the geometry (default 1)\n";

// The printable areas of the model descriptions' A*_Roll_Paper_Portrait sizes
// (plothost describe); bench/run.sh passes the area it reads from there.
struct Paper {
    std::string_view name;
    double width_mm, height_mm;
};
constexpr Paper papers[] = {{"A0", 835.10, 1183.08}, {"A1", 588.08, 835.10}, {"A2", 414.09, 588.08}};

[[noreturn]] void fail_usage(const std::string& problem) {
    std::cerr << "bench_sheet: " << problem << '\n' << usage;
    std::exit(2);
}

bool write_file(const std::string& name, const std::function<void(std::ostream&)>& write) {
    std::ofstream out(name, std::ios::binary);
    write(out);
    out.close();
    if (!out) std::cerr << "bench_sheet: " << name << ": cannot be written\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    bench::SheetOptions options;
    options.width_mm = papers[0].width_mm;
    options.height_mm = papers[0].height_mm;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail_usage(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "-h" || arg == "--help") {
            std::cout << usage;
            return 0;
        } else if (arg == "--paper") {
            const std::string name = value();
            const Paper* paper = nullptr;
            for (const Paper& p : papers)
                if (p.name == name) paper = &p;
            if (!paper) fail_usage("unknown paper " + name);
            options.width_mm = paper->width_mm;
            options.height_mm = paper->height_mm;
        } else if (arg == "--area") {
            const std::string area = value();
            char x = 0;
            char rest = 0;
            if (std::sscanf(area.c_str(), "%lf%c%lf%c", &options.width_mm, &x, &options.height_mm, &rest) != 3 ||
                x != 'x' || !(options.width_mm > 0) || !(options.height_mm > 0))
                fail_usage("--area wants WIDTHxHEIGHT in mm, not " + area);
        } else if (arg == "--lines") {
            const std::string count = value();
            char* end = nullptr;
            const unsigned long lines = std::strtoul(count.c_str(), &end, 10);
            if (count.empty() || *end != '\0' || lines > 100'000'000) fail_usage("--lines wants a count, not " + count);
            options.lines = static_cast<unsigned>(lines);
        } else if (arg == "--seed") {
            const std::string seed = value();
            char* end = nullptr;
            options.seed = std::strtoull(seed.c_str(), &end, 10);
            if (seed.empty() || *end != '\0') fail_usage("--seed wants a number, not " + seed);
        } else if (arg == "--no-photo") {
            options.photo = false;
        } else if (arg == "--blank") {
            options.kind = bench::SheetKind::blank;
        } else if (arg == "--full-ink") {
            options.kind = bench::SheetKind::full_ink;
        } else if (arg.starts_with("-") || !out.empty()) {
            fail_usage("unexpected argument " + std::string(arg));
        } else {
            out = arg;
        }
    }
    if (out.empty()) fail_usage("no OUT name");

    const bench::Sheet sheet = bench::make_sheet(options);
    try {
        const bool written = write_file(out + ".svg", [&](std::ostream& s) { bench::write_svg(sheet, s); }) &&
                             write_file(out + ".ps", [&](std::ostream& s) { bench::write_postscript(sheet, s); }) &&
                             write_file(out + ".probes", [&](std::ostream& s) { bench::write_probe_file(sheet, s); });
        return written ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "bench_sheet: " << e.what() << '\n';
        return 1;
    }
}
