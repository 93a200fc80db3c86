// Parts made during a constructor are held by an owner until handed over,
// so that a failure destroys every part made before it.
#pragma once

#include <memory>

#include "frame/failure.h"

template <class Part>
using Owned = std::unique_ptr<Part>;

// Takes over a freshly made part; a missing one is a creation error naming
// the variable that stayed empty.
template <class Part>
Owned<Part> made(Part* part, SourceUnit unit, const VT_String& context, const wchar_t* variable) {
    if (!part) raise_creation_error(unit, context, variable);
    return Owned<Part>(part);
}
