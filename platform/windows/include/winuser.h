#pragma once

// Windows, dialogs and controls: the window tree of the process.
//
// Every window, a top-level dialog or a control inside it, is a node of one
// tree held by the win32 library: its class, id, text, style, visibility,
// enabled state, rectangle and the state of its class (a progress bar's
// range, step and position; a picture's bitmap). The calls below operate on
// the tree; the UI backend (win32_ui.h) presents it.
//
// A dialog has the dialog procedure it was created with. Every message sent
// to the dialog goes through that procedure first; a message it answers 0 to
// gets the default handling (WM_SETTEXT stores the caption, WM_GETTEXT reads
// it). Messages to a control are handled by its class.
//
// Dialog units: a template's positions and sizes are in dialog units of its
// font. The base units of a font of s points are (3s + 2) / 4 pixels across
// and (13s + 4) / 8 pixels down (6 and 13 for the usual 8 points); x pixels
// = x units * base across / 4, y pixels = y units * base down / 8, rounded
// to the nearest pixel (MapDialogRect).

#include "windows.h"

typedef std::int32_t LONG;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t ULONG_PTR;

struct HMENU__;
typedef HMENU__* HMENU;

// A dialog procedure: answers non-zero for a message it handled (for
// WM_INITDIALOG: whatever it likes), 0 for default handling.
typedef INT_PTR (*DLGPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// A resource named by its number instead of a text.
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)

#define MAKELONG(low, high) \
    (static_cast<LONG>(static_cast<DWORD>(static_cast<WORD>(low)) | (static_cast<DWORD>(static_cast<WORD>(high)) << 16)))
#define MAKELPARAM(low, high) static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(low, high)))
#define LOWORD(value) static_cast<WORD>(static_cast<ULONG_PTR>(value) & 0xFFFF)
#define HIWORD(value) static_cast<WORD>((static_cast<ULONG_PTR>(value) >> 16) & 0xFFFF)

// Window styles.
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_SYSMENU 0x00080000u
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u

// Dialog styles.
#define DS_SETFONT 0x40u
#define DS_MODALFRAME 0x80u

// Static control styles: SS_BITMAP shows the bitmap resource named in the
// template item's `image`, and the control takes the bitmap's size.
#define SS_LEFT 0x0u
#define SS_CENTER 0x1u
#define SS_RIGHT 0x2u
#define SS_BITMAP 0xEu
#define SS_TYPEMASK 0x1Fu

// Messages.
#define WM_DESTROY 0x0002
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_CLOSE 0x0010
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_USER 0x0400

// The class of a dialog.
#define WC_DIALOG L"#32770"

#define ERROR_INVALID_WINDOW_HANDLE 1400
#define ERROR_CONTROL_ID_NOT_FOUND 1421
#define ERROR_CANNOT_FIND_WND_CLASS 1407

extern "C" {

// Creates a modeless dialog from dialog template `templateName` (a
// MAKEINTRESOURCEW number) of `module`'s resources (see win32_resources.h):
// the dialog, then the template's controls, then WM_INITDIALOG to `proc`
// (wParam the first control, lParam `initParam`); a template with WS_VISIBLE
// is shown after that and becomes the active window. `parent` is the owner:
// destroying it destroys the dialog. Answers null when the module has no
// such template (ERROR_RESOURCE_NAME_NOT_FOUND) or a control's class is not
// known (ERROR_CANNOT_FIND_WND_CLASS).
WIN32_API HWND CreateDialogParamW(HINSTANCE module, LPCWSTR templateName, HWND parent, DLGPROC proc,
                                  LPARAM initParam);

// Creates a window of a known class ("STATIC", "BUTTON", "msctls_progress32";
// names in any case). A WS_CHILD window needs an existing parent; its id is
// passed as `menu`. Position and size are in pixels relative to the parent.
// `exStyle`, `instance` and `param` are accepted and not used.
WIN32_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                               int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);

// Destroys a window, its children and the windows it owns (WM_DESTROY goes
// to each dialog's procedure first). The active window passes to the owner.
WIN32_API BOOL DestroyWindow(HWND window);
// Ends a dialog with a result: a modeless dialog is hidden, not destroyed.
WIN32_API BOOL EndDialog(HWND dialog, INT_PTR result);
WIN32_API BOOL IsWindow(HWND window);

// Sends a message to a window and answers its result; 0 for a window that
// does not exist (ERROR_INVALID_WINDOW_HANDLE).
WIN32_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

WIN32_API BOOL SetWindowTextW(HWND window, LPCWSTR text);
// Copies the text, truncated to maxCount - 1 characters; answers its length.
WIN32_API int GetWindowTextW(HWND window, LPWSTR buffer, int maxCount);
WIN32_API int GetWindowTextLengthW(HWND window);

// The child of `dialog` with control id `id`, or null (ERROR_CONTROL_ID_NOT_FOUND).
WIN32_API HWND GetDlgItem(HWND dialog, int id);
WIN32_API BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
WIN32_API UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount);

// The active top-level window of the process, or null.
WIN32_API HWND GetActiveWindow();
WIN32_API HWND GetParent(HWND window);
// Converts a rectangle in dialog units of `dialog`'s font to pixels.
WIN32_API BOOL MapDialogRect(HWND dialog, RECT* rect);

}  // extern "C"
