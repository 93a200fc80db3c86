// Modal dialogs: DialogBoxParamW and its loop on the UI backend.

#include "dialog_creation.h"
#include "modal_loop.h"
#include "window_lifetime.h"
#include "window_presenter.h"

INT_PTR DialogBoxParamW(HINSTANCE module, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam) {
    std::unique_lock lock(win32::window_lock());
    const HWND dialog = win32::make_dialog(module, templateName, parent, proc, initParam, true);
    if (dialog == nullptr) return -1;
    const bool owner_was_enabled = parent != nullptr && IsWindowEnabled(parent);
    if (owner_was_enabled) EnableWindow(parent, FALSE);
    // Other threads may use the tree while the dialog waits for its input.
    lock.unlock();
    win32::run_modal_loop(dialog);
    lock.lock();
    if (owner_was_enabled) EnableWindow(parent, TRUE);
    const win32::Window* const ended = win32::find_window(dialog);
    if (ended == nullptr) return -1;
    const INT_PTR result = ended->result;
    win32::destroy_window(dialog);
    if (parent != nullptr && win32::find_window(parent) != nullptr) win32::set_active_window(parent);
    return result;
}
