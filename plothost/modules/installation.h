// Where the running host is installed: bin/ holds the host, drivers/ the
// driver modules, bin/drv/ the print engine.
#pragma once

#include <filesystem>

std::filesystem::path installation_root();
std::filesystem::path drivers_folder();
