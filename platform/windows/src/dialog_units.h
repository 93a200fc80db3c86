#pragma once

// Dialog units of a dialog's font, in pixels (see winuser.h).

#include "winuser.h"

namespace win32 {

RECT dialog_units_to_pixels(WORD font_size, RECT units);

}  // namespace win32
