// Modal dialogs shown through the windowed backend: widgets where the tree
// puts its controls, screenshots, scripts played through the windows, and
// input given to the widgets as a person gives it.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "afxcmn.h"
#include "afxwin.h"
#include "win32_resources.h"
#include "win32_ui.h"

namespace {

constexpr UINT kTemplate = 300;
constexpr DWORD shown = WS_CHILD | WS_VISIBLE;
constexpr int kProbe = 1060;
constexpr int kHidden = 1070;
constexpr int kAsk = 1080;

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
    {kProbe, L"BUTTON", L"Probe", 10, 100, 50, 14, shown | WS_TABSTOP | BS_PUSHBUTTON},
    {kHidden, L"BUTTON", L"Hidden", 140, 100, 50, 14, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON},
    {kAsk, L"BUTTON", L"Ask", 70, 100, 50, 14, shown | WS_TABSTOP | BS_PUSHBUTTON},
    {IDOK, L"BUTTON", L"OK", 100, 130, 50, 14, shown | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, L"BUTTON", L"Cancel", 155, 130, 50, 14, shown | WS_TABSTOP | BS_PUSHBUTTON},
};

const DIALOG_RESOURCE dialogs[] = {{kTemplate, L"Every Control", L"MS Sans Serif", 8,
                                    WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0, 0, 210, 150, items,
                                    std::size(items)}};

const RESOURCE_TABLE resources{.dialogs = dialogs, .dialog_count = std::size(dialogs)};

}  // namespace

WIN32_RESOURCES(resources)

// Under LeakSanitizer: Qt's application object lives until the process
// ends, and the system libraries it drives keep blocks that no pointer the
// sanitizer scans refers to any more (fontconfig's font cache, D-Bus on X11).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

namespace {

// An owner-drawn box that paints its field red.
class RedBox : public CComboBox {
public:
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        CBrush brush(RGB(0xFF, 0, 0));
        CDC::FromHandle(item->hDC)->FillRect(&item->rcItem, &brush);
    }
};

// What the windows showed of one control while the dialog was up.
struct Shown {
    QRect geometry;
    QString text;
    bool visible = false;
    bool checked = false;
    bool focused = false;
};

// The top-level window of the tree's dialog of that caption.
QDialog* dialog_window(const QString& caption) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* const dialog = qobject_cast<QDialog*>(widget); dialog && dialog->windowTitle() == caption &&
                                                                 dialog->isVisible())
            return dialog;
    return nullptr;
}

template <typename Widget>
Widget* control_widget(int id) {
    QDialog* const dialog = dialog_window(QStringLiteral("Every Control"));
    return dialog == nullptr ? nullptr : dialog->findChild<Widget*>(QString::number(id));
}

class EveryControlDialog : public CDialog {
public:
    EveryControlDialog() : CDialog(kTemplate) {}

    int apply = 0;
    CString number;
    CString choice;
    int position = 0;
    std::map<int, Shown> shown_controls;  // by id, as the probe button found them
    int asked = 0;                        // the answer of the Ask button's box
    bool open_the_list = false;           // the probe opens the owner-drawn list and grabs it
    QImage open_list;
    RedBox swatches;
    CSliderCtrl slider;
    CComboBox names;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Check(exchange, 1001, apply);
        DDX_Control(exchange, 1020, swatches);
        DDX_Control(exchange, 1021, names);
        DDX_Control(exchange, 1040, slider);
        DDX_CBString(exchange, 1021, choice);
        DDX_Text(exchange, 1030, number);
        if (exchange->m_bSaveAndValidate) position = slider.GetPos();
    }

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        swatches.AddString(L"Red");
        swatches.SetCurSel(0);
        for (const wchar_t* name : {L"Alpha", L"Beta", L"Gamma"}) names.AddString(name);
        names.SetCurSel(0);
        slider.SetRange(0, 10);
        CheckRadioButton(1010, 1011, 1010);
        return TRUE;
    }

    // Reads the widgets of this dialog's window while it is shown.
    afx_msg void OnProbe() {
        QDialog* const window = dialog_window(QStringLiteral("Every Control"));
        if (window == nullptr) return;
        for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            bool is_id = false;
            const int id = child->objectName().toInt(&is_id);
            if (!is_id) continue;
            Shown found{child->geometry(), {}, child->isVisible(), false, child->hasFocus()};
            if (auto* const button = qobject_cast<QAbstractButton*>(child)) {
                found.text = button->text();
                found.checked = button->isChecked();
            } else if (auto* const combo = qobject_cast<QComboBox*>(child)) {
                found.text = combo->currentText();
            } else if (auto* const line = qobject_cast<QLineEdit*>(child)) {
                found.text = line->text();
            }
            shown_controls[id] = found;
        }
        if (auto* const combo = window->findChild<QComboBox*>(QStringLiteral("1020")); combo && open_the_list) {
            combo->showPopup();
            open_list = combo->view()->grab().toImage();
            combo->hidePopup();
        }
    }

    afx_msg void OnAsk() { asked = MessageBox(L"Really?", L"Question", MB_YESNO); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EveryControlDialog, CDialog)
    ON_BN_CLICKED(kProbe, &EveryControlDialog::OnProbe)
    ON_BN_CLICKED(kAsk, &EveryControlDialog::OnAsk)
