// Modal dialogs of the MFC subset driven by the headless backend's script.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "afxdlgs.h"
#include "afxwin.h"
#include "afxcmn.h"
#include "win32_resources.h"
#include "win32_ui.h"

namespace {

// The same id names the template in the resource table and is passed by EveryControlDialog's
// constructor, so the two must match.
constexpr UINT kTemplate = 300;
constexpr DWORD shown = WS_CHILD | WS_VISIBLE;

// The group box takes id -1. WS_GROUP on 1010 starts the radio group and WS_GROUP on 1020 ends it,
// so 1010 and 1011 form one group. Box 1020 is owner-drawn with CBS_HASSTRINGS, which lets
// SwatchBox::DrawItem read each entry's text back with GetLBText.
const DIALOG_ITEM items[] = {
    {-1, L"BUTTON", L"Options", 4, 4, 200, 120, shown | BS_GROUPBOX},
    {1001, L"BUTTON", L"Apply", 10, 14, 80, 10, shown | WS_TABSTOP | BS_AUTOCHECKBOX},
    {1010, L"BUTTON", L"First", 10, 28, 80, 10, shown | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON},
    {1011, L"BUTTON", L"Second", 10, 40, 80, 10, shown | BS_AUTORADIOBUTTON},
    {1020, L"COMBOBOX", nullptr, 100, 14, 90, 80,
     shown | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL},
    {1021, L"COMBOBOX", nullptr, 100, 32, 90, 80, shown | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL},
    {1030, L"EDIT", nullptr, 100, 50, 40, 12, shown | WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER},
    {1040, L"msctls_trackbar32", L"Slider1", 10, 70, 120, 15, shown | WS_TABSTOP | TBS_AUTOTICKS},
    {1050, L"STATIC", L"Label", 140, 70, 50, 8, shown | SS_LEFT},
    {1060, L"BUTTON", L"Browse...", 10, 100, 50, 14, shown | WS_TABSTOP | BS_PUSHBUTTON},
    {IDOK, L"BUTTON", L"OK", 100, 130, 50, 14, shown | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, L"BUTTON", L"Cancel", 155, 130, 50, 14, shown | WS_TABSTOP | BS_PUSHBUTTON},
};

const DIALOG_RESOURCE dialogs[] = {{kTemplate, L"Every Control", L"MS Sans Serif", 8,
                                    WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0, 0, 210, 150, items,
                                    std::size(items)}};

// Only the dialog members are set, and the rest keep their defaults.
const RESOURCE_TABLE resources{.dialogs = dialogs, .dialog_count = std::size(dialogs)};

}  // namespace

// The test program itself carries the template: a dialog of a module takes
// its template from the module's own resources.
WIN32_RESOURCES(resources)

namespace {

// An owner-drawn box: a red swatch and the entry's text.
class SwatchBox : public CComboBox {
public:
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        // An itemID of -1 means there is no entry to draw, for example while nothing is selected.
        if (item->itemID == static_cast<UINT>(-1)) return;
        CDC* const dc = CDC::FromHandle(item->hDC);
        CString text;
        GetLBText(static_cast<int>(item->itemID), text);
        dc->SetBkColor(GetSysColor(COLOR_WINDOW));
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        const RECT& box = item->rcItem;
        // The swatch is a square of side h, inset 2 pixels from the item's top, bottom and left.
        // For a 16-pixel item, h is 12, the swatch spans left+2 to left+14, and the text starts at
        // left+17.
        const int h = box.bottom - box.top - 4;
        // ETO_OPAQUE fills the whole item rectangle with the background, so the text must be drawn
        // before the swatch; otherwise the fill would paint over it.
        dc->ExtTextOut(box.left + h + 5, box.top, ETO_OPAQUE | ETO_CLIPPED, &box, text);
        const RECT swatch{box.left + 2, box.top + 2, box.left + 2 + h, box.bottom - 2};
        CBrush brush(RGB(0xFF, 0, 0));
        dc->FillRect(&swatch, &brush);
        dc->FrameRect(&swatch, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
        if ((item->itemState & ODS_FOCUS) != 0) dc->DrawFocusRect(&box);
        // The test reads this flag to confirm that the owner-draw path ran at least once.
        drawn = true;
    }
    bool drawn = false;
};

class EveryControlDialog : public CDialog {
public:
    EveryControlDialog() : CDialog(kTemplate) {}

