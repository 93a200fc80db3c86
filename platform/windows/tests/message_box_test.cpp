/*
 * Checks MessageBoxW under the two win32ui backends: headless, which records each box and returns
 * a scripted or default answer, and terminal, which prints one line per box on stderr and records
 * nothing. The backend, the record and the queue of scripted answers are process-wide state. The
 * fixture therefore clears the record before each test and restores the headless backend
 * afterwards, so no test sees what an earlier one left behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "win32_ui.h"
#include "windows.h"

namespace {

class MessageBoxes : public testing::Test {
protected:
    void SetUp() override { win32ui::clear_recorded(); }
    void TearDown() override {
        // Without this reset, a test that switched to the terminal backend would leave it switched
        // for later tests, which assume headless is the default.
        win32ui::set_backend(win32ui::Backend::headless);
        win32ui::clear_recorded();
    }
};

TEST_F(MessageBoxes, HeadlessIsTheDefaultAndRecordsEveryBox) {
    EXPECT_EQ(win32ui::backend(), win32ui::Backend::headless);
    // Any non-null value serves as the owner, because the test only checks that the recorded box
    // keeps it unchanged.
    const HWND owner = reinterpret_cast<HWND>(0x42);
    EXPECT_EQ(MessageBoxW(owner, L"DLL not found: VarnoRes.dll", L"Varno", MB_OK | MB_ICONERROR), IDOK);
    // With no scripted answer waiting, a Yes/No box answers IDYES.
    EXPECT_EQ(MessageBoxW(nullptr, L"Replace?", nullptr, MB_YESNO | MB_ICONQUESTION), IDYES);

    const auto& boxes = win32ui::recorded_message_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, owner);
    EXPECT_EQ(boxes[0].text, L"DLL not found: VarnoRes.dll");
    EXPECT_EQ(boxes[0].caption, L"Varno");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(boxes[1].owner, nullptr);
    // A null caption is recorded as "Error", the same default the terminal backend prints in the
    // last case below.
    EXPECT_EQ(boxes[1].caption, L"Error");
    EXPECT_EQ(boxes[1].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
}

TEST_F(MessageBoxes, ScriptedAnswersAreUsedInOrder) {
    // Scripted answers queue first in, first out, and each box takes the next one.
    win32ui::push_answer(IDNO);
    win32ui::push_answer(IDCANCEL);
    EXPECT_EQ(MessageBoxW(nullptr, L"first", L"c", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, L"second", L"c", MB_OKCANCEL), IDCANCEL);
    // The queue is empty by now, so the OK/Cancel box falls back to its default, IDOK.
    EXPECT_EQ(MessageBoxW(nullptr, L"third", L"c", MB_OKCANCEL), IDOK);

    win32ui::push_answer(IDNO);
    // clear_recorded empties the answer queue as well as the record, so the IDNO pushed above
    // never reaches the next box.
    win32ui::clear_recorded();
    EXPECT_TRUE(win32ui::recorded_message_boxes().empty());
    EXPECT_EQ(MessageBoxW(nullptr, L"after clearing", L"c", MB_YESNO), IDYES);
}

TEST_F(MessageBoxes, TerminalPrintsOneLineOnStderr) {
    win32ui::set_backend(win32ui::Backend::terminal);
    // Each case pairs a box type and caption with the exact line expected on stderr: a bracketed
    // icon word when an icon flag is set, then caption, colon and text.
    const struct {
        UINT type;
        LPCWSTR caption;
        std::string line;
        int answer;
    } cases[] = {
        {MB_OK | MB_ICONERROR, L"Varno", "[error] Varno: Ci\xc3\xa1n\n", IDOK},
        {MB_OK | MB_ICONWARNING, L"Varno", "[warning] Varno: Ci\xc3\xa1n\n", IDOK},
        {MB_OK | MB_ICONINFORMATION, L"Varno", "[information] Varno: Ci\xc3\xa1n\n", IDOK},
        {MB_YESNO | MB_ICONQUESTION, L"Varno", "[question] Varno: Ci\xc3\xa1n\n", IDYES},
        {MB_OK, L"Varno", "Varno: Ci\xc3\xa1n\n", IDOK},
        {MB_OK, nullptr, "Error: Ci\xc3\xa1n\n", IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Capture starts afresh for each box so that each captured string holds only that box's
        // line.
        testing::internal::CaptureStderr();
        const int answer = MessageBoxW(nullptr, L"Ci\u00e1n", c.caption, c.type);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(answer, c.answer);
    }
    // The terminal backend records nothing.
    EXPECT_TRUE(win32ui::recorded_message_boxes().empty());
}

}  // namespace
