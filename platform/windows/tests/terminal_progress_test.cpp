#include <string>

#include "window_fixture.h"

namespace {

using namespace win32_test;
using namespace std::chrono_literals;

// The terminal backend with a clock the test moves.
class TerminalProgress : public WindowTest {
protected:
    void use_terminal(bool is_terminal) {
        win32ui::set_backend(win32ui::Backend::terminal);
        win32ui::set_terminal_settings({.is_terminal = is_terminal, .clock = [] { return now; }});
        testing::internal::CaptureStderr();
    }
    static void advance(std::chrono::milliseconds time) { now += time; }

    static std::chrono::steady_clock::time_point now;
};

std::chrono::steady_clock::time_point TerminalProgress::now{};

void set_position(HWND dialog, int bar, int position) {
    SendMessageW(GetDlgItem(dialog, bar), PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

// Draws over the former line; `former` is what it has to blank out.
std::string redraw(const std::string& line, const std::string& former = "") {
    return "\r" + line + std::string(former.size() > line.size() ? former.size() - line.size() : 0, ' ');
}

TEST_F(TerminalProgress, OnATerminalTheLineIsRedrawnInPlaceAtMostFiveTimesASecond) {
    use_terminal(true);
    const HWND dialog = progress_dialog(true);
    const std::string first = "Progress: Number of Copies 0% | Current Page 0%";

    SetWindowTextW(dialog, L"Print Spool Status (3 Copies)");  // too soon after the first drawing
    advance(100ms);
    set_position(dialog, kPageBar, 50);  // still too soon
    advance(150ms);
    SendMessageW(GetDlgItem(dialog, kCopiesBar), PBM_STEPIT, 0, 0);
    const std::string second = "Print Spool Status (3 Copies): Number of Copies 1% | Current Page 50%";
    advance(50ms);
    SetDlgItemTextW(dialog, kCopiesText, L"");  // too soon
    advance(100ms);
    set_position(dialog, kPageBar, 57);  // too soon
    advance(50ms);
    set_position(dialog, kPageBar, 58);  // 200 ms after the last drawing
    // A bar without a text above it shows its percentage alone.
    const std::string third = "Print Spool Status (3 Copies): 1% | Current Page 58%";
    set_position(dialog, kPageBar, 100);  // too soon, but the end shows it
    DestroyWindow(dialog);
    const std::string last = "Print Spool Status (3 Copies): 1% | Current Page 100%";

    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              redraw(first) + redraw(second, first) + redraw(third, second) + redraw(last, third) + "\n");
}

TEST_F(TerminalProgress, OtherwisePlainLinesShowTheStartEachQuarterAndTheEnd) {
    use_terminal(false);
    // A dialog without progress bars is not shown.
    DestroyWindow(CreateDialogParamW(m_library, MAKEINTRESOURCEW(kProgressTemplate), nullptr, nullptr, 0));

    const HWND dialog = progress_dialog(false);
    SetDlgItemTextW(dialog, kCopiesText, L"Current Page");
    SetDlgItemTextW(dialog, kPageText, L"");
    const HWND bar = GetDlgItem(dialog, kPageBar);
    SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 8));
    for (int step = 0; step < 8; ++step) SendMessageW(bar, PBM_STEPIT, 0, 0);
    DestroyWindow(dialog);  // ends as last shown: no line of its own

    const HWND second = progress_dialog(false);
    SetWindowTextW(second, L"Estado Cola de Impresi\u00f3n (2 Copias)");
    // A text with no bar below it is shown on its own.
    set_position(second, kPageBar, 10);  // within the first quarter: the start
    set_position(second, kPageBar, 30);
    set_position(second, kPageBar, 40);  // the same quarter
    DestroyWindow(second);

    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Progress: Current Page 0%\n"
              "Progress: Current Page 25%\n"
              "Progress: Current Page 50%\n"
              "Progress: Current Page 75%\n"
              "Progress: Current Page 100%\n"
              "Estado Cola de Impresi\xc3\xb3n (2 Copias): Number of Copies 10% | Current Page\n"
              "Estado Cola de Impresi\xc3\xb3n (2 Copias): Number of Copies 30% | Current Page\n"
              "Estado Cola de Impresi\xc3\xb3n (2 Copias): Number of Copies 40% | Current Page\n");
}

TEST_F(TerminalProgress, AMessageBoxEndsTheProgressLineFirst) {
    use_terminal(true);
    const HWND dialog = progress_dialog(false);
    MessageBoxW(nullptr, L"QX_PENG56.DLL has not been installed.", L"Serious Mervane error", MB_OK | MB_ICONERROR);
    advance(1s);
    set_position(dialog, kPageBar, 20);
    DestroyWindow(dialog);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\rProgress: Number of Copies 0% | Current Page\n"
              "[error] Serious Mervane error: QX_PENG56.DLL has not been installed.\n"
              "\rProgress: Number of Copies 20% | Current Page\n");
}

}  // namespace
