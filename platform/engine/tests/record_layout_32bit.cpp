// Compiled with -m32 -fsyntax-only: the static assertions of the engine
// header then hold the records to the engine's 32-bit layout.
#include "qx_peng56.h"

static_assert(sizeof(void*) == 4, "this check runs in the 32-bit layout only");
