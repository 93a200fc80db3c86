// Copies of the window tree for inspection (win32_ui.h).

#include "window_tree.h"

namespace win32ui {

// Returns copies of every window state in creation order, taken under the lock, so they stay valid
// after the tree changes.
std::vector<WindowState> windows() {
    std::lock_guard lock(win32::window_lock());
    std::vector<WindowState> states;
    for (const win32::Window* window : win32::all_windows()) states.push_back(window->state);
    return states;
}

std::optional<WindowState> window(HWND handle) {
    std::lock_guard lock(win32::window_lock());
    const win32::Window* const found = win32::find_window(handle);
    if (found == nullptr) return std::nullopt;
    return found->state;
}

// Finds the first direct child with the id, in creation order. An unknown or childless parent
// gives nothing.
std::optional<WindowState> find_control(HWND parent, int id) {
    std::lock_guard lock(win32::window_lock());
    for (HWND child : win32::children_of(parent)) {
        const WindowState& state = win32::find_window(child)->state;
        if (state.id == id) return state;
    }
    return std::nullopt;
}

}  // namespace win32ui
