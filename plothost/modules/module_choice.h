// The driver module a command works on, as the user names it with --driver.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

// The module named by --driver when it can be one; otherwise nothing, and
// "PROGRAM: MODULE: reason" on `err`. The user names a path (relative to
// the working folder), or a deliverable of the installation
// ("varno_qm305164_en13_32_11", with or without ".vdi"); no name is the
// installation's default module.
std::optional<std::filesystem::path> usable_module(const std::string& name, std::ostream& err);
