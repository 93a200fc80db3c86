/*
 * Holds one process-wide record of what the UI backends did (message boxes, file and colour
 * dialogs, windows and progress bar updates), along with the chosen backend and a queue of
 * scripted answers, all behind a single mutex. Callers record through the detail functions and
 * read through getters that return copies. clear_recorded empties every record and the answer
 * queue but keeps the backend.
 */
#include "ui_state.h"

#include <deque>
#include <map>
#include <mutex>

#include "window_presenter.h"

namespace win32ui {

namespace {

struct UiState {
    std::mutex lock;
    // Headless until set_backend changes it.
    Backend backend = Backend::headless;
    std::vector<RecordedMessageBox> recorded;
    std::deque<int> answers;
    std::vector<RecordedWindow> windows;
    std::map<HWND, std::size_t> window_index;  // position in `windows`
    std::vector<BarUpdate> bar_updates;
    std::vector<RecordedFileDialog> file_dialogs;
    std::vector<RecordedColourDialog> colour_dialogs;
};

// Never destroyed: a module may still show a box from its destructor while
// the process exits.
UiState& state() {
    static UiState* const instance = new UiState;
    return *instance;
}

}  // namespace

void set_backend(Backend backend) {
    std::lock_guard lock(state().lock);
    state().backend = backend;
}

Backend backend() {
    std::lock_guard lock(state().lock);
    return state().backend;
}

// Unlike the other getters, it hands back the live vector by reference and takes no lock.
const std::vector<RecordedMessageBox>& recorded_message_boxes() { return state().recorded; }

void clear_recorded() {
    std::lock_guard lock(state().lock);
    state().recorded.clear();
    state().answers.clear();
    state().windows.clear();
    state().window_index.clear();
    state().bar_updates.clear();
    state().file_dialogs.clear();
    state().colour_dialogs.clear();
}

std::vector<RecordedFileDialog> recorded_file_dialogs() {
    std::lock_guard lock(state().lock);
    return state().file_dialogs;
}

std::vector<RecordedColourDialog> recorded_colour_dialogs() {
    std::lock_guard lock(state().lock);
    return state().colour_dialogs;
}

std::vector<RecordedWindow> recorded_windows() {
    std::lock_guard lock(state().lock);
    return state().windows;
}

std::vector<BarUpdate> recorded_bar_updates() {
    std::lock_guard lock(state().lock);
    return state().bar_updates;
}

void push_answer(int answer) {
    std::lock_guard lock(state().lock);
    state().answers.push_back(answer);
}

namespace detail {

void record(RecordedMessageBox box) {
    std::lock_guard lock(state().lock);
    state().recorded.push_back(std::move(box));
}

void record_file_dialog(RecordedFileDialog dialog) {
    std::lock_guard lock(state().lock);
    state().file_dialogs.push_back(std::move(dialog));
}

void record_colour_dialog(RecordedColourDialog dialog) {
    std::lock_guard lock(state().lock);
    state().colour_dialogs.push_back(std::move(dialog));
}

void record_window(const win32::Window& window, Change change) {
    std::lock_guard lock(state().lock);
    const WindowState& now = window.state;
    // A created window gets a record holding its first state and its first text, indexed by handle
    // for later changes.
    if (change == Change::created) {
        state().window_index[now.handle] = state().windows.size();
        state().windows.push_back({now, {now.text}, false});
        return;
    }
    // Progress updates are kept before the lookup, so they are listed even for a window that has
    // no record.
    if (change == Change::progress)
        state().bar_updates.push_back({now.handle, now.id, std::get<ProgressBar>(now.control)});
    const auto found = state().window_index.find(now.handle);
    // A window made before the records were last cleared has no record.
    if (found == state().window_index.end()) return;
    RecordedWindow& record = state().windows[found->second];
    // Every later change overwrites last; only a text change adds to texts, and destroying marks
    // the record destroyed.
    record.last = now;
    if (change == Change::text) record.texts.push_back(now.text);
    if (change == Change::destroying) record.destroyed = true;
}

// Answers come out in the order push_answer queued them.
std::optional<int> scripted_answer() {
    std::lock_guard lock(state().lock);
    if (state().answers.empty()) return std::nullopt;
    const int answer = state().answers.front();
    state().answers.pop_front();
    return answer;
}

}  // namespace detail

}  // namespace win32ui
