#pragma once

// One control of a dialog of the window tree and the Qt widget that shows
// it: the widget is made once at the control's pixel rectangle and brought
// in line with the control's state on every refresh; what the user does to
// the widget goes to the tree as input, which stays the one truth.

#include <QObject>
#include <QWidget>
#include <memory>

#include "win32_ui.h"

class QKeyEvent;

namespace win32qt {

// What a control tells its dialog window.
class DialogInput {
public:
    // A key for the dialog as a whole: Enter, Escape, F1.
    virtual void dialog_key(UINT virtual_key) = 0;
    // Input reached the tree: the dialog refreshes and may have ended.
    virtual void after_input() = 0;

protected:
    ~DialogInput() = default;
};

class ControlView : public QObject {
public:
    // The view of a control, its widget a child of `dialog`.
    ControlView(const win32ui::WindowState& state, QWidget& dialog, DialogInput& input);

    HWND handle() const { return m_handle; }
    QWidget& widget() const { return *m_widget; }
    // Brings the widget in line with the control's state.
    void show(const win32ui::WindowState& state);
    // Clicks a button's widget as a person would; answers whether the tree
    // took the click.
    bool click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* make_widget(const win32ui::WindowState& state, QWidget& dialog);
    bool edit_key(const QKeyEvent& key);
    void input(bool taken);

    HWND m_handle;
    DialogInput& m_input;
    QWidget* m_widget;  // owned by the dialog widget
    bool m_last_input_taken = false;
};

}  // namespace win32qt
