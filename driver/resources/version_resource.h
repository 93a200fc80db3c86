// The version resource of this build's module and language resource library:
// its translation tells the language of the build.
#pragma once

#include "win32_resources.h"

extern const VERSION_RESOURCE kVersionResource;