END_MESSAGE_MAP()

class WindowedDialogs : public testing::Test {
protected:
    void SetUp() override {
        // No display needed: Qt's offscreen platform (unless the caller chose one).
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        win32ui::set_backend(win32ui::Backend::windowed);
        win32ui::clear_recorded();
        // Loads the backend and its application object (no dialog is shown yet).
        ASSERT_FALSE(win32ui::save_screenshot(nullptr, "/dev/null"));
        ASSERT_NE(QApplication::instance(), nullptr);
    }
    void TearDown() override {
        EXPECT_TRUE(win32ui::windows().empty());
        EXPECT_EQ(dialog_window(QStringLiteral("Every Control")), nullptr);
        win32ui::set_script("");
        win32ui::clear_recorded();
        win32ui::set_backend(win32ui::Backend::headless);
    }

    static QRect tree_rect(HWND dialog, int id) {
        const std::optional<win32ui::WindowState> control = win32ui::find_control(dialog, id);
        if (!control) return {};
        const RECT& r = control->rect;
        return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                static_cast<int>(r.bottom - r.top)};
    }
};

// Pixels of `area` in the image darker than mid grey.
int dark_pixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 0x80) ++dark;
    return dark;
}

TEST_F(WindowedDialogs, EveryControlIsShownAtItsRectangleAndTheScreenshotShowsIt) {
    const std::string png = testing::TempDir() + "every_control.png";
    std::filesystem::remove(png);
    ASSERT_EQ(win32ui::set_script("click 1060\nscreenshot \"" + png + "\"\npress CANCEL\n"), "");
    struct Keeper : EveryControlDialog {
        BOOL OnInitDialog() override {
            EveryControlDialog::OnInitDialog();
            for (int id : {1001, 1010, 1020, 1021, 1030, 1040, 1050, kProbe, kHidden, IDOK, IDCANCEL})
                rects[id] = tree_rect(m_hWnd, id);
            const std::optional<win32ui::WindowState> self = win32ui::window(m_hWnd);
            size = QSize(self->rect.right - self->rect.left, self->rect.bottom - self->rect.top);
            const auto box = std::get<win32ui::ComboBox>(win32ui::find_control(m_hWnd, 1020)->control);
            field = QRect(box.field.left, box.field.top, box.field.right - box.field.left,
                          box.field.bottom - box.field.top);
            return TRUE;
        }
        std::map<int, QRect> rects;
        QSize size;
        QRect field;
    } dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(win32ui::script_errors(), std::vector<std::string>{});

    const struct {
        int id;
        const char* text;
        bool visible;
    } expected[] = {
        {1001, "Apply", true}, {1010, "First", true},   {1021, "Alpha", true},       {kProbe, "Probe", true},
        {IDOK, "OK", true},    {IDCANCEL, "Cancel", true}, {kHidden, "Hidden", false},
    };
    for (const auto& c : expected) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(dialog.shown_controls.count(c.id), 1u);
        const Shown& shown = dialog.shown_controls[c.id];
        EXPECT_EQ(shown.geometry, dialog.rects[c.id]);
        EXPECT_EQ(shown.text, QString::fromUtf8(c.text));
        EXPECT_EQ(shown.visible, c.visible);
    }
    for (int id : {1020, 1030, 1040, 1050}) EXPECT_EQ(dialog.shown_controls[id].geometry, dialog.rects[id]) << id;
    EXPECT_TRUE(dialog.shown_controls[1010].checked);
    EXPECT_FALSE(dialog.shown_controls[1011].checked);

    QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), dialog.size);
    // The owner-drawn field shows the pixels the dialog drew: red.
    const QPoint red = dialog.rects[1020].topLeft() + dialog.field.center();
    EXPECT_EQ(QColor(image.pixel(red)), QColor(0xFF, 0, 0));
    // Texts are drawn where their controls are; the hidden button is not.
    for (int id : {1001, 1050, kProbe, IDOK}) EXPECT_GT(dark_pixels(image, dialog.rects[id]), 10) << id;
    EXPECT_EQ(dark_pixels(image, dialog.rects[kHidden]), 0);
}

