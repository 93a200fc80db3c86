// Enabling, showing, ids, rectangles and the dialog-item shortcuts.

#include <cstdlib>
#include <cwchar>
#include <string>

#include "window_messages.h"
#include "window_painting.h"
#include "window_presenter.h"

namespace {

// Finds the first child with the id in creation order, and sets ERROR_CONTROL_ID_NOT_FOUND when
// none matches. The caller must already hold the lock.
HWND item_of(HWND dialog, int id) {
    for (HWND child : win32::children_of(dialog))
        if (win32::find_window(child)->state.id == id) return child;
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

}  // namespace

// Keeps the enabled flag and the WS_DISABLED bit in step. Returns whether the window was disabled
// before the call, not whether the call worked. A real change marks the window for repainting and
// is presented; asking for the current state changes nothing.
BOOL EnableWindow(HWND window, BOOL enable) {
    std::lock_guard lock(win32::window_lock());
    win32::Window* const found = win32::find_window(window);
    if (found == nullptr) return FALSE;
    const bool was_disabled = !found->state.enabled;
    if (found->state.enabled != (enable != FALSE)) {
        found->state.enabled = enable != FALSE;
        if (enable) found->state.style &= ~WS_DISABLED;
        else found->state.style |= WS_DISABLED;
        win32::invalidate(*found);
        win32ui::detail::present(*found, win32ui::detail::Change::state);
    }
    return was_disabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    std::lock_guard lock(win32::window_lock());
    const win32::Window* const found = win32::find_window(window);
    return found != nullptr && found->state.enabled;
}

BOOL ShowWindow(HWND window, int command) {
    std::lock_guard lock(win32::window_lock());
    win32::Window* const found = win32::find_window(window);
    if (found == nullptr) return FALSE;
    const bool was_visible = found->state.visible;
    // Any command other than SW_HIDE shows the window; SW_MINIMIZE sets it visible just as
    // SW_SHOWNORMAL does.
    const bool visible = command != SW_HIDE;
    if (was_visible != visible) {
        found->state.visible = visible;
        if (visible) found->state.style |= WS_VISIBLE;
        else found->state.style &= ~WS_VISIBLE;
        win32::invalidate(*found);
        win32ui::detail::present(*found, win32ui::detail::Change::shown);
    }
    // Returns the earlier visibility, not success.
    return was_visible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
    std::lock_guard lock(win32::window_lock());
    const win32::Window* const found = win32::find_window(window);
    return found != nullptr && found->state.visible;
}

int GetDlgCtrlID(HWND window) {
    std::lock_guard lock(win32::window_lock());
    const win32::Window* const found = win32::find_window(window);
    return found == nullptr ? 0 : found->state.id;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    std::lock_guard lock(win32::window_lock());
    const win32::Window* const found = win32::find_window(window);
    if (found == nullptr || rect == nullptr) return FALSE;
    *rect = found->state.rect;
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    std::lock_guard lock(win32::window_lock());
    const win32::Window* const found = win32::find_window(window);
    if (found == nullptr || rect == nullptr) return FALSE;
    const RECT& whole = found->state.rect;
    *rect = {0, 0, whole.right - whole.left, whole.bottom - whole.top};
    return TRUE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard lock(win32::window_lock());
    if (win32::find_window(dialog) == nullptr) return 0;
    const HWND item = item_of(dialog, id);
    return item == nullptr ? 0 : win32::send_message(item, message, wParam, lParam);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    std::lock_guard lock(win32::window_lock());
    if (win32::find_window(dialog) == nullptr) return FALSE;
    const HWND item = item_of(dialog, id);
    if (item == nullptr) return FALSE;
    // The check state goes through the message path, so the button's class handler applies it.
    win32::send_message(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    // Takes no lock itself; SendDlgItemMessageW takes it.
    return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}

// Every child whose id lies in [first, last], inclusive, receives BM_SETCHECK: checked when its id
// equals check, unchecked otherwise. A check outside the range unchecks them all.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    std::lock_guard lock(win32::window_lock());
    if (win32::find_window(dialog) == nullptr) return FALSE;
    for (HWND child : win32::children_of(dialog)) {
        const int id = win32::find_window(child)->state.id;
        if (id >= first && id <= last)
            win32::send_message(child, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    const std::wstring text =
        isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
    return SetDlgItemTextW(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    wchar_t buffer[64];
    // The text calls empty the buffer even when no control matches, so wcstoll always reads a
    // terminated string.
    GetDlgItemTextW(dialog, id, buffer, 64);
    wchar_t* end = nullptr;
    errno = 0;
    const long long value = std::wcstoll(buffer, &end, 10);
    // Checks the 32-bit limits. Signed "-5" passes and returns its bit pattern, unsigned "-5"
    // fails, and "4294967296" fails both ways.
    const bool fits = isSigned ? value >= INT32_MIN && value <= INT32_MAX : value >= 0 && value <= UINT32_MAX;
    // The whole text must parse: "12a" stops at 'a' and is rejected, and an empty text leaves end
    // at buffer. A rejected text returns 0.
    const bool ok = end != buffer && *end == L'\0' && errno == 0 && fits;
    if (translated != nullptr) *translated = ok ? TRUE : FALSE;
    return ok ? static_cast<UINT>(value) : 0;
}

BOOL MessageBeep(UINT) { return TRUE; }
