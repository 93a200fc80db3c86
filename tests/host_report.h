// The host libraries' end-of-program report (VEXEL_TEST_REPORT) of a started
// plothost: how many host allocations it made, and what it left behind.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "spawned_program.h"

// The counts of a report ("allocations", "live_allocations",
// "pool_objects", "foreign_releases"); empty when there is none.
std::map<std::string, long> read_report(const std::filesystem::path& file);

// Runs the installation's plothost with `args` in `folder`, with
// `environment` and the report written to `report`, and checks the report:
// it exists, the reference pool is empty and nothing was released twice.
ProgramResult run_plothost_reported(const std::vector<std::string>& args, const std::filesystem::path& folder,
                                    const std::filesystem::path& report, std::vector<std::string> environment = {});
// The same with `options` for the program: it runs in `folder`, and the
// report's variable joins the options' environment.
ProgramResult run_plothost_reported(const std::vector<std::string>& args, const std::filesystem::path& folder,
                                    const std::filesystem::path& report, SpawnOptions options);
