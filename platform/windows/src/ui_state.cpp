#include "ui_state.h"

#include <deque>
#include <mutex>

namespace win32ui {

namespace {

struct UiState {
    std::mutex lock;
    Backend backend = Backend::headless;
    std::vector<RecordedMessageBox> recorded;
    std::deque<int> answers;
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

const std::vector<RecordedMessageBox>& recorded_message_boxes() { return state().recorded; }

void clear_recorded() {
    std::lock_guard lock(state().lock);
    state().recorded.clear();
    state().answers.clear();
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

std::optional<int> scripted_answer() {
    std::lock_guard lock(state().lock);
    if (state().answers.empty()) return std::nullopt;
    const int answer = state().answers.front();
    state().answers.pop_front();
    return answer;
}

}  // namespace detail

}  // namespace win32ui
