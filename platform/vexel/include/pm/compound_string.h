// Compound texts hold two parts separated by a vertical bar: "family part|model
// part". The first bar separates; the second part may hold further bars.
#pragma once

#include "vexel/generation.h"
#include "vexel/string.h"

// Splits `compound` at its first '|' into `first` and `second` (either may be
// empty). Answers false, leaving both alone, when there is no bar.
VEXEL_API bool extract_compound_str_ex(const VT_String& compound, VT_String& first, VT_String& second);
