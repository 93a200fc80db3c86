/*
 * Creates and destroys windows in the shared tree and implements the matching API calls, which
 * take the recursive window lock before touching the tree. Creation resolves the class, inherits
 * the parent's font size, builds the class state and adds the window. CreateWindowExW then
 * presents it and makes a visible top-level window active. Destruction sends WM_DESTROY, presents
 * the end, recurses into the children, removes the window and hands activity back to the parent.
 * EndDialog only flags and hides a dialog; the window stays in the tree.
 */
#include "window_lifetime.h"

#include "window_classes.h"
#include "window_messages.h"
#include "window_presenter.h"

namespace win32 {

Window* create_window(HWND parent, std::wstring_view class_name, std::wstring text, DWORD style, RECT rect, int id) {
    const wchar_t* const known = known_class(class_name);
    if (known == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const Window* const owner = parent == nullptr ? nullptr : find_window(parent);
    // A top-level window, or one whose parent is unknown, starts with font size 0.
    const int font_size = owner == nullptr ? 0 : owner->state.font_size;
    // rect goes by reference so that a combo box can set its closed height before the window is
    // stored.
    win32ui::ControlState control = initial_state(known, style, font_size, rect);
    Window& window = add_window({.parent = parent,
                                 .class_name = known,
                                 .id = id,
                                 .text = std::move(text),
                                 .style = style,
                                 .visible = (style & WS_VISIBLE) != 0,
                                 .enabled = (style & WS_DISABLED) == 0,
                                 .rect = rect,
                                 .control = std::move(control),
                                 .surface = {},
                                 .font_size = font_size});
    // Painted when its dialog is first shown.
    window.invalid = true;
    return &window;
}

void destroy_window(HWND handle) {
    Window* window = find_window(handle);
    // The destroying flag stops re-entry. A WM_DESTROY handler that destroys the same window, or a
    // recursive pass that reaches it again, returns at once.
    if (window == nullptr || window->destroying) return;
    window->destroying = true;
    const HWND owner = window->state.parent;
    // Taken before WM_DESTROY, because the procedure may change the active window.
    const bool was_active = active_window() == handle;
    // The window hears of its end first, then it is presented a last time
    // with its children still in place, then the children go.
    if (window->proc != nullptr) window->proc(handle, WM_DESTROY, 0, 0);
    // The procedure may have removed the window and left the pointer dangling, so it is looked up
    // again.
    if ((window = find_window(handle)) == nullptr) return;
    win32ui::detail::present(*window, win32ui::detail::Change::destroying);
    // children_of returns its own vector, so removals during the recursion do not disturb this
    // loop.
    for (HWND child : children_of(handle)) destroy_window(child);
    remove_window(handle);
    // remove_window has already cleared the active handle if it was this window; the parent
    // becomes active only if it still exists.
    if (was_active && find_window(owner) != nullptr) set_active_window(owner);
}

}  // namespace win32

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE, LPVOID) {
    // Integer-atom class names are refused, since classes are looked up only by name.
    if (className == nullptr || IS_INTRESOURCE(className)) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    std::lock_guard lock(win32::window_lock());
    const bool child = (style & WS_CHILD) != 0;
    // A child window, or any window given a parent, needs that parent to exist; otherwise
    // find_window has set ERROR_INVALID_WINDOW_HANDLE.
    if ((child || parent != nullptr) && win32::find_window(parent) == nullptr) return nullptr;
    // For a child, the menu argument carries the control id, e.g. (HMENU)1001 gives id 1001.
    // Top-level windows get id 0.
    const int id = child ? static_cast<int>(reinterpret_cast<std::intptr_t>(menu)) : 0;
    win32::Window* const window = win32::create_window(parent, className, windowName == nullptr ? L"" : windowName,
                                                       style, {x, y, x + width, y + height}, id);
    if (window == nullptr) return nullptr;
    win32ui::detail::present(*window, win32ui::detail::Change::created);
    if (!child && window->state.visible) win32::set_active_window(window->state.handle);
    return window->state.handle;
}

BOOL DestroyWindow(HWND window) {
    std::lock_guard lock(win32::window_lock());
    if (win32::find_window(window) == nullptr) return FALSE;
    win32::destroy_window(window);
    return TRUE;
}

// ended and result are left for the code waiting on the dialog. A visible dialog is hidden and
// presented as shown, and activity moves to its parent.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    std::lock_guard lock(win32::window_lock());
    win32::Window* const window = win32::find_window(dialog);
    if (window == nullptr) return FALSE;
    window->ended = true;
    window->result = result;
    if (window->state.visible) {
        window->state.visible = false;
        win32ui::detail::present(*window, win32ui::detail::Change::shown);
    }
    if (win32::active_window() == dialog) win32::set_active_window(window->state.parent);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    std::lock_guard lock(win32::window_lock());
    return win32::find_window(window) != nullptr;
}

HWND GetActiveWindow() {
    std::lock_guard lock(win32::window_lock());
    return win32::active_window();
}

HWND GetParent(HWND window) {
    std::lock_guard lock(win32::window_lock());
    const win32::Window* const found = win32::find_window(window);
    return found == nullptr ? nullptr : found->state.parent;
}
