#include "installation.h"

#include <cstdlib>
#include <stdexcept>

std::filesystem::path installation() {
    const char* dist = std::getenv("VARNO_DIST");
    if (!dist) throw std::runtime_error("VARNO_DIST is not set");
    return dist;
}
