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

// Notifications of common controls (WM_NOTIFY, lParam an NMHDR* or a
// larger structure that starts with one).
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
typedef NMHDR* LPNMHDR;

#define NM_OUTOFMEMORY (0u - 1u)
#define NM_CUSTOMDRAW (0u - 12u)
#define NM_RELEASEDCAPTURE (0u - 16u)

// Custom drawing: a track bar tells its dialog each time it paints.
#define CDDS_PREPAINT 0x00000001
#define CDRF_DODEFAULT 0x00000000

struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;  // null: the track bar draws itself
    RECT rc;
    DWORD_PTR dwItemSpec;
    UINT uItemState;
    LPARAM lItemlParam;
};
typedef NMCUSTOMDRAW* LPNMCUSTOMDRAW;

// The track bar ("msctls_trackbar32"): a range (0 to 100 when created), a
// position held within it, a page size (1/5 of the range when created), a
// line size (1) and, with TBS_AUTOTICKS, a tick every `frequency` units
// from the low end (1 when created) plus one at each end. Messages:
//   TBM_GETPOS, TBM_GETRANGEMIN, TBM_GETRANGEMAX, TBM_GETPAGESIZE,
//   TBM_GETLINESIZE, TBM_GETNUMTICS (with the two ends)
//   TBM_SETPOS          lParam the position (wParam: redraw)
//   TBM_SETRANGE        lParam MAKELPARAM(min, max), 16 bits each
//   TBM_SETRANGEMIN/MAX wParam redraw, lParam the end (signed)
//   TBM_SETTICFREQ      wParam the frequency
//   TBM_SETPAGESIZE, TBM_SETLINESIZE  lParam the size; answer the former
// A change that shows is painted on the next turn of the modal loop, and
// each painting is told to the dialog as NM_CUSTOMDRAW (CDDS_PREPAINT).
// The user dragging the thumb sends WM_HSCROLL TB_THUMBTRACK for each
// position it passes (painted at once), then TB_THUMBPOSITION and
// TB_ENDTRACK, then NM_RELEASEDCAPTURE.
#define TRACKBAR_CLASSW L"msctls_trackbar32"

#define TBS_HORZ 0x0000u
#define TBS_AUTOTICKS 0x0001u
#define TBS_BOTTOM 0x0000u
#define TBS_TOP 0x0004u
#define TBS_BOTH 0x0008u
#define TBS_NOTICKS 0x0010u

#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_SETTICFREQ (WM_USER + 20)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)
#define TBM_GETNUMTICS (WM_USER + 16)

#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_ENDTRACK 8
