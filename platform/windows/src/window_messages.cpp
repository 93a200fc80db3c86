/*
 * Delivers messages. send_message offers each message to the window's procedure first; when the
 * procedure answers 0, default_message tries the class handler and then the generic handling of
 * text, OK/Cancel and close. Callers hold the window lock, which is recursive, so EndDialog and
 * nested sends from within handlers can lock again.
 */
#include "window_messages.h"

#include <algorithm>
#include <string_view>

#include "window_classes.h"
#include "window_presenter.h"

namespace win32 {

namespace {

LRESULT default_message(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto answer = class_message(window, message, wParam, lParam)) return *answer;
    std::wstring& text = window.state.text;
    switch (message) {
        case WM_SETTEXT: {
            const auto* const given = reinterpret_cast<LPCWSTR>(lParam);
            // A null text sets the empty string.
            text = given == nullptr ? L"" : given;
            win32ui::detail::present(window, win32ui::detail::Change::text);
            return TRUE;
        }
        case WM_GETTEXT: {
            auto* const buffer = reinterpret_cast<LPWSTR>(lParam);
            if (buffer == nullptr || wParam == 0) return 0;
            // wParam counts the buffer's characters including the terminator. With wParam 5 and
            // the text "Hello world", four characters and '\0' are written and 4 is returned.
            const std::size_t length = std::min(text.size(), static_cast<std::size_t>(wParam - 1));
            std::copy_n(text.begin(), length, buffer);
            buffer[length] = L'\0';
            return static_cast<LRESULT>(length);
        }
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(text.size());
        // A modal dialog ends on OK and Cancel that its procedure leaves alone.
        case WM_COMMAND:
            if (window.state.modal && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
                EndDialog(window.state.handle, LOWORD(wParam));
            return 0;
        case WM_CLOSE:
            // Close on a modal dialog becomes Cancel, sent through send_message so that the
            // procedure sees it first; if the procedure answers 0, the WM_COMMAND case ends the
            // dialog.
            if (window.state.modal) return send_message(window.state.handle, WM_COMMAND, IDCANCEL, 0);
            return 0;
        default: return 0;
    }
}

}  // namespace

LRESULT send_message(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = find_window(handle);
    if (window == nullptr) return 0;
    if (window->proc != nullptr) {
        const INT_PTR answer = window->proc(handle, message, wParam, lParam);
        // A nonzero answer means the procedure handled the message; 0 passes it on.
        if (answer != 0) return answer;
        // The procedure may have destroyed its own window.
        window = find_window(handle);
        if (window == nullptr) return 0;
    }
    return default_message(*window, message, wParam, lParam);
}

}  // namespace win32

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard lock(win32::window_lock());
    return win32::send_message(window, message, wParam, lParam);
}
