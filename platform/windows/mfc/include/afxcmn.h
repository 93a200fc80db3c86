/*
 * Declares the MFC-subset track bar as a CWnd subclass whose members set and read its range,
 * position, tick frequency, and page and line sizes.
 */
#pragma once

// Common controls of the MFC subset: the track bar.

#include "afxwin.h"
#include "commctrl.h"

class CSliderCtrl : public CWnd {
public:
    // Each range setter leaves redraw at FALSE unless the caller passes TRUE.
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    void SetRangeMin(int minimum, BOOL redraw = FALSE);
    void SetRangeMax(int maximum, BOOL redraw = FALSE);
    void GetRange(int& minimum, int& maximum) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetPos(int position);
    int GetPos() const;
    void SetTicFreq(int frequency);
    int SetPageSize(int size);
    int GetPageSize() const;
    int SetLineSize(int size);
    int GetLineSize() const;
    UINT GetNumTics() const;
};
