// Writes a tree in the property-model text format.
#pragma once

#include <string>

#include "node.h"

// The UTF-8 text of the tree's children, one statement a line, nested nodes
// indented by two spaces. Reading it back gives the same tree.
std::string PM_write_text(const PM_Node& root);
