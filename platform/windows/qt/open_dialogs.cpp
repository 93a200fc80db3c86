#include "open_dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <algorithm>
#include <vector>

namespace win32qt {

namespace {

std::vector<DialogWindow*>& shown() {
    static std::vector<DialogWindow*> windows;
    return windows;
}

// Keeps a window in the list while it is shown.
class Showing {
public:
    explicit Showing(DialogWindow& window) : m_window(window) {
        shown().push_back(&window);
        window.show();
        window.activateWindow();
    }
    ~Showing() {
        m_window.hide();
        std::erase(shown(), &m_window);
    }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

private:
    DialogWindow& m_window;
};

// How many dialogs the script plays now: a dialog opened by a played line
// is played too, even when the script has run out (it then ends as Cancel
// with an error, as without windows), never left waiting for a person.
int playing = 0;

void play_script(const WindowedHost& host, DialogWindow& window) {
    ++playing;
    while (window.waiting()) {
        // Each line meets the windows as they stand after the last one.
        QApplication::processEvents();
        window.refresh();
        if (!host.script_step(window.handle())) break;
    }
    --playing;
}

void answer_by_person(DialogWindow& window) {
    QEventLoop loop;
    window.on_end([&loop] { loop.quit(); });
    if (window.waiting()) loop.exec();
    window.on_end(nullptr);
}

}  // namespace

bool script_playing() { return playing > 0; }

DialogWindow* open_dialog(HWND dialog) {
    for (DialogWindow* window : shown())
        if (window->handle() == dialog) return window;
    return nullptr;
}

ControlView* open_control(HWND control) {
    for (DialogWindow* window : shown())
        if (ControlView* const view = window->control(control)) return view;
    return nullptr;
}

void run_modal(const WindowedHost& host, HWND dialog) {
    const std::optional<win32ui::WindowState> state = win32ui::window(dialog);
    DialogWindow window(dialog, state ? open_dialog(state->parent) : nullptr);
    const Showing showing(window);
    if (playing > 0 || win32ui::script_lines_left() > 0) play_script(host, window);
    else answer_by_person(window);
    QApplication::processEvents();
}

}  // namespace win32qt
