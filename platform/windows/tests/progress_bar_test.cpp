/*
 * Drives a progress bar in the fixture's dialog through one message after another, checking each
 * answer, the bar's state afterwards, and that every state change, and only a change, adds exactly
 * one recorded bar update. A second test sends bar messages to the null handle that a dialog
 * without a copies bar yields.
 */
#include "window_fixture.h"

namespace {

using namespace win32_test;

using ProgressBars = WindowTest;

// Widens through intptr_t so a negative value keeps its sign, making -5 a WPARAM whose signed
// reading is -5 again rather than a huge count.
WPARAM signed_word(int value) { return static_cast<WPARAM>(static_cast<std::intptr_t>(value)); }

TEST_F(ProgressBars, MessagesChangeRangeStepAndPositionAsOnWindows) {
    const HWND dialog = progress_dialog(false);
    const HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 15, 25, 300, 20,
                                     dialog, reinterpret_cast<HMENU>(5), nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    // Filled by the PBM_GETRANGE step and checked after the loop.
    PBRANGE range{};
    // Each message in turn, from a new bar: range 0..100, step 10, position 0.
    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
        win32ui::ProgressBar after;
    } steps[] = {
        {"position", PBM_GETPOS, 0, 0, 0, {0, 100, 10, 0}},
        {"a step", PBM_STEPIT, 0, 0, 0, {0, 100, 10, 10}},
        {"a narrower range", PBM_SETRANGE, 0, MAKELPARAM(0, 20), MAKELONG(0, 100), {0, 20, 10, 10}},
        {"a step of 6", PBM_SETSTEP, 6, 0, 10, {0, 20, 6, 10}},
        {"a step", PBM_STEPIT, 0, 0, 10, {0, 20, 6, 16}},
        {"past the top starts over", PBM_STEPIT, 0, 0, 16, {0, 20, 6, 0}},
        {"beyond the range is held", PBM_SETPOS, 50, 0, 0, {0, 20, 6, 20}},
        {"a step at the top starts over", PBM_STEPIT, 0, 0, 20, {0, 20, 6, 0}},
        {"below the range is held", PBM_SETPOS, signed_word(-5), 0, 0, {0, 20, 6, 0}},
        {"a delta", PBM_DELTAPOS, 7, 0, 0, {0, 20, 6, 7}},
        {"a delta past the top is held", PBM_DELTAPOS, 30, 0, 7, {0, 20, 6, 20}},
        {"a 16-bit range", PBM_SETRANGE, 0, MAKELPARAM(0, 65535), MAKELONG(0, 20), {0, 65535, 6, 20}},
        {"a 32-bit range", PBM_SETRANGE32, 5, 70000, MAKELONG(0, 65535), {5, 70000, 6, 20}},
        {"its low end", PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range), 5, {5, 70000, 6, 20}},
        {"its high end", PBM_GETRANGE, FALSE, 0, 70000, {5, 70000, 6, 20}},
        {"a range above the position", PBM_SETRANGE32, 30, 60, MAKELONG(5, 70000), {30, 60, 6, 30}},
        {"a step backwards", PBM_SETSTEP, signed_word(-4), 0, 6, {30, 60, -4, 30}},
        {"below the bottom starts at the top", PBM_STEPIT, 0, 0, 30, {30, 60, -4, 60}},
        {"a message of no bar", WM_USER + 50, 1, 1, 0, {30, 60, -4, 60}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t updates_before = win32ui::recorded_bar_updates().size();
        // Read before the message so the test can tell whether the message changed anything.
        const win32ui::ProgressBar before = std::get<win32ui::ProgressBar>(win32ui::window(bar)->control);
        EXPECT_EQ(SendMessageW(bar, step.message, step.wParam, step.lParam), step.answer);
        const auto state = std::get<win32ui::ProgressBar>(win32ui::window(bar)->control);
        EXPECT_EQ(std::tie(state.low, state.high, state.step, state.position),
                  std::tie(step.after.low, step.after.high, step.after.step, step.after.position));
        // Every change of the bar, and nothing else, is recorded.
        const auto updates = win32ui::recorded_bar_updates();
        const bool changed = std::tie(before.low, before.high, before.step, before.position) !=
                             std::tie(state.low, state.high, state.step, state.position);
        // An assertion, so a missing update stops the step before back() reads an older entry.
        ASSERT_EQ(updates.size(), updates_before + (changed ? 1 : 0));
        if (changed) {
            EXPECT_EQ(updates.back().state.position, state.position);
        }
    }
    EXPECT_EQ(range.iLow, 5);
    EXPECT_EQ(range.iHigh, 70000);
}

TEST_F(ProgressBars, MessagesToNoWindowAnswerZero) {
    // A dialog without a copies bar is sent the copies bar's messages all the same.
    const HWND dialog = progress_dialog(false);
    // GetDlgItem gives a null handle for the absent bar, and each message to it must answer 0 and
    // set ERROR_INVALID_WINDOW_HANDLE.
    const HWND missing = GetDlgItem(dialog, kCopiesBar);
    EXPECT_EQ(missing, nullptr);
    for (UINT message : {PBM_STEPIT, PBM_SETPOS, PBM_GETPOS}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(SendMessageW(missing, message, 3, 0), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    }
    EXPECT_EQ(win32ui::recorded_bar_updates().size(), 1u);  // the page bar's step, set by the procedure
}

}  // namespace
