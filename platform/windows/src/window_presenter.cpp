/*
 * Sends each tree change to the terminal's progress drawing or to the headless recorder, depending
 * on the current backend.
 */
#include "window_presenter.h"

namespace win32ui::detail {

void present(const win32::Window& window, Change change) {
    if (backend() == Backend::terminal)
        draw_progress(window, change);
    else
        record_window(window, change);
}

}  // namespace win32ui::detail
