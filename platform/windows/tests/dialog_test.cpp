/*
 * Tests the dialog side of the window tree through the public API. It covers dialogs built from
 * templates in the fixture's test library, control lookup by id, message flow through a dialog
 * procedure, destruction of owned windows, refused creations, dialog-unit mapping, the headless
 * backend's records and bitmaps loaded from resources. Each test uses the WindowTest fixture: its
 * `received` list logs the messages its procedure saw, and its progress_dialog builds the dialog
 * most tests use. win32ui::windows() and the recording calls then let a test inspect the tree
 * directly.
 */
#include <algorithm>
#include <string>

#include "test_modules.h"
#include "window_fixture.h"
#include "wingdi.h"

namespace {

using namespace win32_test;
using win32ui::Picture;
using win32ui::ProgressBar;

using Dialogs = WindowTest;

// RECT has no equality of its own; this lets the tests compare rectangles with ==, field by field.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::wstring text_of(HWND window) {
    wchar_t buffer[256];
    const int length = GetWindowTextW(window, buffer, 256);
    // GetWindowTextW answers the number of characters copied, so the string holds exactly the text
    // without its terminator; longer texts are cut to 255 characters.
    return std::wstring(buffer, static_cast<std::size_t>(length));
}

std::vector<UINT> messages_to(HWND window) {
    // Keeps only the messages one window's procedure saw, in the order received, dropping their
    // parameters.
    std::vector<UINT> messages;
    for (const Received& received : WindowTest::received)
        if (received.window == window) messages.push_back(received.message);
    return messages;
}

TEST_F(Dialogs, TemplateMakesTheDialogAndItsControlsBeforeInitialisingIt) {
    const HWND dialog = progress_dialog(true);
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(received.empty());
    // WM_INITDIALOG must be the very first message, and it comes after the template controls
    // exist, since its wParam already names one of them.
    EXPECT_EQ(received[0].window, dialog);
    EXPECT_EQ(received[0].message, static_cast<UINT>(WM_INITDIALOG));
    // lParam is the creation parameter and wParam the control given the initial focus, expected
    // here to be the Number of Copies text.
    EXPECT_EQ(received[0].lParam, 42);
    EXPECT_EQ(reinterpret_cast<HWND>(received[0].wParam), GetDlgItem(dialog, kCopiesText));

    // windows() lists in creation order: index 0 is the dialog, 1 to 5 are its template controls,
    // and 6 and 7 are the bars its procedure adds.
    const auto windows = win32ui::windows();
    // The dialog, its five template controls, the two bars of its procedure.
    ASSERT_EQ(windows.size(), 8u);
    const win32ui::WindowState& shown = windows[0];
    EXPECT_EQ(shown.handle, dialog);
    EXPECT_EQ(shown.class_name, WC_DIALOG);
    EXPECT_EQ(shown.text, L"Progress");
    EXPECT_TRUE(shown.visible);
    EXPECT_NE(shown.style & WS_VISIBLE, 0u);
    EXPECT_TRUE(shown.rect == (RECT{0, 0, 330, 111}));
    EXPECT_EQ(GetActiveWindow(), dialog);

    // 8 points: 6 pixels across and 13 down for 4 and 8 dialog units.
    const struct {
        const wchar_t* class_name;
        int id;
        const wchar_t* text;
        RECT rect;
        win32ui::ControlState control;
    } controls[] = {
        {L"STATIC", kCopiesText, L"Number of Copies", {15, 8, 225, 21}, std::monostate{}},
        {L"STATIC", kPageText, L"Current Page", {15, 59, 225, 72}, std::monostate{}},
        {L"STATIC", -1, L"", {258, 3, 260, 6}, Picture{300}},  // the size of its bitmap
        {L"STATIC", -1, L"", {285, 3, 309, 29}, Picture{0}},   // no such bitmap
        {L"BUTTON", IDCANCEL, L"Cancel", {240, 81, 315, 104}, win32ui::Button{}},
        {PROGRESS_CLASSW, kCopiesBar, L"", {15, 25, 315, 45}, ProgressBar{0, 100, 1, 0}},
        {PROGRESS_CLASSW, kPageBar, L"", {15, 75, 315, 95}, ProgressBar{0, 100, 1, 0}},
    };
    // Entry index lines up with windows[index + 1], so reordering the table or the template breaks
    // the test.
    for (std::size_t index = 0; index < std::size(controls); ++index) {
        const auto& expected = controls[index];
        const win32ui::WindowState& control = windows[index + 1];
        SCOPED_TRACE(testing::Message() << "control " << index);
        EXPECT_EQ(control.parent, dialog);
        EXPECT_EQ(GetParent(control.handle), dialog);
        EXPECT_EQ(control.class_name, expected.class_name);
        EXPECT_EQ(control.id, expected.id);
        EXPECT_EQ(control.text, expected.text);
        EXPECT_TRUE(control.rect == expected.rect);
        EXPECT_TRUE(control.visible);
        EXPECT_TRUE(control.enabled);
        EXPECT_NE(control.style & WS_CHILD, 0u);
        // index() tells which alternative of the control variant each side holds, so a wrong kind
        // of control fails here before the std::get calls below could throw.
        ASSERT_EQ(control.control.index(), expected.control.index());
        // A picture with a bitmap takes the bitmap's size, 260 − 258 = 2 by 6 − 3 = 3 pixels, as
        // bitmap 300 measures in the Bitmaps test. One naming no bitmap keeps its template
        // rectangle.
        if (const auto* picture = std::get_if<Picture>(&expected.control)) {
            EXPECT_EQ(std::get<Picture>(control.control).image, picture->image);
        }
        if (const auto* bar = std::get_if<ProgressBar>(&expected.control)) {
            const auto& state = std::get<ProgressBar>(control.control);
            // std::tie builds tuples of references, so the four fields are compared in one check
            // and reported together on failure.
            EXPECT_EQ(std::tie(state.low, state.high, state.step, state.position),
                      std::tie(bar->low, bar->high, bar->step, bar->position));
        }
    }
    // find_control answers an optional: the page bar is the last window, at index 7, and an
    // unknown id gives an empty one.
    EXPECT_EQ(win32ui::find_control(dialog, kPageBar)->handle, windows[7].handle);
    EXPECT_FALSE(win32ui::find_control(dialog, 999).has_value());
}

