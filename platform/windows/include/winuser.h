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
// font. The base units are measured on the dialog font (wingdi.h) as
// Windows measures them: across, the width of "A".."Z" and "a".."z" over 52
// (rounded), down, the font's height (6 and 13 for the usual 8 points, 7 and
// 14 for 9 points); without the font (3s + 2) / 4 and (13s + 4) / 8 for s
// points. x pixels = x units * base across / 4, y pixels = y units * base
// down / 8, rounded to the nearest pixel (MapDialogRect).

#include "windows.h"

typedef std::int32_t LONG;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t ULONG_PTR;

struct HMENU__;
typedef HMENU__* HMENU;
struct HDC__;
typedef HDC__* HDC;

// A dialog procedure: answers non-zero for a message it handled (for
// WM_INITDIALOG: whatever it likes), 0 for default handling.
typedef INT_PTR (*DLGPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

// An item to draw, handed to the owner of an owner-drawn control.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;  // -1 (all bits set) when there is no item
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;  // draws into the control's pixels; valid during the message
    RECT rcItem;
    ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

// What WM_HELP tells the dialog: the control that had the focus.
struct HELPINFO {
    UINT cbSize;
    int iContextType;  // HELPINFO_WINDOW
    int iCtrlId;
    HWND hItemHandle;
    ULONG_PTR dwContextId;
    POINT MousePos;
};
typedef HELPINFO* LPHELPINFO;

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
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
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

// Button styles ("BUTTON"). An auto check box toggles its check mark when
// clicked; an auto radio button checks itself and unchecks the other radio
// buttons of its group (the controls from one with WS_GROUP up to the next
// one with WS_GROUP). Every click is told to the dialog as BN_CLICKED.
#define BS_PUSHBUTTON 0x0u
#define BS_DEFPUSHBUTTON 0x1u
#define BS_CHECKBOX 0x2u
#define BS_AUTOCHECKBOX 0x3u
#define BS_RADIOBUTTON 0x4u
#define BS_GROUPBOX 0x7u
#define BS_AUTORADIOBUTTON 0x9u
#define BS_TYPEMASK 0xFu

// Combo box styles ("COMBOBOX"). Only drop-down lists are offered: the
// template's height is that of the dropped list; the closed box is one item
// (the font's height + 2 pixels) high plus a border of 3 pixels. An
// owner-drawn box asks its dialog to draw the selected item into the closed
// box's selection field (WM_DRAWITEM), in the box's pixels.
#define CBS_DROPDOWNLIST 0x3u
#define CBS_OWNERDRAWFIXED 0x10u
#define CBS_HASSTRINGS 0x200u

// Edit styles ("EDIT"): a single line.
#define ES_LEFT 0x0u
#define ES_AUTOHSCROLL 0x80u

// Messages.
#define WM_DESTROY 0x0002
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_CLOSE 0x0010
#define WM_DRAWITEM 0x002B
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_HSCROLL 0x0114
#define WM_USER 0x0400

// Keys (win32ui::input::key).
#define VK_BACK 0x08
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_DELETE 0x2E
#define VK_F1 0x70

// Button messages and notification. BM_CLICK clicks the button as the user
// does; BM_SETCHECK only sets the mark.
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_CLICK 0x00F5
#define BST_UNCHECKED 0x0
#define BST_CHECKED 0x1
#define BN_CLICKED 0

// Edit messages and notifications. The limit bounds what is typed, not
// what WM_SETTEXT sets (0: the largest). A text changed by typing or by
// WM_SETTEXT is told to the dialog as EN_UPDATE (before it is shown), then
// EN_CHANGE. The selection is the caret when start and end are equal.
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_GETLIMITTEXT 0x00D5
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501

// Combo box messages and notifications. Picking an entry from the list
// sends CBN_DROPDOWN when it opens, CBN_SELCHANGE when the selection
// changed, then CBN_SELENDOK and CBN_CLOSEUP (also when the same entry was
// picked again). CB_SELECTSTRING and CB_FINDSTRING match a prefix,
// CB_FINDSTRINGEXACT the whole text, in any case; an empty text matches
// nothing.
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETITEMHEIGHT 0x0154
#define CB_FINDSTRINGEXACT 0x0158
#define CB_GETDROPPEDSTATE 0x0157
#define CB_ERR (-1)
#define CBN_SELCHANGE 1
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9

// Owner drawing (WM_DRAWITEM, lParam a DRAWITEMSTRUCT*).
#define ODT_COMBOBOX 3
#define ODA_DRAWENTIRE 0x1
#define ODA_SELECT 0x2
#define ODA_FOCUS 0x4
#define ODS_SELECTED 0x0001
#define ODS_DISABLED 0x0004
#define ODS_FOCUS 0x0010
#define ODS_COMBOBOXEDIT 0x1000

// Help (WM_HELP, lParam a HELPINFO*).
#define HELPINFO_WINDOW 0x0001

// The class of a dialog.
#define WC_DIALOG L"#32770"

// Show commands.
#define SW_HIDE 0
#define SW_SHOW 5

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

// Runs a modal dialog from a template: made as by CreateDialogParamW, shown,
// its owner disabled, then the UI backend's modal loop (the headless
// backend's script, or the windowed backend's window) runs until EndDialog;
// the dialog is destroyed and its EndDialog result answered; -1 when the
// dialog cannot be made. Inside, Enter clicks the default push button (IDOK
// without one), Escape sends IDCANCEL, F1 sends WM_HELP for the focused
// control, and WM_CLOSE sends IDCANCEL. WM_COMMAND IDOK or IDCANCEL that the
// procedure leaves to the default handling ends the dialog with that id.
WIN32_API INT_PTR DialogBoxParamW(HINSTANCE module, LPCWSTR templateName, HWND parent, DLGPROC proc,
                                  LPARAM initParam);

WIN32_API BOOL EnableWindow(HWND window, BOOL enable);
WIN32_API BOOL IsWindowEnabled(HWND window);
// Shows or hides a window; answers whether it was visible before.
WIN32_API BOOL ShowWindow(HWND window, int command);
WIN32_API BOOL IsWindowVisible(HWND window);
WIN32_API int GetDlgCtrlID(HWND window);
// The window's rectangle in pixels, relative to its dialog for a control
// (there are no screen coordinates); the client rectangle starts at 0, 0.
WIN32_API BOOL GetWindowRect(HWND window, RECT* rect);
WIN32_API BOOL GetClientRect(HWND window, RECT* rect);

// The keyboard focus: one window of the active dialog. SetFocus answers the
// window that had it; WM_KILLFOCUS and WM_SETFOCUS go to the two.
WIN32_API HWND SetFocus(HWND window);
WIN32_API HWND GetFocus();

WIN32_API LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
WIN32_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
WIN32_API UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks button `check` and unchecks the others from `first` to `last`.
WIN32_API BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
WIN32_API BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
WIN32_API UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);

// Asks for the control to be drawn again: the modal loop paints it before
// it takes the next input (a track bar's NM_CUSTOMDRAW, an owner-drawn
// item's WM_DRAWITEM).
WIN32_API BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// Paints at once what InvalidateRect asked for.
WIN32_API BOOL UpdateWindow(HWND window);
WIN32_API BOOL MessageBeep(UINT type);

}  // extern "C"
