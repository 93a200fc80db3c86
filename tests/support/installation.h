// The built installation (build/dist) that the tests run against: the
// folder named by the environment variable VARNO_DIST when it is set (CTest
// sets it), otherwise the dist folder of the build that compiled the tests,
// so that a test program also runs on its own from a shell.
#pragma once

#include <filesystem>

std::filesystem::path installation();
