/*
 * Keeps a per-window invalid flag. invalidate sets it, and paint clears it and draws track bars
 * and combo boxes through their own painters. paint_invalid repaints the flagged, visible children
 * of a shown dialog. Windows of other classes are only unflagged by paint.
 */
#include "window_painting.h"

#include "combo_box.h"
#include "track_bar.h"

namespace win32 {

void invalidate(Window& window) { window.invalid = true; }

void paint(HWND handle) {
    Window* const window = find_window(handle);
    if (window == nullptr) return;
    // The flag is cleared before drawing, so a painter that invalidates again leaves the window
    // flagged for the next pass.
    window->invalid = false;
    if (std::holds_alternative<win32ui::TrackBar>(window->state.control)) paint_track_bar(handle);
    if (std::holds_alternative<win32ui::ComboBox>(window->state.control)) paint_combo_box(handle);
}

void paint_invalid(HWND dialog) {
    const Window* const window = find_window(dialog);
    if (window == nullptr || !window->state.visible) return;
    for (HWND child : children_of(dialog)) {
        const Window* const control = find_window(child);
        if (control != nullptr && control->invalid && control->state.visible) paint(child);
    }
}

}  // namespace win32

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
    std::lock_guard lock(win32::window_lock());
    win32::Window* const found = win32::find_window(window);
    if (found == nullptr) return FALSE;
    win32::invalidate(*found);
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    std::lock_guard lock(win32::window_lock());
    const win32::Window* const found = win32::find_window(window);
    if (found == nullptr) return FALSE;
    // Paints at once, but only when the window is flagged.
    if (found->invalid) win32::paint(window);
    return TRUE;
}
