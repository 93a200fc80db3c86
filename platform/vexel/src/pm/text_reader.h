// Reads the property-model text format into a tree.
#pragma once

#include <string>
#include <string_view>

#include "node.h"

// What is wrong with a file, and on which line (counted from 1).
struct PM_Format_Error {
    int line;
    std::wstring reason;
};

// The tree the UTF-8 text describes. Throws PM_Format_Error.
PM_Node PM_read_text(std::string_view text);
