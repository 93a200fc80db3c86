/*
 * Shows one tree dialog as a QDialog, titled and sized from the dialog's state, with a ControlView
 * for each direct child control. A timer refreshes every 100 ms: each refresh copies every
 * control's state into its widget and moves Qt's focus to the tree's focus. After a refresh from
 * the timer or from input, m_ended runs once the tree no longer shows the dialog as visible.
 * Return, Escape, F1, closing and rejecting all go to the tree as keys; Qt never ends the dialog
 * on its own.
 */
#include "dialog_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QSlider>

#include "tick_legend.h"

namespace win32qt {

namespace {

constexpr int kRefreshMilliseconds = 100;

// Points at 96 pixels per inch, rounded, as the tree measures its dialog font.
int font_pixels(int points) { return (points * 96 + 36) / 72; }

}  // namespace

DialogWindow::DialogWindow(HWND dialog, QWidget* owner) : QDialog(owner), m_dialog(dialog) {
    const std::optional<win32ui::WindowState> state = win32ui::window(dialog);
    if (state) {
        setWindowTitle(QString::fromStdWString(state->text));
        QFont font(QStringLiteral("Liberation Sans"));
        // A font size of 0 or less falls back to 8 points.
        font.setPixelSize(font_pixels(state->font_size > 0 ? state->font_size : 8));
        setFont(font);
        setFixedSize(static_cast<int>(state->rect.right - state->rect.left),
                     static_cast<int>(state->rect.bottom - state->rect.top));
    }
    DialogInput& input = *this;
    // Only direct children that are not themselves dialogs get a view.
    for (const win32ui::WindowState& child : win32ui::windows())
        if (child.parent == dialog && child.class_name != WC_DIALOG)
            m_controls.push_back(std::make_unique<ControlView>(child, *this, input));
    // Texts under ticked track bars label their ticks.
    for (const auto& text : m_controls)
        if (auto* const legend = dynamic_cast<TickLegend*>(&text->widget()))
            for (const auto& bar : m_controls)
                if (auto* const slider = qobject_cast<QSlider*>(&bar->widget())) legend->consider(*slider);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        refresh();
        // m_ended may be empty; the check also guards against calling an unset function.
        if (!waiting() && m_ended) m_ended();
    });
    m_refresh.start(kRefreshMilliseconds);
}

void DialogWindow::refresh() {
    QWidget* focused = nullptr;
    for (const auto& control : m_controls) {
        UpdateWindow(control->handle());
        if (const std::optional<win32ui::WindowState> state = win32ui::window(control->handle())) {
            control->show(*state);
            if (state->focused) focused = &control->widget();
        } else {
            // A control the tree no longer has is hidden rather than removed.
            control->widget().hide();
        }
    }
    // The focus rectangle is where the tree's focus is: a click, a script's
    // focus or the dialog's own code may have moved it.
    if (focused != nullptr && !focused->hasFocus() && focused->isVisible()) focused->setFocus(Qt::OtherFocusReason);
}

bool DialogWindow::waiting() const {
    const std::optional<win32ui::WindowState> state = win32ui::window(m_dialog);
    // A dialog the tree no longer knows counts as not waiting.
    return state && state->visible;
}

ControlView* DialogWindow::control(HWND handle) const {
    for (const auto& control : m_controls)
        if (control->handle() == handle) return control.get();
    return nullptr;
}

void DialogWindow::dialog_key(UINT virtual_key) {
    win32ui::input::key(m_dialog, virtual_key);
    after_input();
}

void DialogWindow::after_input() {
    refresh();
    if (!waiting() && m_ended) m_ended();
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: dialog_key(VK_RETURN); break;
        case Qt::Key_Escape: dialog_key(VK_ESCAPE); break;
        case Qt::Key_F1: dialog_key(VK_F1); break;
        default: QDialog::keyPressEvent(event);
    }
}

// Closing the window is Cancel; the dialog's code decides whether it ends.
void DialogWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window itself; the tree's answer to Escape
    // decides.
    event->ignore();
    if (waiting()) dialog_key(VK_ESCAPE);
}

void DialogWindow::reject() {
    // Escape through QDialog's reject path also goes to the tree, and the window stays until the
    // tree hides the dialog.
    if (waiting()) dialog_key(VK_ESCAPE);
}

}  // namespace win32qt