TEST_F(Dialogs, EveryMessageToTheDialogPassesItsProcedureFirst) {
    const HWND dialog = progress_dialog(false);
    ASSERT_NE(dialog, nullptr);
    // Cleared so the indexes below count only messages sent from here on.
    received.clear();

    EXPECT_TRUE(SetWindowTextW(dialog, L"Print Spool Status (3 Copies)"));
    EXPECT_EQ(text_of(dialog), L"Print Spool Status (3 Copies)");
    // SetWindowTextW arrives as WM_SETTEXT and the read in text_of as WM_GETTEXT, both at the
    // procedure, and the WM_SETTEXT lParam is the very text passed.
    EXPECT_EQ(messages_to(dialog), (std::vector<UINT>{WM_SETTEXT, WM_GETTEXT}));
    EXPECT_EQ(reinterpret_cast<LPCWSTR>(received[0].lParam), std::wstring(L"Print Spool Status (3 Copies)"));

    // A procedure that handles a message itself leaves no work to the default.
    answer = TRUE;
    // With the fixture's answer at TRUE, the procedure claims WM_SETTEXT, so SendMessageW returns
    // that TRUE and the text stays unchanged.
    EXPECT_EQ(SendMessageW(dialog, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"ignored")), TRUE);
    // Reset before reading, or the procedure would also claim the WM_GETTEXT sent by text_of.
    answer = 0;
    EXPECT_EQ(text_of(dialog), L"Print Spool Status (3 Copies)");

    // Controls have no procedure of their own: the dialog's never sees their messages.
    received.clear();
    EXPECT_TRUE(SetDlgItemTextW(dialog, kPageText, L""));
    EXPECT_TRUE(received.empty());
}

