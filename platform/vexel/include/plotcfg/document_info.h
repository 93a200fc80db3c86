// What the host tells a device about the document a page belongs to.
#pragma once

#include "vexel/generation.h"
#include "vexel/string.h"

struct VEXEL_API VT_Document_Info {
    VT_String name;  // the drawing's name
    int page = 1;    // 1-based page number within the plot
};
