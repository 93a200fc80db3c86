// The palette the colour boxes draw their swatches with and the host colour
// dialog offers its colours in, on displays whose system palette has 256
// entries. It is made once per module and kept for the module's lifetime.
#pragma once

#include "afxwin.h"

// The palette, or null on a true-colour display (or before the first
// Custom Properties dialog opened).
CPalette* driver_palette();

// Makes the palette when `display` is palette-based and none exists yet:
// the system's static entries 0-9 and 246-255, a cube of six levels per
// channel at 10-225 and a ramp of twenty greys at 226-245, the last two
// kept apart from the system colours (PC_NOCOLLAPSE).
void create_driver_palette(const CDC& display);
