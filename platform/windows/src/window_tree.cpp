/*
 * Holds every window in one process-wide map keyed by handle value and guarded by a recursive
 * mutex, which callers take through window_lock. The functions here do not lock by themselves.
 * Handles come from a counter, so map order is creation order, the order children_of and
 * all_windows return.
 */
#include "window_tree.h"

#include <cstdint>
#include <map>

namespace win32 {

namespace {

struct Tree {
    std::recursive_mutex lock;
    // Ordered by handle, and handles grow: the order of creation.
    std::map<std::uintptr_t, Window> windows;
    // Handles grow by 2 from here and are never reused, so a stale HWND never finds a newer
    // window.
    std::uintptr_t next_handle = 0x10010;
    HWND active = nullptr;
};

// Never destroyed: a module may still destroy its windows from its own
// destructors while the process exits.
Tree& tree() {
    static Tree* const instance = new Tree;
    return *instance;
}

std::uintptr_t key(HWND handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

std::recursive_mutex& window_lock() { return tree().lock; }

Window& add_window(win32ui::WindowState state) {
    const std::uintptr_t handle = tree().next_handle;
    tree().next_handle += 2;
    state.handle = reinterpret_cast<HWND>(handle);
    // The reference stays valid while the window stays in the map, because std::map does not move
    // elements when others are inserted.
    Window& window = tree().windows[handle];
    window.state = std::move(state);
    return window;
}

Window* find_window(HWND handle) {
    const auto found = tree().windows.find(key(handle));
    if (found == tree().windows.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return &found->second;
}

std::vector<const Window*> all_windows() {
    std::vector<const Window*> windows;
    windows.reserve(tree().windows.size());
    for (const auto& [handle, window] : tree().windows) windows.push_back(&window);
    return windows;
}

// Scans the whole map, so the cost grows with the total number of windows. Only direct children
// are listed, and a null parent lists the top-level windows.
std::vector<HWND> children_of(HWND parent) {
    std::vector<HWND> children;
    for (const auto& [handle, window] : tree().windows)
        if (window.state.parent == parent) children.push_back(window.state.handle);
    return children;
}

void remove_window(HWND handle) {
    tree().windows.erase(key(handle));
    // Removing the active window leaves no window active.
    if (tree().active == handle) tree().active = nullptr;
}

HWND active_window() { return tree().active; }

void set_active_window(HWND handle) { tree().active = handle; }

}  // namespace win32