    // Handlers append one string each, so a test can compare the whole order of notifications with
    // one vector.
    std::vector<std::string> events;
    int apply = 0;
    int number = 0;
    CString choice;
    CString chosen_file;
    int custom_draws = 0;
    SwatchBox swatches;
    CSliderCtrl slider;
    CComboBox names;
    CEdit digits;

protected:
    // On start-up this pushes apply, choice and number into the controls, and on OK it reads them
    // back. A non-integer in 1030 makes DDX_Text fail, which keeps the dialog open.
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Check(exchange, 1001, apply);
        DDX_Control(exchange, 1020, swatches);
        DDX_Control(exchange, 1040, slider);
        DDX_Control(exchange, 1021, names);
        DDX_Control(exchange, 1030, digits);
        DDX_CBString(exchange, 1021, choice);
        DDX_Text(exchange, 1030, number);
    }

    BOOL OnInitDialog() override {
        // The base OnInitDialog runs the first exchange, which attaches the control members used
        // below, so it must come first. It also writes "0" into the edit box, which shows up as
        // the first "update 0" event.
        CDialog::OnInitDialog();
        for (const wchar_t* colour : {L"Red", L"Other"}) swatches.AddString(colour);
        swatches.SetCurSel(0);
        for (const wchar_t* name : {L"Alpha", L"Beta", L"Gamma"}) names.AddString(name);
        names.SetCurSel(0);
        slider.SetRange(-5, 5);
        // With a range of -5 to 5, a frequency of 5 gives ticks at -5, 0 and 5.
        slider.SetTicFreq(5);
        slider.SetPos(0);
        digits.LimitText(3);
        // Checks 1010 and unchecks every other button from 1010 to 1011.
        CheckRadioButton(1010, 1011, 1010);
        return TRUE;
    }

    // The auto check box has already toggled when the click arrives, so the first click reports 1.
    afx_msg void OnApply() { events.push_back("apply " + std::to_string(IsDlgButtonChecked(1001))); }
    afx_msg void OnSecond() { events.push_back("second"); }
    // Reports the index of the selection. This fires only when the selection changes, unlike
    // OnCloseUp.
    afx_msg void OnChoice() { events.push_back("choice " + std::to_string(names.GetCurSel())); }
    afx_msg void OnCloseUp() { events.push_back("closeup"); }
    // Fires once per edit change, so typing "-7" into an empty box gives "update -" and then
    // "update -7".
    afx_msg void OnEditUpdate() {
        CString text;
        GetDlgItemText(1030, text);
        events.push_back("update " + std::string(text.str().begin(), text.str().end()));
    }
    // A result of 0 asks for default drawing; each paint is counted.
    afx_msg void OnSliderDraw(NMHDR*, LRESULT* result) {
        ++custom_draws;
        *result = 0;
    }
    // Reports the position after the drag has ended.
    afx_msg void OnSliderReleased(NMHDR*, LRESULT*) { events.push_back("released " + std::to_string(slider.GetPos())); }
    afx_msg void OnSliderMemory(NMHDR*, LRESULT* result) {
        events.push_back("out of memory");
        *result = 0;
    }
    afx_msg BOOL OnHelpInfo(HELPINFO* help) {
        events.push_back("help " + std::to_string(help->iCtrlId));
        // TRUE marks the help request as handled.
        return TRUE;
    }
    // Opens a file dialog and then a message box. Under the script, each takes the next waiting
    // answer line in that order.
    afx_msg void OnBrowse() {
        CFileDialog dialog(TRUE, L"px_", L"*.px_", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                           L"Definitions (*.px_)|*.px_||", this);
        dialog.m_ofn.lpstrTitle = L"Pick a file";
        // chosen_file changes only on IDOK, so a cancelled dialog keeps the earlier choice.
        if (dialog.DoModal() == IDOK) chosen_file = dialog.GetPathName();
        events.push_back(MessageBox(L"Really?", L"Question", MB_YESNO) == IDYES ? "yes" : "no");
    }

