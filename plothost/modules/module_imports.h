// What a driver module imports: the shared libraries it was linked against
// tell which host interface generation it was built for.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Names of the libraries the module needs; empty when the file is not a
// readable shared library.
std::vector<std::string> needed_libraries(const std::filesystem::path& module);

// 10 or 11 from the module's host library imports; 0 when it imports neither.
int interface_generation(const std::filesystem::path& module);

// The name of this host's program: "plothost" (interface 11) or
// "plothost10" (interface 10).
const char* this_host_program();

// Empty when this host (plothost or plothost10) loads modules of the
// generation; otherwise why it does not: they belong to the other host, or
// the module is one of no host (generation 0).
std::string foreign_module_reason(int generation);
