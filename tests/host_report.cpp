/*
 * Runs the installed plothost with the host libraries' report variable set, then reads that report
 * back as name-to-count pairs. The environment overload wraps its variables in SpawnOptions and
 * passes them to the options overload. That overload expects a report with an empty reference pool
 * and no foreign releases.
 */
#include "host_report.h"

#include <fstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

std::map<std::string, long> read_report(const fs::path& file) {
    std::map<std::string, long> values;
    std::ifstream in(file);
    std::string name;
    long value = 0;
    while (in >> name >> value) values[name] = value;
    return values;
}

ProgramResult run_plothost_reported(const std::vector<std::string>& args, const fs::path& folder,
                                    const fs::path& report, std::vector<std::string> environment) {
    SpawnOptions options;
    options.environment = std::move(environment);
    return run_plothost_reported(args, folder, report, std::move(options));
}

ProgramResult run_plothost_reported(const std::vector<std::string>& args, const fs::path& folder,
                                    const fs::path& report, SpawnOptions options) {
    options.folder = folder;
    options.environment.push_back("VEXEL_TEST_REPORT=" + report.string());
    // Deleting the report before the run stops a report left by an earlier run from passing these
    // checks.
    fs::remove(report);
    ProgramResult result = run_program(installation() / "bin" / "plothost", args, options);
    const std::map<std::string, long> counts = read_report(report);
    EXPECT_TRUE(counts.count("pool_objects")) << "no report\n" << result.err;
    if (counts.count("pool_objects")) {
        EXPECT_EQ(counts.at("pool_objects"), 0) << result.err;
        EXPECT_EQ(counts.at("foreign_releases"), 0) << result.err;
    }
    return result;
}
