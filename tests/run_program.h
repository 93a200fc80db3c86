// Runs an installed program and collects what it printed.
#pragma once

#include <filesystem>
#include <string>

#include "installation.h"
#include <vector>

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs bin/<program> of the installation with the arguments.
ProgramResult run_installed(const std::string& program, const std::vector<std::string>& args);
