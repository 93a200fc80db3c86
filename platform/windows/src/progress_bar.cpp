/*
 * Carries out the progress-bar messages on a bar's stored low, high, step and position. Most
 * messages answer with the value before the change, and the range messages answer with the former
 * range packed. The window is presented only when some field actually changed. Messages that only
 * read the bar return at once and so never present, while other messages get no answer and are
 * left to the caller.
 */
#include "progress_bar.h"

#include <algorithm>

#include "commctrl.h"
#include "window_presenter.h"

namespace win32 {

namespace {

// MAKELONG keeps only the low 16 bits of each end, so a 32-bit range comes back cut to 16 bits.
LRESULT packed_range(const win32ui::ProgressBar& bar) { return static_cast<LRESULT>(MAKELONG(bar.low, bar.high)); }

// Clamps to the ordered ends, so a range given high to low still holds the position. The long long
// parameter lets the sum from PBM_DELTAPOS be taken before clamping.
int held_in_range(const win32ui::ProgressBar& bar, long long position) {
    const long long low = std::min(bar.low, bar.high);
    const long long high = std::max(bar.low, bar.high);
    return static_cast<int>(std::clamp(position, low, high));
}

// A position past an end starts over at the other end.
int stepped(const win32ui::ProgressBar& bar) {
    // Example: low 0, high 100, step 10 and position 95 give 105, which is past high, so the bar
    // wraps to 0. A negative step below low wraps to high.
    const long long next = static_cast<long long>(bar.position) + bar.step;
    if (next > bar.high) return bar.low;
    if (next < bar.low) return bar.high;
    return static_cast<int>(next);
}

}  // namespace

std::optional<LRESULT> progress_bar_message(Window& window, win32ui::ProgressBar& bar, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    // This copy is compared at the end to decide whether anything changed.
    const win32ui::ProgressBar before = bar;
    LRESULT answer = 0;
    switch (message) {
        case PBM_SETRANGE:
            answer = packed_range(bar);
            // Both ends come as unsigned 16-bit halves of lParam, so this form cannot set a
            // negative end.
            bar.low = LOWORD(lParam);
            bar.high = HIWORD(lParam);
            bar.position = held_in_range(bar, bar.position);
            break;
        case PBM_SETRANGE32:
            answer = packed_range(bar);
            // wParam is read as a signed value, so a negative low end is kept.
            bar.low = static_cast<int>(static_cast<std::intptr_t>(wParam));
            bar.high = static_cast<int>(lParam);
            bar.position = held_in_range(bar, bar.position);
            break;
        case PBM_SETSTEP:
            answer = bar.step;
            bar.step = static_cast<int>(static_cast<std::intptr_t>(wParam));
            break;
        case PBM_STEPIT:
            answer = bar.position;
            bar.position = stepped(bar);
            break;
        case PBM_SETPOS:
            answer = bar.position;
            bar.position = held_in_range(bar, static_cast<int>(static_cast<std::intptr_t>(wParam)));
            break;
        case PBM_DELTAPOS:
            answer = bar.position;
            bar.position = held_in_range(bar, static_cast<long long>(bar.position) +
                                                  static_cast<int>(static_cast<std::intptr_t>(wParam)));
            break;
        case PBM_GETPOS: return bar.position;
        case PBM_GETRANGE:
            // The range is written through lParam only when it is non-null; wParam chooses which
            // end is returned.
            if (lParam != 0) *reinterpret_cast<PBRANGE*>(lParam) = {bar.low, bar.high};
            return wParam != 0 ? bar.low : bar.high;
        default: return std::nullopt;
    }
    if (bar.low != before.low || bar.high != before.high || bar.step != before.step ||
        bar.position != before.position)
        win32ui::detail::present(window, win32ui::detail::Change::progress);
    return answer;
}

}  // namespace win32