TEST_F(Dialogs, ControlTextsAreReachedThroughTheirIds) {
    const HWND dialog = progress_dialog(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(SetDlgItemTextW(dialog, kCopiesText, L"Pagina corrente"));
    EXPECT_TRUE(SetDlgItemTextW(dialog, kPageText, nullptr));

    // Each case reads into a buffer prefilled with L'x'. The count returned excludes the
    // terminator, which is written even when no letter fits or the id is unknown. A buffer of 7
    // takes the 6 letters of "Pagina" plus the terminator; the null text set for kPageText reads
    // back as empty.
    const struct {
        int id;
        int buffer_max;
        UINT answer;
        std::wstring text;
    } cases[] = {
        {kCopiesText, 64, 15, L"Pagina corrente"},
        {kCopiesText, 7, 6, L"Pagina"},
        {kCopiesText, 1, 0, L""},
        {kPageText, 64, 0, L""},
        {IDCANCEL, 64, 6, L"Cancel"},
        {999, 64, 0, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "control " << c.id << ", buffer of " << c.buffer_max);
        std::vector<wchar_t> buffer(static_cast<std::size_t>(c.buffer_max), L'x');
        EXPECT_EQ(GetDlgItemTextW(dialog, c.id, buffer.data(), c.buffer_max), c.answer);
        EXPECT_EQ(std::wstring(buffer.data()), c.text);
    }
    EXPECT_EQ(GetWindowTextLengthW(GetDlgItem(dialog, kCopiesText)), 15);

    EXPECT_EQ(GetDlgItem(dialog, 999), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
    EXPECT_FALSE(SetDlgItemTextW(dialog, 999, L"nowhere"));
    EXPECT_EQ(GetDlgItem(GetDlgItem(dialog, kCopiesText), kCopiesText), nullptr);  // a control has no children
}

TEST_F(Dialogs, DestroyingADialogTakesItsControlsAndTheDialogsItOwns) {
    const HWND owner = progress_dialog(true);
    const HWND owned = progress_dialog(false, owner);
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(GetParent(owned), owner);
    EXPECT_EQ(GetActiveWindow(), owned);
    const HWND owned_bar = GetDlgItem(owned, kPageBar);

    EXPECT_TRUE(DestroyWindow(owned));
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_FALSE(IsWindow(owned_bar));
    EXPECT_EQ(messages_to(owned).back(), static_cast<UINT>(WM_DESTROY));
    EXPECT_EQ(GetActiveWindow(), owner);  // the owner takes over
    // Only the owned dialog and its controls went; the owner's eight windows remain.
    EXPECT_EQ(win32ui::windows().size(), 8u);

    const HWND second = progress_dialog(false, owner);
    const HWND owner_bar = GetDlgItem(owner, kPageBar);
    received.clear();
    EXPECT_TRUE(DestroyWindow(owner));
    EXPECT_TRUE(win32ui::windows().empty());
    EXPECT_EQ(GetActiveWindow(), nullptr);
    // Only dialogs have procedures, so the two records are the owner's WM_DESTROY and then the
    // second owned dialog's, none from controls.
    ASSERT_EQ(received.size(), 2u);  // the owner hears of its end before what it owns
    EXPECT_EQ(received[0].window, owner);
    EXPECT_EQ(received[1].window, second);

    // A destroyed window answers nothing and refuses everything.
    for (HWND gone : {owner, owner_bar, second}) {
        // Handles are never reused, so each stale handle stays invalid instead of reaching a later
        // window.
        EXPECT_FALSE(DestroyWindow(gone));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        EXPECT_EQ(SendMessageW(gone, PBM_STEPIT, 0, 0), 0);
        EXPECT_FALSE(SetWindowTextW(gone, L"late"));
        EXPECT_EQ(GetParent(gone), nullptr);
    }
}

// Test procedure that destroys its dialog while it is being initialised; answering 0 leaves every
// message to the default handling.
INT_PTR destroys_itself(HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) DestroyWindow(window);
    return 0;
}

TEST_F(Dialogs, TemplatesThatAreMissingOrNameAnUnknownClassMakeNoWindow) {
    const HMODULE without_table = LoadLibraryW(wide(modules_folder() / "libwin32_probe.so").c_str());
    ASSERT_NE(without_table, nullptr);
    const struct {
        const char* what;
        HINSTANCE module;
        LPCWSTR name;
        DLGPROC proc;
        DWORD error;
    } cases[] = {
        {"no template 999", m_library, MAKEINTRESOURCEW(999), nullptr, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a named template", m_library, L"PROGRESS", nullptr, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a control of an unknown class", m_library, MAKEINTRESOURCEW(201), nullptr, ERROR_CANNOT_FIND_WND_CLASS},
        {"a library without resources", without_table, MAKEINTRESOURCEW(200), nullptr, ERROR_RESOURCE_DATA_NOT_FOUND},
        {"a made-up module", reinterpret_cast<HINSTANCE>(0x1234), MAKEINTRESOURCEW(200), nullptr,
         ERROR_INVALID_HANDLE},
        {"a dialog its procedure destroys", m_library, MAKEINTRESOURCEW(200), destroys_itself, ERROR_SUCCESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset per case so a check cannot pass on an error left by the previous case; the
        // self-destroying dialog's error is not checked.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(CreateDialogParamW(c.module, c.name, nullptr, c.proc, 0), nullptr);
        if (c.error != ERROR_SUCCESS) {
            EXPECT_EQ(GetLastError(), c.error);
        }
        // A failed creation leaves no partly built dialog or controls behind and activates
        // nothing.
        EXPECT_TRUE(win32ui::windows().empty());
        EXPECT_EQ(GetActiveWindow(), nullptr);
    }
    EXPECT_TRUE(FreeLibrary(without_table));
}

TEST_F(Dialogs, ChildWindowsNeedAnExistingParentAndAKnownClass) {
    const HWND dialog = progress_dialog(false);
    const HMENU id = reinterpret_cast<HMENU>(7);
    const struct {
        LPCWSTR class_name;
        HWND parent;
        DWORD error;
    } refused[] = {
        {L"msctls_trackbar99", dialog, ERROR_CANNOT_FIND_WND_CLASS},
        {nullptr, dialog, ERROR_CANNOT_FIND_WND_CLASS},
        {PROGRESS_CLASSW, nullptr, ERROR_INVALID_WINDOW_HANDLE},
        {PROGRESS_CLASSW, reinterpret_cast<HWND>(0x99), ERROR_INVALID_WINDOW_HANDLE},
    };
    // A null class name is refused like an unknown one, and a child with no parent, or with a
    // handle the tree never made, is refused as an invalid handle.
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << "parent " << c.parent);
        EXPECT_EQ(CreateWindowExW(0, c.class_name, L"", WS_CHILD, 0, 0, 10, 10, c.parent, id, nullptr, nullptr),
                  nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    // Class names are known in any case, and kept in the class's own spelling.
    const HWND bar = CreateWindowExW(0, L"MSCTLS_Progress32", nullptr, WS_CHILD | WS_DISABLED, 1, 2, 30, 40, dialog,
                                     id, nullptr, nullptr);
    const auto state = win32ui::window(bar);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->class_name, PROGRESS_CLASSW);
    // A child's HMENU carries its id, so the 7 cast above comes back as the id GetDlgItem finds.
    EXPECT_EQ(state->id, 7);
    EXPECT_FALSE(state->visible);
    EXPECT_FALSE(state->enabled);
    // Position 1, 2 and size 30 by 40 give the rectangle 1, 2, 1 + 30, 2 + 40. Without WS_VISIBLE
    // the bar stays hidden, and WS_DISABLED leaves it disabled.
    EXPECT_TRUE(state->rect == (RECT{1, 2, 31, 42}));
    EXPECT_TRUE(std::holds_alternative<ProgressBar>(state->control));
    EXPECT_EQ(GetDlgItem(dialog, 7), bar);
}

TEST_F(Dialogs, EndDialogHidesAModelessDialogWithoutDestroyingIt) {
    const HWND dialog = progress_dialog(false);
    EXPECT_TRUE(EndDialog(dialog, IDCANCEL));
    EXPECT_TRUE(IsWindow(dialog));
    // EndDialog hides the modeless dialog, and with no other dialog shown nothing is active; an
    // unknown handle is refused.
    EXPECT_FALSE(win32ui::window(dialog)->visible);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_FALSE(EndDialog(reinterpret_cast<HWND>(0x99), IDOK));
}

TEST_F(Dialogs, DialogUnitsFollowTheFontOfTheDialog) {
    const HWND small_font = progress_dialog(false);  // 8 points
    const HWND large_font = CreateDialogParamW(m_library, MAKEINTRESOURCEW(202), nullptr, nullptr, 0);  // 9 points
    ASSERT_NE(large_font, nullptr);
    EXPECT_FALSE(win32ui::window(large_font)->visible);  // a template without WS_VISIBLE stays hidden
    // The hidden dialog does not take activation from the visible one.
    EXPECT_EQ(GetActiveWindow(), small_font);
    EXPECT_TRUE(win32ui::window(large_font)->rect == (RECT{18, 18, 228, 88}));

    const struct {
        HWND dialog;
        RECT units;
        RECT pixels;
    } cases[] = {
        {small_font, {4, 8, 8, 16}, {6, 13, 12, 26}},
        {small_font, {1, 1, 3, 3}, {2, 2, 5, 5}},  // 1.5 and 1.625 round up; 4.5 rounds away from zero
        // Liberation Sans at 9 points measures 7 across and 14 down.
        {large_font, {4, 8, 8, 16}, {7, 14, 14, 28}},
        {large_font, {-4, -8, 0, 0}, {-7, -14, 0, 0}},
    };
    // x maps by across/4 and y by down/8. At 9 points, 4 units across give 4 × 7 / 4 = 7 pixels
    // and 8 down give 8 × 14 / 8 = 14; negative units map the same way.
    for (const auto& c : cases) {
        RECT rect = c.units;
        EXPECT_TRUE(MapDialogRect(c.dialog, &rect));
        EXPECT_TRUE(rect == c.pixels) << rect.left << ' ' << rect.top << ' ' << rect.right << ' ' << rect.bottom;
    }
    RECT rect{};
    EXPECT_FALSE(MapDialogRect(GetDlgItem(small_font, kPageText), &rect));  // a control has no font of its own
}

TEST_F(Dialogs, HeadlessBackendRecordsEveryWindowItsTextsAndEachBarChange) {
    const HWND dialog = progress_dialog(false);
    const HWND bar = GetDlgItem(dialog, kPageBar);
    SetWindowTextW(dialog, L"Print Spool Status (2 Copies)");
    SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 3));
    for (int step = 0; step < 4; ++step) SendMessageW(bar, PBM_STEPIT, 0, 0);
    SendMessageW(bar, PBM_SETPOS, 0, 0);  // no change: not recorded
    DestroyWindow(dialog);

    const auto windows = win32ui::recorded_windows();
    // Destroyed windows are still recorded, each with every text it showed; index 2 was never
    // renamed, so it holds only its template text.
    ASSERT_EQ(windows.size(), 7u);
    EXPECT_EQ(windows[0].last.handle, dialog);
    EXPECT_EQ(windows[0].texts, (std::vector<std::wstring>{L"Progress", L"Print Spool Status (2 Copies)"}));
    EXPECT_TRUE(windows[0].last.visible);
    EXPECT_EQ(windows[2].texts, (std::vector<std::wstring>{L"Current Page"}));
    for (const auto& window : windows) EXPECT_TRUE(window.destroyed) << window.last.id;
    EXPECT_EQ(windows[6].last.handle, bar);
    // The last state survives destruction: the position is 0, from the wrapping step.
    EXPECT_EQ(std::get<ProgressBar>(windows[6].last.control).position, 0);

    const auto updates = win32ui::recorded_bar_updates();
    // The bar records one update at creation, at 0 with the default high of 100, and one for
    // PBM_SETRANGE to 0..3. Steps then reach 1, 2 and 3, and the fourth step passes the high bound
    // and wraps to the low bound, 0.
    const int positions[] = {0, 0, 1, 2, 3, 0};  // step 1, range 0..3, four steps
    ASSERT_EQ(updates.size(), std::size(positions));
    for (std::size_t index = 0; index < updates.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(updates[index].bar, bar);
        EXPECT_EQ(updates[index].id, kPageBar);
        EXPECT_EQ(updates[index].state.position, positions[index]);
    }
    EXPECT_EQ(updates[0].state.high, 100);
    EXPECT_EQ(updates[1].state.high, 3);

    win32ui::clear_recorded();
    EXPECT_TRUE(win32ui::recorded_windows().empty());
    EXPECT_TRUE(win32ui::recorded_bar_updates().empty());
}

