// The built installation (build/dist) that the tests run against; its
// folder comes from the environment variable VARNO_DIST, set by CTest.
#pragma once

#include <filesystem>

std::filesystem::path installation();
