#include "vexel/generation.h"

// Compiled into each generation's vexel library with its own number.
int host_generation() { return VEXEL_GENERATION; }
