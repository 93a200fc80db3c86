#pragma once

// Common controls: the progress bar.
//
// A progress bar ("msctls_progress32") has a range (0 to 100 when created),
// a step (10) and a position (0). Messages:
//   PBM_SETRANGE    lParam MAKELPARAM(low, high), both 0 to 65535; answers
//                   the former range as MAKELONG(low, high)
//   PBM_SETRANGE32  wParam low, lParam high (signed); answers the former
//                   range as PBM_SETRANGE does
//   PBM_SETSTEP     wParam the step; answers the former step
//   PBM_STEPIT      adds the step to the position; a position past the high
//                   end starts over at the low end (and one below the low
//                   end, for a negative step, at the high end); answers the
//                   former position
//   PBM_SETPOS      wParam the position, held within the range; answers the
//                   former position
//   PBM_DELTAPOS    wParam added to the position, held within the range;
//                   answers the former position
//   PBM_GETPOS      answers the position
//   PBM_GETRANGE    answers the low end when wParam is non-zero, else the
//                   high end; fills the PBRANGE at lParam when not null
// A new range holds the position within it.

#include "winuser.h"

#define PROGRESS_CLASSW L"msctls_progress32"

#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)

struct PBRANGE {
    int iLow;
    int iHigh;
};
