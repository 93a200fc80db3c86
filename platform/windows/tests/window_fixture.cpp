/*
 * Holds the fixture's message log and the dialog procedure for progress dialogs. SetUp clears the
 * log, the answer and the records, then loads the dialogs library. progress_dialog sets a
 * file-level switch and then creates the dialog, whose procedure logs each message and builds the
 * bars on WM_INITDIALOG. TearDown destroys what the tree still holds, restores the headless
 * backend and frees the library.
 */
#include "window_fixture.h"

#include "test_modules.h"

namespace win32_test {

std::vector<Received> WindowTest::received;
INT_PTR WindowTest::answer = 0;

namespace {

// The procedure reads this at WM_INITDIALOG, which is its only way to learn which bars to make;
// progress_dialog sets it just before creating the dialog.
bool copies_bar_wanted = false;

HWND make_bar(HWND dialog, int id, int y) {
    const HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 15, y, 300, 20,
                                     dialog, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr,
                                     nullptr);
    SendMessageW(bar, PBM_SETSTEP, 1, 0);
    return bar;
}

INT_PTR progress_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowTest::received.push_back({window, message, wParam, lParam});
    // TRUE for WM_INITDIALOG asks the system to set the default focus; every other message gets
    // whatever a test put in `answer`.
    if (message != WM_INITDIALOG) return WindowTest::answer;
    if (copies_bar_wanted) {
        make_bar(window, kCopiesBar, 25);
        make_bar(window, kPageBar, 75);
    } else {
        make_bar(window, kPageBar, 25);
    }
    return TRUE;
}

}  // namespace

void WindowTest::SetUp() {
    received.clear();
    answer = 0;
    win32ui::clear_recorded();
    m_library = LoadLibraryW(wide(dialogs_library()).c_str());
    ASSERT_NE(m_library, nullptr);
}

void WindowTest::TearDown() {
    // Destroying a dialog takes its controls and owned dialogs along.
    for (const win32ui::WindowState& window : win32ui::windows())
        if (IsWindow(window.handle)) DestroyWindow(window.handle);
    EXPECT_TRUE(win32ui::windows().empty());
    EXPECT_EQ(GetActiveWindow(), nullptr);
    win32ui::set_backend(win32ui::Backend::headless);
    win32ui::set_terminal_settings({});
    win32ui::clear_recorded();
    if (m_library != nullptr) FreeLibrary(m_library);
}

HWND WindowTest::progress_dialog(bool with_copies_bar, HWND owner) {
    copies_bar_wanted = with_copies_bar;
    return CreateDialogParamW(m_library, MAKEINTRESOURCEW(kProgressTemplate), owner, progress_procedure, 42);
}

}  // namespace win32_test
