// Runs an installed program and collects what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// The built installation (build/dist).
std::filesystem::path installation();

// Runs bin/<program> of the installation with the arguments.
ProgramResult run_installed(const std::string& program, const std::vector<std::string>& args);
