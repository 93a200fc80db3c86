#pragma once

// Dialog units of a dialog's font, in pixels (see winuser.h).

#include "winuser.h"

namespace win32 {

// The pixels of 4 dialog units across and 8 down: the average character
// width and the height of the dialog font (dialog_font.h).
struct BaseUnits {
    long across;
    long down;
};
BaseUnits dialog_base_units(WORD font_size);

RECT dialog_units_to_pixels(WORD font_size, RECT units);

}  // namespace win32
