/*
 * Answers a button's check-state and click messages and plays a user's click. A click is refused
 * unless the control is a visible, enabled button other than a group box. It then takes focus,
 * updates an auto check box or the auto radio group, and sends BN_CLICKED to the parent as
 * WM_COMMAND. Check changes all go through set_checked, which presents the window only when the
 * state really changes. A radio group is found by walking the parent's children in order and
 * restarting the collection at each WS_GROUP control.
 */
#include "button.h"

#include "control_notify.h"
#include "window_focus.h"
#include "window_presenter.h"

namespace win32 {

namespace {

// The kind is compared whole with ==, because the BS_ kinds share bits and a single bit test would
// confuse them.
DWORD kind_of(const Window& window) { return window.state.style & BS_TYPEMASK; }

bool is_radio(const Window& window) {
    return std::holds_alternative<win32ui::Button>(window.state.control) &&
           (kind_of(window) == BS_AUTORADIOBUTTON || kind_of(window) == BS_RADIOBUTTON);
}

void set_checked(Window& window, bool checked) {
    auto& button = std::get<win32ui::Button>(window.state.control);
    // An unchanged state is not presented, so a repeated BM_SETCHECK does not redraw.
    if (button.checked == checked) return;
    button.checked = checked;
    win32ui::detail::present(window, win32ui::detail::Change::state);
}

// The radio buttons of the group of `member`: from the nearest control at
// or before it with WS_GROUP up to the next control with WS_GROUP.
std::vector<Window*> radio_group(const Window& member) {
    std::vector<Window*> group;
    for (HWND sibling : children_of(member.state.parent)) {
        Window* const window = find_window(sibling);
        if ((window->state.style & WS_GROUP) != 0) {
            // A WS_GROUP control with a later handle than the member starts the next group and
            // ends the walk. One at or before the member restarts the collection, so the group
            // begins at the member's own group start.
            if (window->state.handle > member.state.handle) break;
            group.clear();
        }
        if (is_radio(*window)) group.push_back(window);
    }
    return group;
}

}  // namespace

std::optional<LRESULT> button_message(Window& window, win32ui::Button& button, UINT message, WPARAM wParam) {
    switch (message) {
        case BM_GETCHECK: return button.checked ? BST_CHECKED : BST_UNCHECKED;
        // Any wParam other than BST_CHECKED, BST_INDETERMINATE included, unchecks the button.
        case BM_SETCHECK: set_checked(window, wParam == BST_CHECKED); return 0;
        case BM_CLICK: click_button(window.state.handle); return 0;
        default: return std::nullopt;
    }
}

bool click_button(HWND handle) {
    Window* const window = find_window(handle);
    if (window == nullptr || !std::holds_alternative<win32ui::Button>(window->state.control) ||
        kind_of(*window) == BS_GROUPBOX || !window->state.enabled || !window->state.visible)
        return false;
    set_focus(handle);
    if (kind_of(*window) == BS_AUTOCHECKBOX)
        set_checked(*window, !std::get<win32ui::Button>(window->state.control).checked);
    if (kind_of(*window) == BS_AUTORADIOBUTTON)
        for (Window* member : radio_group(*window)) set_checked(*member, member == window);
    notify_command(handle, BN_CLICKED);
    return true;
}

}  // namespace win32
