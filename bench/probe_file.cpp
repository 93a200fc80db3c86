/*
 * Writes and reads the probe file: write_probe_file prints the area, the ink share bounds and one
 * line for each probe, and read_probe_file parses the same words back into Expectations.
 */
#include "probe_file.h"

#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace bench {

void write_probe_file(const Sheet& sheet, std::ostream& out) {
    // Positions go in hundredths of a mm, and the ink share bounds get four decimals so that 0.001
    // is kept.
    out << std::fixed << std::setprecision(2) << "area " << sheet.page_width_mm << ' ' << sheet.page_height_mm << '\n'
        << std::setprecision(4) << "ink_share " << sheet.min_ink_share << ' ' << sheet.max_ink_share << '\n'
        << std::setprecision(2);
    for (const Probe& probe : sheet.probes)
        out << (probe.ink ? "ink " : "paper ") << probe.name << ' ' << probe.at.x << ' ' << probe.at.y << '\n';
}

Expectations read_probe_file(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be opened");
    Expectations expectations;
    bool has_area = false;
    std::string text;
    // Each line must begin with a known word and carry all its fields, so a blank, unknown or
    // short line throws with its line number; a repeated area or ink_share line replaces the
    // earlier values.
    for (unsigned line = 1; std::getline(in, text); ++line) {
        std::istringstream fields(text);
        std::string word;
        fields >> word;
        bool complete = false;
        if (word == "area") {
            complete = static_cast<bool>(fields >> expectations.width_mm >> expectations.height_mm);
            has_area = complete;
        } else if (word == "ink_share") {
            complete = static_cast<bool>(fields >> expectations.min_ink_share >> expectations.max_ink_share);
        } else if (word == "ink" || word == "paper") {
            Probe probe{{}, {}, word == "ink"};
            complete = static_cast<bool>(fields >> probe.name >> probe.at.x >> probe.at.y);
            expectations.probes.push_back(std::move(probe));
        }
        if (!complete)
            throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": cannot read \"" + text + "\"");
    }
    // The area line is required; without an ink_share line both bounds stay 0.
    if (!has_area) throw std::runtime_error(file.string() + ": no area line");
    return expectations;
}

}  // namespace bench
