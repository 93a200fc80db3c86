/*
 * Tracks the keyboard focus per dialog. The dialog's Window keeps the focused handle in its focus
 * field, and set_focus swaps it while clearing the flag on the former holder and setting it on the
 * new one. GetFocus reads the focus of the active window only.
 */
#include "window_focus.h"

#include "window_painting.h"
#include "window_presenter.h"

namespace win32 {

namespace {

void mark(HWND handle, bool focused) {
    Window* const window = find_window(handle);
    // Does nothing for a vanished or null handle or an unchanged flag, so a dialog with no former
    // focus presents nothing for it.
    if (window == nullptr || window->state.focused == focused) return;
    window->state.focused = focused;
    invalidate(*window);
    win32ui::detail::present(*window, win32ui::detail::Change::state);
}

}  // namespace

HWND dialog_of(HWND handle) {
    const Window* const window = find_window(handle);
    if (window == nullptr) return nullptr;
    // A child's dialog is only its immediate parent, even when that parent is itself a child.
    return (window->state.style & WS_CHILD) != 0 ? window->state.parent : handle;
}

HWND set_focus(HWND handle) {
    const HWND dialog = dialog_of(handle);
    Window* const owner = find_window(dialog);
    if (owner == nullptr) return nullptr;
    const HWND former = owner->focus;
    if (former == handle) return former;
    owner->focus = handle;
    mark(former, false);
    mark(handle, true);
    return former;
}

HWND first_tab_stop(HWND dialog) {
    for (HWND child : children_of(dialog)) {
        const win32ui::WindowState& state = find_window(child)->state;
        // children_of yields creation order, so the earliest qualifying control wins.
        if ((state.style & WS_TABSTOP) != 0 && state.visible && state.enabled) return child;
    }
    return nullptr;
}

}  // namespace win32

HWND SetFocus(HWND window) {
    std::lock_guard lock(win32::window_lock());
    if (win32::find_window(window) == nullptr) return nullptr;
    return win32::set_focus(window);
}

HWND GetFocus() {
    std::lock_guard lock(win32::window_lock());
    const win32::Window* const active = win32::find_window(win32::active_window());
    return active == nullptr ? nullptr : active->focus;
}
