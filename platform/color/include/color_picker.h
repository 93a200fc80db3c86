// "color.dll", the host's colour-picker library: a colour dialog of the
// host's indexed colours that answers the index the user chose. A module
// loads the library by name, calls InitColorDLL once and DoColorDialog for
// every choice.
#pragma once

class CDC;

#define COLOR_API extern "C" __attribute__((visibility("default")))

// Prepares the library. Nothing to prepare here; a module calls it once
// after loading the library, and calling it again does no harm.
COLOR_API void InitColorDLL();

// Shows the colour dialog with `current` chosen and answers the index the
// user picked, or `current` when the dialog was cancelled. The dialog offers
// `count` indexes (the host passes 256) in the colours of the palette
// selected into `dc` when it has that many entries (a palette display), in
// the host's own indexed colours otherwise. The last two arguments are
// reserved (0).
COLOR_API int DoColorDialog(CDC* dc, int current, int count, int reserved1, int reserved2);

using InitColorDLL_Routine = void (*)();
using DoColorDialog_Routine = int (*)(CDC*, int, int, int, int);