    DECLARE_MESSAGE_MAP()
};

// Routes button clicks, combo and edit notifications and track bar WM_NOTIFY codes by control id,
// plus WM_HELPINFO, to the handlers above.
BEGIN_MESSAGE_MAP(EveryControlDialog, CDialog)
    ON_BN_CLICKED(1001, &EveryControlDialog::OnApply)
    ON_BN_CLICKED(1011, &EveryControlDialog::OnSecond)
    ON_BN_CLICKED(1060, &EveryControlDialog::OnBrowse)
    ON_CBN_SELCHANGE(1021, &EveryControlDialog::OnChoice)
    ON_CBN_CLOSEUP(1021, &EveryControlDialog::OnCloseUp)
    ON_EN_UPDATE(1030, &EveryControlDialog::OnEditUpdate)
    ON_NOTIFY(NM_CUSTOMDRAW, 1040, &EveryControlDialog::OnSliderDraw)
    ON_NOTIFY(NM_RELEASEDCAPTURE, 1040, &EveryControlDialog::OnSliderReleased)
    ON_NOTIFY(NM_OUTOFMEMORY, 1040, &EveryControlDialog::OnSliderMemory)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

class ModalDialogs : public testing::Test {
protected:
    void SetUp() override { win32ui::clear_recorded(); }
    void TearDown() override {
        // DoModal must destroy every window it made before returning.
        EXPECT_TRUE(win32ui::windows().empty());
        // An empty script clears any lines a failed test left, so they cannot drive the next test.
        win32ui::set_script("");
        win32ui::clear_recorded();
    }

    // The last state of control `id` as the headless backend recorded it.
    static win32ui::WindowState last_state(int id) {
        // Searches the recorded windows in order and returns the final state of the first one with
        // this id. If none matches, it reports a failure and returns a default state.
        for (const win32ui::RecordedWindow& window : win32ui::recorded_windows())
            if (window.last.id == id) return window.last;
        ADD_FAILURE() << "no control " << id;
        return {};
    }
};

TEST_F(ModalDialogs, TheScriptDrivesEveryControlAndOkKeepsTheExchangedValues) {
    // set_script returns an empty string when every line parses, and the error text otherwise.
    ASSERT_EQ(win32ui::set_script("# every control once\n"
                                  "click 1001\n"
                                  "click 1011\n"
                                  "select 1021 \"Gamma\"\n"
                                  "select 1021 #2\n"
                                  "clear 1030\n"
                                  "type 1030 \"-7\"\n"
                                  "drag 1040 2\n"
                                  "focus 1001\n"
                                  "press F1\n"
                                  "press OK\n"),
              "");
    EveryControlDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(win32ui::script_errors().empty());
    // Selecting "Gamma" and then #2 chooses index 2 twice. The second selection closes up without
    // changing anything, hence two "closeup" events but one "choice 2". Pressing F1 with 1001
    // focused gives "help 1001".
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"update 0",  // the first exchange
                                                       "apply 1", "second", "choice 2", "closeup",
                                                       "closeup",  // the same entry again: no change
                                                       "update ", "update -", "update -7", "released 2",
                                                       "help 1001"}));
    EXPECT_EQ(dialog.apply, 1);
    EXPECT_EQ(dialog.number, -7);
    EXPECT_EQ(dialog.choice, CString(L"Gamma"));
    EXPECT_EQ(last_state(1010).control.index(), last_state(1011).control.index());
    // 1010 and 1011 are auto radio buttons in one group, so clicking 1011 unchecked 1010.
    EXPECT_FALSE(std::get<win32ui::Button>(last_state(1010).control).checked);
    EXPECT_TRUE(std::get<win32ui::Button>(last_state(1011).control).checked);
    const auto bar = std::get<win32ui::TrackBar>(last_state(1040).control);
    EXPECT_EQ(bar.min, -5);
    EXPECT_EQ(bar.max, 5);
    EXPECT_EQ(bar.position, 2);
    // The first showing, each position passed while dragging, and the loss
    // of the focus paint.
    EXPECT_EQ(dialog.custom_draws, 1 + 2 + 1);
    // Once DoModal has returned, the member controls are no longer attached to any window.
    EXPECT_EQ(dialog.slider.m_hWnd, nullptr);
}