TEST_F(WindowedDialogs, AScriptPlayedThroughTheWindowsChangesTheTree) {
    ASSERT_EQ(win32ui::set_script("click 1001\n"
                                  "click 1011\n"
                                  "type 1030 \"42\"\n"
                                  "select 1021 \"Beta\"\n"
                                  "drag 1040 3\n"
                                  "click 1060\n"
                                  "focus 1001\n"  // Enter on a focused push button would press it
                                  "press OK\n"),
              "");
    EveryControlDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(win32ui::script_errors(), std::vector<std::string>{});
    EXPECT_EQ(dialog.apply, 1);
    EXPECT_EQ(dialog.number, CString(L"42"));
    EXPECT_EQ(dialog.choice, CString(L"Beta"));
    EXPECT_EQ(dialog.position, 3);
    // The widgets followed the tree.
    EXPECT_TRUE(dialog.shown_controls[1001].checked);
    EXPECT_FALSE(dialog.shown_controls[1010].checked);
    EXPECT_TRUE(dialog.shown_controls[1011].checked);
    EXPECT_EQ(dialog.shown_controls[1030].text, QStringLiteral("42"));
    EXPECT_EQ(dialog.shown_controls[1021].text, QStringLiteral("Beta"));
}

// The focus rectangle is drawn where the tree's focus is: moved by a focus
// line, by a click, by typing.
TEST_F(WindowedDialogs, TheWidgetsFocusFollowsTheTreesFocus) {
    const struct {
        const char* script;
        int focused;
    } cases[] = {
        {"focus 1021\n", 1021},
        {"click 1001\n", 1001},
        {"type 1030 \"7\"\n", 1030},
        {"focus 1040\n", 1040},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_EQ(win32ui::set_script(std::string(c.script) + "click 1060\npress CANCEL\n"), "");
        EveryControlDialog dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(win32ui::script_errors(), std::vector<std::string>{});
        for (const auto& [id, shown] : dialog.shown_controls) EXPECT_EQ(shown.focused, id == c.focused) << id;
    }
}

// The open list of an owner-drawn box shows what the dialog draws for each
// entry (here: red), not the entries' texts.
TEST_F(WindowedDialogs, AnOpenOwnerDrawnListShowsTheDrawnEntries) {
    ASSERT_EQ(win32ui::set_script("click 1060\npress CANCEL\n"), "");
    EveryControlDialog dialog;
    dialog.open_the_list = true;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_FALSE(dialog.open_list.isNull());
    int red = 0;
    for (int y = 0; y < dialog.open_list.height(); ++y)
        for (int x = 0; x < dialog.open_list.width(); ++x)
            red += QColor(dialog.open_list.pixel(x, y)) == QColor(0xFF, 0, 0);
    // Most of the one entry's row is red.
    EXPECT_GT(red, dialog.open_list.width() * 4) << dialog.open_list.width() << "x" << dialog.open_list.height();
}

// screenshot-window shows the whole window: the client area under a
// caption bar with the dialog's caption, in a frame.
TEST_F(WindowedDialogs, AWindowScreenshotHasTheCaptionBarAndFrame) {
    const std::string client_png = testing::TempDir() + "client.png", window_png = testing::TempDir() + "window.png";
    ASSERT_EQ(win32ui::set_script("screenshot \"" + client_png + "\"\nscreenshot-window \"" + window_png +
                                  "\"\npress CANCEL\n"),
              "");
    EveryControlDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(win32ui::script_errors(), std::vector<std::string>{});
    const QImage client(QString::fromStdString(client_png)), window(QString::fromStdString(window_png));
    ASSERT_FALSE(client.isNull());
    ASSERT_FALSE(window.isNull());
    // A frame of 3 pixels around, a caption bar of 18 on top.
    ASSERT_EQ(window.size(), client.size() + QSize(6, 24));
    EXPECT_EQ(window.copy(QRect(QPoint(3, 21), client.size())).convertToFormat(QImage::Format_RGB32),
              client.convertToFormat(QImage::Format_RGB32));
    // The bar is dark blue at its left end, with white caption text on it.
    const QColor left(window.pixel(4, 5));
    EXPECT_TRUE(left.blue() > 0x60 && left.red() < 0x30) << left.name().toStdString();
    int white = 0;
    for (int y = 4; y < 19; ++y)
        for (int x = 5; x < 80; ++x) white += QColor(window.pixel(x, y)) == QColor(Qt::white);
    EXPECT_GT(white, 20);
}

