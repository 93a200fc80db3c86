#pragma once

// A fixture for the window tree: the library with dialog templates loaded,
// a dialog procedure that logs its messages and makes progress bars as a
// progress dialog does, and a tree, records and backend left as they were
// found.

#include <gtest/gtest.h>

#include <vector>

#include "commctrl.h"
#include "win32_ui.h"

namespace win32_test {

// One message a dialog procedure received.
struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Template 200 of the dialogs library: a progress dialog with static texts
// 10 and 11 and two pictures; its procedure makes the bars.
inline constexpr UINT kProgressTemplate = 200;
inline constexpr int kCopiesText = 10;
inline constexpr int kPageText = 11;
inline constexpr int kCopiesBar = 100;
inline constexpr int kPageBar = 101;

class WindowTest : public testing::Test {
public:
    // What the dialog procedures received, oldest first.
    static std::vector<Received> received;
    // What the procedure answers to messages other than WM_INITDIALOG.
    static INT_PTR answer;

protected:
    void SetUp() override;
    void TearDown() override;

    // A progress dialog; its procedure makes the copies bar at (15, 25) and
    // the page bar at (15, 75), 300 x 20 pixels, each with step 1, when
    // `with_copies_bar`, else only the page bar at (15, 25).
    HWND progress_dialog(bool with_copies_bar, HWND owner = nullptr);

    HMODULE m_library = nullptr;
};

}  // namespace win32_test
