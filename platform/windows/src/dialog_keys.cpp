/*
 * Turns Enter, Escape and F1 into the messages a dialog's procedure expects. Enter clicks the
 * default push button; when there is none, or the click is refused, it sends WM_COMMAND for IDOK.
 * Escape sends IDCANCEL. F1 sends WM_HELP about the focused control, or about the dialog itself
 * when nothing is focused.
 */
#include "dialog_keys.h"

#include "button.h"
#include "window_messages.h"

namespace win32 {

namespace {

bool is_push_button(const Window& window) {
    const DWORD kind = window.state.style & BS_TYPEMASK;
    return std::holds_alternative<win32ui::Button>(window.state.control) &&
           (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
}

// The focused push button wins; after it, the first child with BS_DEFPUSHBUTTON; otherwise null.
HWND default_button(HWND dialog) {
    const Window* const focused = find_window(find_window(dialog)->focus);
    if (focused != nullptr && is_push_button(*focused)) return focused->state.handle;
    for (HWND child : children_of(dialog)) {
        const Window* const window = find_window(child);
        if (is_push_button(*window) && (window->state.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return child;
    }
    return nullptr;
}

HWND control_with_id(HWND dialog, int id) {
    for (HWND child : children_of(dialog))
        if (find_window(child)->state.id == id) return child;
    return nullptr;
}

// The id goes in the low word and BN_CLICKED in the high word; lParam is the control with that id,
// or null when no child has it.
void command(HWND dialog, int id) {
    send_message(dialog, WM_COMMAND, static_cast<WPARAM>(MAKELONG(id, BN_CLICKED)) & 0xFFFFFFFFu,
                 reinterpret_cast<LPARAM>(control_with_id(dialog, id)));
}

}  // namespace

bool dialog_key(HWND dialog, UINT key) {
    const Window* const window = find_window(dialog);
    if (window == nullptr) return false;
    switch (key) {
        case VK_RETURN: {
            const HWND button = default_button(dialog);
            if (button == nullptr || !click_button(button)) command(dialog, IDOK);
            return true;
        }
        case VK_ESCAPE: command(dialog, IDCANCEL); return true;
        case VK_F1: {
            const Window* const focused = find_window(window->focus);
            const Window& about = focused != nullptr ? *focused : *window;
            HELPINFO help{sizeof(HELPINFO), HELPINFO_WINDOW, about.state.id, about.state.handle, 0, {0, 0}};
            send_message(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
            return true;
        }
        default: return false;
    }
}

}  // namespace win32
