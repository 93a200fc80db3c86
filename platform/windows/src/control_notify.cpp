/*
 * Sends a control's notifications to its parent: WM_COMMAND with the control's id and a code, or
 * WM_NOTIFY with a filled-in header. Either returns the parent's answer, or 0 when the control's
 * handle is not found.
 */
#include "control_notify.h"

#include "commctrl.h"
#include "window_messages.h"

namespace win32 {

LRESULT notify_command(HWND control, WORD code) {
    const Window* const window = find_window(control);
    if (window == nullptr) return 0;
    // The id goes in the low word and the code in the high word. The mask clears bits above 32: a
    // code such as 0x8000 makes the LONG negative, and a 64-bit WPARAM would otherwise carry the
    // sign extension.
    const WPARAM wParam = static_cast<WPARAM>(MAKELONG(window->state.id, code)) & 0xFFFFFFFFu;
    return send_message(window->state.parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(control));
}

LRESULT notify_parent(HWND control, NMHDR& header) {
    const Window* const window = find_window(control);
    if (window == nullptr) return 0;
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(window->state.id);
    return send_message(window->state.parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

}  // namespace win32
