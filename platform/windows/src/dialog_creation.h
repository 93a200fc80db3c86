#pragma once

#include "window_tree.h"

namespace win32 {

// Makes a dialog from a template (see CreateDialogParamW); a modal one is
// shown whatever its template's style. Null when it cannot be made.
HWND make_dialog(HINSTANCE module, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam, bool modal);

}  // namespace win32
