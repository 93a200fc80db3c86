/*
 * Runs the spool-status dialog. open_spool_window ends any earlier window and stores the bar
 * ranges in module state, then creates the dialog. The dialog's procedure records the window
 * handle and builds the bars from those ranges. Steps and range changes go to the stored bar
 * handles and do nothing when a bar is missing. SpoolProgress counts page steps and moves the
 * copies bar once per threshold.
 */
#include "output/spool_window.h"

#include "frame/message_module.h"
#include "output/print_path_state.h"
#include "resources/module_texts.h"
#include "commctrl.h"
#include "vexel/string.h"
#include "windows.h"
#include "winuser.h"

namespace {

constexpr int32_t kCopiesBarRange = 100;
constexpr int kBarLeft = 15, kFirstBarTop = 25, kSecondBarTop = 75, kBarWidth = 300, kBarHeight = 20;

HWND make_bar(HWND parent, int top, int32_t range) {
    HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, kBarLeft, top, kBarWidth,
                               kBarHeight, parent, nullptr, nullptr, nullptr);
    SendMessageW(bar, PBM_SETRANGE32, 0, range);
    SendMessageW(bar, PBM_SETSTEP, 1, 0);
    return bar;
}

// Records the window on every message; creates the bars on initialisation.
INT_PTR spool_window_procedure(HWND window, UINT message, WPARAM, LPARAM) {
    SpoolWindowState& spool = print_path_state().spool;
    // Recording the handle before the message test lets open_spool_window find the window as soon
    // as creation returns.
    spool.window = window;
    if (message != WM_INITDIALOG) return 0;
    // A zero copies range means fewer than 2 copies, so the page bar takes the first slot.
    if (spool.copies_bar_range != 0) {
        spool.copies_bar = make_bar(window, kFirstBarTop, spool.copies_bar_range);
        spool.page_bar = make_bar(window, kSecondBarTop, spool.page_bar_range);
    } else {
        spool.page_bar = make_bar(window, kFirstBarTop, spool.page_bar_range);
    }
    return 1;
}

}  // namespace

void open_spool_window(int dialog, int32_t copies, int32_t page_range) {
    SpoolWindowState& spool = print_path_state().spool;
    // Ending the earlier window also clears the state, so the ranges must be set after it.
    end_spool_window();
    spool.copies_bar_range = copies >= 2 ? kCopiesBarRange : 0;
    spool.page_bar_range = page_range;
    CreateDialogParamW(message_module(), MAKEINTRESOURCEW(dialog), GetActiveWindow(), spool_window_procedure, 0);
    // If the dialog could not be created, no window was recorded and no texts are set.
    if (!spool.window) return;
    if (copies < 2) {
        SetDlgItemTextW(spool.window, SPOOL_TEXT_COPIES, kModuleTexts.current_page);
        SetDlgItemTextW(spool.window, SPOOL_TEXT_PAGE, L"");
    } else {
        VT_String caption;
        caption.Format(kModuleTexts.spool_status_copies_caption, copies);
        SetWindowTextW(spool.window, caption.c_str());
    }
}

void set_spool_page_range(int32_t range) {
    SpoolWindowState& spool = print_path_state().spool;
    if (!spool.page_bar) return;
    SendMessageW(spool.page_bar, PBM_SETRANGE32, 0, range);
    SendMessageW(spool.page_bar, PBM_SETSTEP, 1, 0);
    SendMessageW(spool.page_bar, PBM_SETPOS, 0, 0);
}

void step_spool_page_bar() {
    SpoolWindowState& spool = print_path_state().spool;
    if (spool.page_bar) SendMessageW(spool.page_bar, PBM_STEPIT, 0, 0);
}

void step_spool_copies_bar() {
    SpoolWindowState& spool = print_path_state().spool;
    if (spool.copies_bar) SendMessageW(spool.copies_bar, PBM_STEPIT, 0, 0);
}

void end_spool_window() {
    SpoolWindowState& spool = print_path_state().spool;
    if (spool.window) DestroyWindow(spool.window);
    // Resetting drops the bar handles and ranges along with the window.
    spool = {};
}

void SpoolProgress::step() {
    step_spool_page_bar();
    m_counter += 1.0f;
    // With 500 rows and 2 copies the threshold is 10, so every tenth page step moves the copies
    // bar once.
    if (m_counter >= m_threshold) {
        m_counter = 0.0f;
        if (m_copies >= 2) step_spool_copies_bar();
    }
}