TEST_F(WindowedDialogs, AClickOnAHiddenButtonFailsTheScriptAndEndsAsCancel) {
    ASSERT_EQ(win32ui::set_script("click 1070\npress OK\n"), "");
    EveryControlDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(win32ui::script_errors(),
              std::vector<std::string>{"script line 1: click 1070: not an enabled, shown button; dialog \"Every "
                                       "Control\" ends as Cancel"});
}

TEST_F(WindowedDialogs, ABoxOpenedByTheScriptsLastLineAnswersItsDefaultUnseen) {
    ASSERT_EQ(win32ui::set_script("click 1080\n"), "");
    EveryControlDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.asked, IDYES);
    EXPECT_EQ(win32ui::script_errors(),
              std::vector<std::string>{"the script ended while dialog \"Every Control\" was open; it ends as Cancel"});
}

void press_key(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// A left click on the widget's left end (a check box takes clicks on its
// box and its text only).
void click_mouse(QWidget* widget) {
    const QPointF centre(6, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

TEST_F(WindowedDialogs, APersonsClicksAndKeysReachTheTree) {
    // Without a script the dialog waits for a person: this one clicks the
    // check box, types into the edit box, corrects a key, picks an entry
    // and presses Enter in the edit box.
    QTimer::singleShot(0, [] {
        QCheckBox* const apply = control_widget<QCheckBox>(1001);
        QLineEdit* const edit = control_widget<QLineEdit>(1030);
        QComboBox* const names = control_widget<QComboBox>(1021);
        if (apply == nullptr || edit == nullptr || names == nullptr) {
            ADD_FAILURE() << "the dialog's widgets are not shown";
            return;
        }
        click_mouse(apply);
        for (const char* key : {"1", "9"}) press_key(edit, key[0], QString::fromLatin1(key));
        press_key(edit, Qt::Key_Backspace);
        press_key(edit, '5', QStringLiteral("5"));
        emit names->activated(2);
        press_key(edit, Qt::Key_Return);
    });
    EveryControlDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.apply, 1);
    EXPECT_EQ(dialog.number, CString(L"15"));
    EXPECT_EQ(dialog.choice, CString(L"Gamma"));
}

TEST_F(WindowedDialogs, APersonAnswersAMessageBoxAndClosingTheWindowIsCancel) {
    QTimer::singleShot(0, [] {
        QWidget* const box = QApplication::activeModalWidget();
        auto* const message = qobject_cast<QMessageBox*>(box);
        if (message == nullptr) {
            ADD_FAILURE() << "no message box is shown";
            return;
        }
        EXPECT_EQ(message->text(), QStringLiteral("Really?"));
        message->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"Really?", L"Question", MB_YESNO | MB_ICONQUESTION), IDNO);
    QTimer::singleShot(0, [] {
        if (QDialog* const window = dialog_window(QStringLiteral("Every Control"))) window->close();
        else ADD_FAILURE() << "the dialog is not shown";
    });
    EveryControlDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The same dialog on an X server: Xvfb on a display it picks, started and
// stopped here by its process id; this program runs the screenshot test
// again on it.
TEST(WindowedDialogsOnX, TheScreenshotTestPassesUnderXvfb) {
    int display_pipe[2];
    ASSERT_EQ(pipe(display_pipe), 0);
    const pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        close(display_pipe[0]);
        const std::string fd = std::to_string(display_pipe[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(display_pipe[1]);
    std::string display;
    char c = 0;
    while (read(display_pipe[0], &c, 1) == 1 && c != '\n') display += c;
    close(display_pipe[0]);
    int status = 0;
    if (!display.empty()) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("DISPLAY", (":" + display).c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            execl("/proc/self/exe", "win32qt_tests",
                  "--gtest_filter=WindowedDialogs.EveryControlIsShownAtItsRectangleAndTheScreenshotShowsIt",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    kill(server, SIGTERM);
    int server_status = 0;
    ASSERT_EQ(waitpid(server, &server_status, 0), server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
