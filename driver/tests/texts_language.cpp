#include "texts_language.h"

// Compiled into each language's test program with its own language.
const char* texts_language() { return TEXTS_LANGUAGE; }
