// The Custom Properties and Paper Config dialogs shown through the windowed
// backend (Qt's offscreen platform): each screenshot holds every control the
// tree shows, drawn at its rectangle, and leaves a hidden control's area blank.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "temp_folder.h"

// Under LeakSanitizer: Qt's application object lives until the process
// ends, and the system libraries it drives keep blocks that no pointer the
// sanitizer scans refers to any more (fontconfig's font cache, D-Bus on X11).
// Exported although the driver's code is built with hidden symbols: the
// sanitizer runtime looks the hook up in the program.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

namespace {

class DialogWindows : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // No display needed: Qt's offscreen platform (unless the caller chose one).
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        win32ui::set_backend(win32ui::Backend::windowed);
    }
    void TearDown() override {
        DialogTest::TearDown();
        win32ui::set_backend(win32ui::Backend::headless);
    }
};

QRect to_rect(const RECT& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
            static_cast<int>(r.bottom - r.top)};
}

// The last dialog of that caption and its controls, as they were last.
struct RecordedDialog {
    win32ui::WindowState dialog;
    std::vector<win32ui::WindowState> controls;
};

RecordedDialog recorded_dialog(const wchar_t* caption) {
    const std::vector<win32ui::RecordedWindow> recorded = win32ui::recorded_windows();
    const auto found = std::find_if(recorded.rbegin(), recorded.rend(), [&](const win32ui::RecordedWindow& window) {
        return window.last.class_name == WC_DIALOG && window.last.text == caption;
    });
    if (found == recorded.rend()) return {};
    RecordedDialog result{found->last, {}};
    for (auto it = found.base(); it != recorded.end(); ++it)
        if (it->last.parent == found->last.handle) result.controls.push_back(it->last);
    return result;
}

// The colour most pixels of the image have: the dialog's background.
QRgb background(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
           })->first;
}

// Pixels of `area` in the image that differ from `plain`.
int drawn_pixels(const QImage& image, const QRect& area, QRgb plain) {
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != plain) ++drawn;
    return drawn;
}

struct Shown {
    const wchar_t* caption;
    const char* png;
    std::size_t controls;  // the template's items
};

const Shown kDialogs[] = {
    {kCustomPropertiesCaption, "custom_properties.png", 36},
    {kPaperConfigCaption, "paper_config.png", 31},
};

struct Case {
    long color8_mode;
    std::vector<int> hidden;  // ids of the Custom Properties dialog's hidden controls
};

TEST_F(DialogWindows, ScreenshotsDrawEveryShownControlAtItsRectangleAndNoHiddenOne) {
    for (const Case& test : {Case{0, {1037}}, Case{1, {}}}) {
        SCOPED_TRACE(testing::Message() << "Color8Mode " << test.color8_mode);
        win32ui::clear_recorded();
        const TempFolder shots{"dialog_windows"};
        std::string script;
        for (const Shown& shown : kDialogs) {
            const std::string png = (shots.path() / shown.png).string();
            script += "screenshot \"" + png + "\"\n";
            if (shown.caption == kCustomPropertiesCaption) script += "click 1032\n";
        }
        EXPECT_FALSE(run(make_definition(360, 256, printer_items({{L"Color8Mode", test.color8_mode}})),
                         script + "press CANCEL\npress CANCEL\n"));

        for (const Shown& shown : kDialogs) {
            SCOPED_TRACE(shown.png);
            const RecordedDialog recorded = recorded_dialog(shown.caption);
            const QImage image(QString::fromStdString((shots.path() / shown.png).string()));
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), to_rect(recorded.dialog.rect).size());
            const QRgb plain = background(image);
            const std::vector<int> hidden_ids =
                shown.caption == kCustomPropertiesCaption ? test.hidden : std::vector<int>{};
            EXPECT_EQ(recorded.controls.size(), shown.controls);
            for (const win32ui::WindowState& control : recorded.controls) {
                SCOPED_TRACE(testing::Message() << "control " << control.id << " \""
                                                << QString::fromStdWString(control.text).toStdString() << "\"");
                const QRect area = to_rect(control.rect);
                ASSERT_TRUE(image.rect().contains(area)) << area.x() << "," << area.y() << " " << area.width() << "x"
                                                         << area.height();
                EXPECT_EQ(control.visible, std::count(hidden_ids.begin(), hidden_ids.end(), control.id) == 0);
                if (control.visible)
                    EXPECT_GT(drawn_pixels(image, area, plain), 10);
                else
                    EXPECT_EQ(drawn_pixels(image, area, plain), 0);
            }
        }
    }
}

}  // namespace