using Bitmaps = WindowTest;

TEST_F(Bitmaps, LoadedFromTheResourcesWithTheirSizeAndPixels) {
    const HBITMAP bitmap = LoadBitmapW(m_library, MAKEINTRESOURCEW(300));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    EXPECT_EQ(GetObjectW(bitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmHeight, 3);
    // At 32 bits a pixel, a row of 2 pixels takes 8 bytes and 3 rows take 24. That is all
    // GetBitmapBits copies into the 32-byte buffer, so the last two entries stay zero.
    EXPECT_EQ(info.bmWidthBytes, 8);
    EXPECT_EQ(info.bmBitsPixel, 32);

    DWORD pixels[8] = {};
    EXPECT_EQ(GetBitmapBits(bitmap, sizeof(pixels), pixels), 24);
    const DWORD expected[8] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(pixels), std::end(pixels), std::begin(expected)));
    DWORD first[2] = {};
    // Four bytes take only the first pixel, leaving first[1] untouched.
    EXPECT_EQ(GetBitmapBits(bitmap, 4, first), 4);  // a short buffer takes what fits
    EXPECT_EQ(first[0], 0xFF0000u);
    EXPECT_EQ(first[1], 0u);
    // A buffer smaller than BITMAP gets nothing and the call answers 0.
    EXPECT_EQ(GetObjectW(bitmap, sizeof(info) - 1, &info), 0);

    EXPECT_TRUE(DeleteObject(bitmap));
    // A deleted bitmap is stale: a second delete and any query fail.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(GetObjectW(bitmap, sizeof(info), &info), 0);
    EXPECT_EQ(LoadBitmapW(m_library, MAKEINTRESOURCEW(301)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

}  // namespace
