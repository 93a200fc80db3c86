#pragma once

// The standard open and save file dialogs.
//
// The filter is pairs of texts, each ended by a null, the list ended by a
// second null: description, pattern, description, pattern. The chosen path
// is written to lpstrFile (nMaxFile characters); nFileOffset and
// nFileExtension index its file name and extension (0 without one).
// Options:
//   OFN_HIDEREADONLY     no read-only check box
//   OFN_OVERWRITEPROMPT  (save) an existing file is only taken after a
//                        message box "<name> already exists.\nDo you want to
//                        replace it?" (MB_YESNO) answered Yes
//   OFN_FILEMUSTEXIST    (open) a file that does not exist is refused with
//                        a message box "<path>\nFile not found.\nCheck the
//                        file name and try again." and the dialog stays
//   OFN_PATHMUSTEXIST    the folder must exist, likewise
// lpstrDefExt is appended (with a '.') to a chosen name without extension.
// The UI backend shows the dialog (see win32_ui.h); the headless backend
// takes the answer from its script.

#include "winuser.h"

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter;
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPWSTR lpstrFile;  // in: the initial file name; out: the chosen path
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCWSTR lpstrDefExt;
    LPARAM lCustData;
    void* lpfnHook;
    LPCWSTR lpTemplateName;
};
typedef OPENFILENAMEW* LPOPENFILENAMEW;

extern "C" {

// FALSE when cancelled (CommDlgExtendedError 0) or when the path does not
// fit in lpstrFile (CommDlgExtendedError FNERR_BUFFERTOOSMALL).
WIN32_API BOOL GetOpenFileNameW(LPOPENFILENAMEW dialog);
WIN32_API BOOL GetSaveFileNameW(LPOPENFILENAMEW dialog);
WIN32_API DWORD CommDlgExtendedError();

}  // extern "C"

#define FNERR_BUFFERTOOSMALL 0x3003