TEST_F(ModalDialogs, TrackBarTicksAndNotificationsReachTheMap) {
    ASSERT_EQ(win32ui::set_script("press CANCEL\n"), "");
    EveryControlDialog dialog;
    // Probe overrides OnInitDialog to read the tick count and send a notification while the dialog
    // is live.
    struct Probe : EveryControlDialog {
        BOOL OnInitDialog() override {
            EveryControlDialog::OnInitDialog();
            ticks = slider.GetNumTics();
            NMHDR header{slider.m_hWnd, 1040, NM_OUTOFMEMORY};
            // WM_NOTIFY sent directly reaches the ON_NOTIFY entry for NM_OUTOFMEMORY on 1040.
            SendMessage(WM_NOTIFY, 1040, reinterpret_cast<LPARAM>(&header));
            return TRUE;
        }
        UINT ticks = 0;
    } probe;
    EXPECT_EQ(probe.DoModal(), IDCANCEL);
    EXPECT_EQ(probe.ticks, 3u);  // -5, 0 and 5
    // "update 0" comes first because the base OnInitDialog ran its exchange before the
    // notification was sent.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"update 0", "out of memory"}));
}

TEST_F(ModalDialogs, AFailedExchangeKeepsTheDialogOpen) {
    // Typing "x" makes the exchange fail on OK. The dialog then shows an integer warning, "answer
    // OK" closes that warning, and the dialog stays open for the next lines.
    ASSERT_EQ(win32ui::set_script("type 1030 \"x\"\n"
                                  "press OK\n"
                                  "answer OK\n"
                                  "clear 1030\n"
                                  "type 1030 \"1234\"\n"
                                  "press OK\n"),
              "");
    EveryControlDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(win32ui::script_errors().empty());
    // Only the failed exchange shows a box.
    ASSERT_EQ(win32ui::recorded_message_boxes().size(), 1u);
    EXPECT_EQ(win32ui::recorded_message_boxes()[0].text, L"Please enter an integer.");
    // The limit of 3 characters stopped the fourth key.
    EXPECT_EQ(dialog.number, 123);
}

TEST_F(ModalDialogs, FileDialogsAndMessageBoxesTakeTheirAnswersFromTheScript) {
    // A real file is needed because the dialog asks that the chosen file exist.
    const std::string existing = testing::TempDir() + "chosen.px_";
    std::ofstream(existing) << "data";
    // The first click's file dialog refuses the missing folder and shows a box, which "answer OK"
    // closes. The next answer drops the 4 characters of ".px_", and the dialog restores them from
    // the default extension. "answer NO" then goes to the "Really?" box. The second click is
    // cancelled.
    ASSERT_EQ(win32ui::set_script("click 1060\n"
                                  "answer \"/no/such/folder/file.px_\"\n"  // refused: the folder does not exist
                                  "answer OK\n"
                                  "answer \"" + existing.substr(0, existing.size() - 4) + "\"\n"  // the extension is added
                                  "answer NO\n"
                                  "click 1060\n"
                                  "cancel\n"
                                  "press CANCEL\n"),
              "");
    EveryControlDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(win32ui::script_errors().empty());
    // Only the first, accepted file dialog set chosen_file; the cancelled one left it unchanged.
    EXPECT_EQ(dialog.chosen_file.str(), std::wstring(existing.begin(), existing.end()));
    // The second box had no answer in the script: its default, Yes.
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"update 0", "no", "yes"}));
    // The refused path, then the "Really?" box after each of the two file dialogs.
    ASSERT_EQ(win32ui::recorded_message_boxes().size(), 3u);
    EXPECT_EQ(win32ui::recorded_message_boxes()[0].text,
              L"/no/such/folder/file.px_\nPath does not exist.\nCheck the path and try again.");
    const auto files = win32ui::recorded_file_dialogs();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_FALSE(files[0].save);
    EXPECT_EQ(files[0].title, L"Pick a file");
    EXPECT_EQ(files[0].file_name, L"*.px_");
    // The trailing "||" of the filter is not kept.
    EXPECT_EQ(files[0].filter, L"Definitions (*.px_)|*.px_");
    EXPECT_EQ(files[0].default_extension, L"px_");
    // The cancelled dialog records no answer.
    EXPECT_FALSE(files[1].answer.has_value());
}

