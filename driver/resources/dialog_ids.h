// Ids of the dialog templates, their controls and the bitmaps of the
// language resource library.
#pragma once

#include "windows.h"

// The spool-status window: one template per kind of page, told apart by
// its second picture.
inline constexpr UINT kSpoolStatusToPortDialog = 112;   // printer data goes to a port
inline constexpr UINT kSpoolStatusToFileDialog = 116;   // printer data goes to a named file
inline constexpr UINT kSpoolStatusNoDrawingDialog = 117;  // no drawing action ran on the page
inline constexpr int kSpoolStatusCopiesText = 1041;     // "Number of Copies"
inline constexpr int kSpoolStatusPageText = 1042;       // "Current Page"

inline constexpr UINT kPrinterBitmap = 138;    // in every spool-status template
inline constexpr UINT kPortBitmap = 139;       // template 112
inline constexpr UINT kFileBitmap = 140;       // template 116
inline constexpr UINT kNoDrawingBitmap = 141;  // template 117
