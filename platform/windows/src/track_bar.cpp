/*
 * Keeps a track bar's range, position, tick frequency and page and line sizes in answer to TBM_
 * messages, and acts out a user dragging and releasing its thumb. Every setter goes through
 * update, which clamps the position and presents the bar only when a value really changed. Drags
 * reach the parent as WM_HSCROLL with the bar's handle in lParam, and release_thumb acts only
 * after track_thumb has set captured.
 */
#include "track_bar.h"

#include <algorithm>

#include "commctrl.h"
#include "control_notify.h"
#include "window_focus.h"
#include "window_messages.h"
#include "window_painting.h"
#include "window_presenter.h"

namespace win32 {

namespace {

// Counts the two ends plus each multiple of the frequency strictly inside the range: min 0, max 10
// and frequency 3 give 3, 6 and 9, so 5. The loop runs in long long so that adding the frequency
// near INT_MAX cannot overflow.
int ticks_of(const Window& window, const win32ui::TrackBar& bar) {
    if ((window.state.style & TBS_NOTICKS) != 0) return 0;
    int ticks = 2;  // the two ends
    if ((window.state.style & TBS_AUTOTICKS) != 0 && bar.tick_frequency > 0)
        for (long long tick = static_cast<long long>(bar.min) + bar.tick_frequency; tick < bar.max;
             tick += bar.tick_frequency)
            ++ticks;
    return ticks;
}

// Applies a change; a change that shows is painted on the next turn.
void update(Window& window, win32ui::TrackBar& bar, const win32ui::TrackBar& before) {
    // Using max(min, max) as the upper bound keeps std::clamp's rule when a range is set
    // backwards: min 10 and max 5 pin the position to 10.
    bar.position = std::clamp(bar.position, bar.min, std::max(bar.min, bar.max));
    if (bar.min == before.min && bar.max == before.max && bar.position == before.position &&
        bar.tick_frequency == before.tick_frequency && bar.page_size == before.page_size &&
        bar.line_size == before.line_size)
        return;
    invalidate(window);
    win32ui::detail::present(window, win32ui::detail::Change::state);
}

void scroll(HWND handle, WORD code, int position) {
    const Window* const window = find_window(handle);
    if (window == nullptr) return;
    // The position goes in the high word of wParam, cut to 16 bits; the mask drops the sign
    // extension a negative high word gets where WPARAM is wider than 32 bits.
    send_message(window->state.parent, WM_HSCROLL, static_cast<WPARAM>(MAKELONG(code, position)) & 0xFFFFFFFFu,
                 reinterpret_cast<LPARAM>(handle));
}

win32ui::TrackBar* bar_of(HWND handle) {
    Window* const window = find_window(handle);
    if (window == nullptr || !window->state.enabled || !window->state.visible) return nullptr;
    return std::get_if<win32ui::TrackBar>(&window->state.control);
}

}  // namespace

std::optional<LRESULT> track_bar_message(Window& window, win32ui::TrackBar& bar, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
    // The snapshot lets update tell whether a setter changed anything; getters return before
    // reaching it.
    const win32ui::TrackBar before = bar;
    const int value = static_cast<int>(lParam);
    LRESULT answer = 0;
    switch (message) {
        case TBM_GETPOS: return bar.position;
        case TBM_GETRANGEMIN: return bar.min;
        case TBM_GETRANGEMAX: return bar.max;
        case TBM_GETPAGESIZE: return bar.page_size;
        case TBM_GETLINESIZE: return bar.line_size;
        case TBM_GETNUMTICS: return ticks_of(window, bar);
        case TBM_SETPOS: bar.position = value; break;
        case TBM_SETRANGE:
            // The range comes as two signed 16-bit halves of lParam, so MAKELONG(-5, 100) sets min
            // -5 and max 100.
            bar.min = static_cast<short>(LOWORD(lParam));
            bar.max = static_cast<short>(HIWORD(lParam));
            break;
        case TBM_SETRANGEMIN: bar.min = value; break;
        case TBM_SETRANGEMAX: bar.max = value; break;
        case TBM_SETTICFREQ: bar.tick_frequency = static_cast<int>(wParam); break;
        // Page and line size setters answer the previous size; every other setter answers 0.
        case TBM_SETPAGESIZE: answer = bar.page_size; bar.page_size = value; break;
        case TBM_SETLINESIZE: answer = bar.line_size; bar.line_size = value; break;
        default: return std::nullopt;
    }
    update(window, bar, before);
    return answer;
}

bool track_thumb(HWND handle, int position) {
    win32ui::TrackBar* const bar = bar_of(handle);
    if (bar == nullptr) return false;
    // Focus is taken only when a drag starts, not on each later move.
    if (!bar->captured) set_focus(handle);
    bar->captured = true;
    const int target = std::clamp(position, bar->min, std::max(bar->min, bar->max));
    if (target == bar->position) return true;
    bar->position = target;
    win32ui::detail::present(*find_window(handle), win32ui::detail::Change::state);
    scroll(handle, TB_THUMBTRACK, target);
    paint(handle);
    return true;
}

bool release_thumb(HWND handle) {
    win32ui::TrackBar* const bar = bar_of(handle);
    if (bar == nullptr || !bar->captured) return false;
    bar->captured = false;
    const int position = bar->position;
    scroll(handle, TB_THUMBPOSITION, position);
    scroll(handle, TB_ENDTRACK, position);
    NMHDR header{nullptr, 0, NM_RELEASEDCAPTURE};
    notify_parent(handle, header);
    return true;
}

void paint_track_bar(HWND handle) {
    Window* const window = find_window(handle);
    auto& bar = std::get<win32ui::TrackBar>(window->state.control);
    // The counter only grows here; drawing is left to the parent through the prepaint
    // notification, whose rectangle is in the window's own coordinates, so a window from 10 to 110
    // gets 0 to 100.
    ++bar.paints;
    NMCUSTOMDRAW draw{};
    draw.hdr.code = NM_CUSTOMDRAW;
    draw.dwDrawStage = CDDS_PREPAINT;
    draw.rc = {0, 0, window->state.rect.right - window->state.rect.left,
               window->state.rect.bottom - window->state.rect.top};
    notify_parent(handle, draw.hdr);
}

}  // namespace win32
