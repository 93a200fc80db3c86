// Input as a user gives it (win32ui::input): each is one turn of the modal
// loop, after which the controls that asked for it are painted.

#include "button.h"
#include "combo_box.h"
#include "dialog_keys.h"
#include "edit_control.h"
#include "track_bar.h"
#include "window_focus.h"
#include "window_painting.h"

namespace win32ui::input {

namespace {

// Runs an input on a window that takes it, then paints its dialog.
template <typename Action>
bool turn(HWND window, Action action) {
    std::lock_guard lock(win32::window_lock());
    const win32::Window* const found = win32::find_window(window);
    if (found == nullptr || !found->state.enabled || !found->state.visible) return false;
    const HWND dialog = win32::dialog_of(window);
    const bool taken = action(*found);
    win32::paint_invalid(dialog);
    return taken;
}

bool is_edit(const win32::Window& window) { return std::holds_alternative<Edit>(window.state.control); }

}  // namespace

bool click(HWND button) {
    return turn(button, [&](const win32::Window&) { return win32::click_button(button); });
}

bool pick(HWND combo, int index) {
    return turn(combo, [&](const win32::Window&) { return win32::pick_entry(combo, index); });
}

bool type(HWND edit, std::wstring_view text) {
    return turn(edit, [&](const win32::Window& window) {
        if (!is_edit(window)) return false;
        win32::set_focus(edit);
        win32::edit_key(edit, VK_END);
        for (wchar_t character : text)
            if (win32::find_window(edit) != nullptr) win32::type_character(edit, character);
        return true;
    });
}

bool key(HWND window, UINT virtual_key) {
    return turn(window, [&](const win32::Window& found) {
        if (is_edit(found) && win32::edit_key(window, virtual_key)) return true;
        return win32::dialog_key(win32::dialog_of(window), virtual_key);
    });
}

bool focus(HWND window) {
    return turn(window, [&](const win32::Window&) {
        win32::set_focus(window);
        return true;
    });
}

bool track(HWND bar, int position) {
    return turn(bar, [&](const win32::Window&) { return win32::track_thumb(bar, position); });
}

bool release(HWND bar) {
    return turn(bar, [&](const win32::Window&) { return win32::release_thumb(bar); });
}

}  // namespace win32ui::input