TEST_F(ModalDialogs, OwnerDrawnItemsAreDrawnIntoTheBoxPixels) {
    ASSERT_EQ(win32ui::set_script("press CANCEL\n"), "");
    EveryControlDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.swatches.drawn);
    const win32ui::WindowState box = last_state(1020);
    const RECT field = std::get<win32ui::ComboBox>(box.control).field;
    // The swatch: a black frame around red; the text right of it is dark.
    EXPECT_EQ(box.surface.pixel(field.left + 2, field.top + 2), RGB(0, 0, 0));
    EXPECT_EQ(box.surface.pixel(field.left + 5, field.top + 5), RGB(0xFF, 0, 0));
    const int h = field.bottom - field.top - 4;
    int dark = 0;
    // The scan starts at left+h+5, past the swatch, which ends at left+2+h. A red swatch pixel has
    // red 0xFF, so a red channel below 0x80 can only come from the text.
    for (int x = field.left + h + 5; x < field.right; ++x)
        for (int y = field.top; y < field.bottom; ++y)
            if (GetRValue(box.surface.pixel(x, y)) < 0x80) ++dark;
    EXPECT_GT(dark, 10);  // the glyphs of "Red"
}

TEST_F(ModalDialogs, AScriptThatEndsOrFailsEndsTheDialogAsCancelWithAnError) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"click 1001\n", "the script ended while dialog \"Every Control\" was open; it ends as Cancel"},
        {"click 1999\npress OK\n", "script line 1: dialog \"Every Control\" has no control 1999; dialog \"Every Control\" ends as Cancel"},
        {"select 1021 \"Delta\"\n", "script line 1: combo box has no entry \"Delta\"; dialog \"Every Control\" ends as Cancel"},
        {"answer OK\n", "script line 1: no message box, file dialog or colour dialog is waiting for this answer; dialog \"Every Control\" ends as Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case gets a fresh script. The dialog ends as Cancel, and exactly one error names
        // the line and the reason.
        ASSERT_EQ(win32ui::set_script(c.script), "");
        EveryControlDialog dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(win32ui::script_errors(), std::vector<std::string>{c.error});
        // After the failure, the rest of the script is dropped.
        EXPECT_EQ(win32ui::script_lines_left(), 0u);
    }
}

TEST_F(ModalDialogs, MalformedScriptLinesAreNamed) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"click 1001\nclik 1001\n", "script line 2: unknown command \"clik\""},
        {"type 1030 -7\n", "script line 1: a text in double quotes is wanted, not -7"},
        {"select 1021 \"open\n", "script line 1: a text without its closing quote"},
        {"press ENTER\n", "script line 1: \"ENTER\" is not one of the words of press"},
        {"drag 1040\n", "script line 1: drag takes 2 argument(s)"},
        {"click x\n", "script line 1: \"x\" is not a control id"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(win32ui::set_script(c.script), c.error);
        // A rejected script keeps none of its lines.
        EXPECT_EQ(win32ui::script_lines_left(), 0u);
    }
}

}  // namespace
