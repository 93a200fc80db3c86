#pragma once

// A dialog of the window tree shown as a QDialog: a widget per control at
// the control's pixel rectangle, in Liberation Sans at the dialog's font
// size, refreshed from the tree after every input and on a short timer (a
// dialog's code may change its controls at any time).

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "control_view.h"

namespace win32qt {

class DialogWindow : public QDialog, private DialogInput {
public:
    // `owner`: the window of the dialog's owner, or null.
    DialogWindow(HWND dialog, QWidget* owner);

    HWND handle() const { return m_dialog; }
    // Brings every widget in line with the tree, painting first the
    // controls that asked to be painted.
    void refresh();
    // Whether the tree's dialog still waits for input: alive and shown
    // (EndDialog hides it).
    bool waiting() const;
    // The view of one of its controls, or null.
    ControlView* control(HWND handle) const;
    // Called once the dialog has ended after an input or a refresh.
    void on_end(std::function<void()> ended) { m_ended = std::move(ended); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void dialog_key(UINT virtual_key) override;
    void after_input() override;

    HWND m_dialog;
    std::vector<std::unique_ptr<ControlView>> m_controls;
    QTimer m_refresh;
    std::function<void()> m_ended;
};

}  // namespace win32qt
