// The entry point of libwin32qt.so: the table of operations the win32
// library calls once it has loaded this library.

#include "open_dialogs.h"
#include "window_frame.h"
#include "qt_application.h"
#include "standard_dialogs.h"

namespace {

// Set by start and dereferenced by run_modal, so start must be called first.
const WindowedHost* host = nullptr;

void start(const WindowedHost* given) {
    host = given;
    win32qt::ensure_application();
}

void run_modal(HWND dialog) { win32qt::run_modal(*host, dialog); }

void file_dialog(win32ui::RecordedFileDialog* dialog) { win32qt::file_dialog(*dialog); }

bool screenshot(HWND dialog, const char* path, bool framed) {
    win32qt::DialogWindow* const window = win32qt::open_dialog(dialog);
    if (window == nullptr) return false;
    // The widgets are refreshed from the tree before the grab, so the picture shows current state.
    // framed adds the title frame; the result is false if there is no window or saving fails.
    window->refresh();
    const QPixmap client = window->grab();
    return (framed ? win32qt::framed_window(client, window->windowTitle()) : client.toImage())
        .save(QString::fromUtf8(path), "PNG");
}

bool click(HWND button) {
    win32qt::ControlView* const view = win32qt::open_control(button);
    // A control with no view is clicked directly in the tree.
    return view != nullptr ? view->click() : win32ui::input::click(button);
}

// Aggregate initialisation: the functions must be listed in WindowedBackendApi's field order.
const WindowedBackendApi api{start, run_modal, win32qt::message_box, file_dialog, win32qt::choose_colour,
                             screenshot, click};

}  // namespace

// extern "C" and default visibility let the loader find this symbol by its plain name.
extern "C" __attribute__((visibility("default"))) const WindowedBackendApi* Win32WindowedBackend() { return &api; }
