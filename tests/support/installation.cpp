/*
 * Answers VARNO_DIST when it is set and not empty, and otherwise the compiled-in build dist.
 */
#include "installation.h"

#include <cstdlib>

std::filesystem::path installation() {
    const char* dist = std::getenv("VARNO_DIST");
    if (dist != nullptr && *dist != '\0') return dist;
    return VARNO_BUILD_DIST;
}
