// Window texts and the controls of a dialog by id.

#include "window_messages.h"

namespace {

// Unlike the state calls' lookup, this first checks that the dialog exists. An unknown dialog
// returns null with ERROR_INVALID_WINDOW_HANDLE from find_window, not ERROR_CONTROL_ID_NOT_FOUND.
HWND control_of(HWND dialog, int id) {
    if (win32::find_window(dialog) == nullptr) return nullptr;
    for (HWND child : win32::children_of(dialog))
        if (win32::find_window(child)->state.id == id) return child;
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

}  // namespace

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
    std::lock_guard lock(win32::window_lock());
    if (win32::find_window(window) == nullptr) return FALSE;
    // Success is whatever the message answers; the default handling answers TRUE.
    return win32::send_message(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetWindowTextW(HWND window, LPWSTR buffer, int maxCount) {
    if (buffer == nullptr || maxCount <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The buffer is emptied before the lookup, so an unknown window, or a handler that writes
    // nothing, still leaves a terminated string, and the call returns 0.
    buffer[0] = L'\0';
    std::lock_guard lock(win32::window_lock());
    return static_cast<int>(
        win32::send_message(window, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window) {
    std::lock_guard lock(win32::window_lock());
    return static_cast<int>(win32::send_message(window, WM_GETTEXTLENGTH, 0, 0));
}

HWND GetDlgItem(HWND dialog, int id) {
    std::lock_guard lock(win32::window_lock());
    return control_of(dialog, id);
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    std::lock_guard lock(win32::window_lock());
    const HWND control = control_of(dialog, id);
    // SetWindowTextW locks again, which works because the window lock is recursive.
    return control != nullptr && SetWindowTextW(control, text);
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount) {
    std::lock_guard lock(win32::window_lock());
    const HWND control = control_of(dialog, id);
    if (control == nullptr) {
        if (buffer != nullptr && maxCount > 0) buffer[0] = L'\0';
        return 0;
    }
    // The count returned excludes the terminator.
    return static_cast<UINT>(GetWindowTextW(control, buffer, maxCount));
}
