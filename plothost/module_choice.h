// The driver module a command works on, as the user names it with --driver.
#pragma once

#include <filesystem>
#include <string>

// The module the user names: a path (relative to the working folder), or
// the name of a deliverable of the installation ("varno_qm305164_en13_32_11",
// with or without ".vdi"); empty: the installation's default module.
std::filesystem::path module_named(const std::string& name);

// Why the file cannot be a module; empty when it is a file.
std::string file_problem(const std::filesystem::path& module);
