/*
 * Builds and maintains the Qt widget for each control of a tree dialog. The constructor picks a
 * widget from the control's variant kind and style, then wires its signals to win32ui::input
 * calls. show copies the tree's state in with signals blocked, so setting values is not reported
 * back as input. User actions reach the tree through signal lambdas or the event filter. Every
 * input call records whether the tree took it and asks the DialogInput to refresh. click drives a
 * button widget as a person would and returns that recorded result.
 */
#include "control_view.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include "commctrl.h"
#include "owner_drawn_combo.h"
#include "tick_legend.h"

namespace win32qt {

namespace {

QString qt_text(const std::wstring& text) { return QString::fromStdWString(text); }

// A static text shows "&&" as "&" and drops the single "&" of a mnemonic.
QString label_text(const std::wstring& text) {
    // "Save && &Exit" becomes "Save & Exit": each "&" is skipped and the character after it is
    // kept, while a lone "&" at the very end is kept since nothing follows it.
    QString shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        shown += QString::fromStdWString(std::wstring(1, text[i]));
    }
    return shown;
}

// The button kind sits in the bits BS_TYPEMASK selects; other style bits are ignored.
UINT button_kind(DWORD style) { return style & BS_TYPEMASK; }

QWidget* make_button(const win32ui::WindowState& state, QWidget& dialog) {
    switch (button_kind(state.style)) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX: return new QCheckBox(&dialog);
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: {
            // The tree checks the group's buttons, not Qt.
            auto* const radio = new QRadioButton(&dialog);
            radio->setAutoExclusive(false);
            return radio;
        }
        case BS_GROUPBOX: return new QGroupBox(&dialog);
        default: {
            auto* const push = new QPushButton(&dialog);
            // Enter goes to the tree's dialog, which knows its default button.
            push->setAutoDefault(false);
            push->setDefault(button_kind(state.style) == BS_DEFPUSHBUTTON);
            return push;
        }
    }
}

// The rectangle a control's widget covers, in the dialog's pixels.
QRect geometry_of(const win32ui::WindowState& state) {
    // RECT right and bottom lie past the last pixel, so {10,20,110,44} gives x 10, y 20, width 100
    // and height 24.
    return {static_cast<int>(state.rect.left), static_cast<int>(state.rect.top),
            static_cast<int>(state.rect.right - state.rect.left), static_cast<int>(state.rect.bottom - state.rect.top)};
}

void show_combo(QComboBox& combo, const win32ui::ComboBox& box, const win32ui::Surface& surface) {
    // The list is rebuilt only when the count or any text differs, so an unchanged list keeps Qt's
    // own state.
    bool same = combo.count() == static_cast<int>(box.items.size());
    for (int i = 0; same && i < combo.count(); ++i) same = combo.itemText(i) == qt_text(box.items[i].text);
    if (!same) {
        combo.clear();
        for (const win32ui::ComboItem& item : box.items) combo.addItem(qt_text(item.text));
    }
    // Set only on a change: a list a person holds open keeps its highlight.
    if (combo.currentIndex() != box.selection) combo.setCurrentIndex(box.selection);
    // An owner-drawn combo also paints its field from the tree's surface.
    if (auto* const drawn = dynamic_cast<OwnerDrawnCombo*>(&combo)) drawn->show_field(surface, box.field);
}

void show_edit(QLineEdit& line, const std::wstring& text, const win32ui::Edit& edit) {
    if (line.text() != qt_text(text)) line.setText(qt_text(text));
    // A limit of 0 or less means none was set, and Qt's default maximum of 32767 is used.
    line.setMaxLength(edit.limit > 0 ? edit.limit : 32767);
    // Start 2 and end 5 select the 3 characters from position 2; equal ends only place the caret.
    if (edit.selection_start != edit.selection_end)
        line.setSelection(edit.selection_start, edit.selection_end - edit.selection_start);
    else
        line.setCursorPosition(edit.selection_end);
}

void show_track_bar(QSlider& slider, const win32ui::TrackBar& bar, DWORD style) {
    // The range is set before the value, so the value is not clamped to the old range.
    slider.setRange(bar.min, bar.max);
    slider.setValue(bar.position);
    slider.setPageStep(bar.page_size);
    slider.setSingleStep(bar.line_size);
    // Without automatic ticks a track bar marks only its first and last positions.
    slider.setTickInterval((style & TBS_AUTOTICKS) != 0 ? bar.tick_frequency : std::max(bar.max - bar.min, 1));
    // TBS_NOTICKS takes precedence, then TBS_BOTH, then TBS_TOP; the default is below.
    if ((style & TBS_NOTICKS) != 0) slider.setTickPosition(QSlider::NoTicks);
    else if ((style & TBS_BOTH) != 0) slider.setTickPosition(QSlider::TicksBothSides);
    else if ((style & TBS_TOP) != 0) slider.setTickPosition(QSlider::TicksAbove);
    else slider.setTickPosition(QSlider::TicksBelow);
}

// The tree's key for an edit box's key, or 0 for none.
UINT edit_virtual_key(int key) {
    // Only editing keys map; other keys give 0 and are treated as typed text or not at all.
    switch (key) {
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_End: return VK_END;
        default: return 0;
    }
}

// Keys that act on the dialog as a whole, whichever control has focus.
UINT dialog_virtual_key(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_F1: return VK_F1;
        default: return 0;
    }
}

}  // namespace

ControlView::ControlView(const win32ui::WindowState& state, QWidget& dialog, DialogInput& input)
    : m_handle(state.handle), m_input(input), m_widget(make_widget(state, dialog)) {
    // Found by tests and by people reading a widget dump.
    m_widget->setObjectName(QString::number(state.id));
    // The filter sees the widget's key presses and focus changes.
    m_widget->installEventFilter(this);
    // Fills the widget with the control's current state before it is first shown.
    show(state);
    // A group box only frames the controls drawn over it.
    if (qobject_cast<QGroupBox*>(m_widget) != nullptr) m_widget->lower();
}

QWidget* ControlView::make_widget(const win32ui::WindowState& state, QWidget& dialog) {
    const HWND handle = state.handle;
    return std::visit(
        [&](const auto& control) -> QWidget* {
            using Kind = std::decay_t<decltype(control)>;
            if constexpr (std::is_same_v<Kind, win32ui::Button>) {
                QWidget* const button = make_button(state, dialog);
                // A group box is not a QAbstractButton, so it gets no click connection.
                if (auto* const clickable = qobject_cast<QAbstractButton*>(button))
                    connect(clickable, &QAbstractButton::clicked, this,
                            [this, handle] { input(win32ui::input::click(handle)); });
                return button;
            } else if constexpr (std::is_same_v<Kind, win32ui::ComboBox>) {
                // An owner-drawn fixed combo gets a widget that paints its items itself.
                QComboBox* const combo = (state.style & CBS_OWNERDRAWFIXED) != 0 ? new OwnerDrawnCombo(handle, &dialog)
                                                                                 : new QComboBox(&dialog);
                // activated fires only on a user's choice, not on setCurrentIndex, so show's
                // updates send no input.
                connect(combo, &QComboBox::activated, this,
                        [this, handle](int index) { input(win32ui::input::pick(handle, index)); });
                return combo;
            } else if constexpr (std::is_same_v<Kind, win32ui::Edit>) {
                // An edit gets no signal connections; its keys go through the event filter.
                return new QLineEdit(&dialog);
            } else if constexpr (std::is_same_v<Kind, win32ui::TrackBar>) {
                auto* const slider = new QSlider(Qt::Horizontal, &dialog);
                // During a drag, every move is sent as a track and letting go as a release.
                connect(slider, &QSlider::sliderMoved, this,
                        [this, handle](int position) { input(win32ui::input::track(handle, position)); });
                connect(slider, &QSlider::sliderReleased, this,
                        [this, handle] { input(win32ui::input::release(handle)); });
                // Keys and clicks beside the thumb move it at once and let it go.
                connect(slider, &QSlider::valueChanged, this, [this, handle, slider](int position) {
                    // Moves during a drag are left to sliderMoved. Otherwise both track and
                    // release are sent; release is sent even if track was refused, and the input
                    // counts as taken only if both succeed.
                    if (slider->isSliderDown()) return;
                    const bool taken = win32ui::input::track(handle, position);
                    input(win32ui::input::release(handle) && taken);
                });
                return slider;
            } else if constexpr (std::is_same_v<Kind, win32ui::ProgressBar>) {
                auto* const bar = new QProgressBar(&dialog);
                bar->setTextVisible(false);
                return bar;
            } else if constexpr (std::is_same_v<Kind, win32ui::Picture>) {
                auto* const picture = new QLabel(&dialog);
                picture->setFrameShape(QFrame::Box);
                return picture;
            } else {
                // Any other control kind is static text, shown as a TickLegend label.
                auto* const label = new TickLegend(&dialog);
                label->setTextFormat(Qt::PlainText);
                label->setWordWrap(true);
                // The SS_TYPEMASK bits choose centre or right alignment; anything else aligns
                // left.
                const DWORD align = state.style & SS_TYPEMASK;
                label->setAlignment(Qt::AlignTop | (align == SS_CENTER  ? Qt::AlignHCenter
                                                    : align == SS_RIGHT ? Qt::AlignRight
                                                                        : Qt::AlignLeft));
                return label;
            }
        },
        state.control);
}

void ControlView::show(const win32ui::WindowState& state) {
    // The widget shows what the tree holds; that is no input.
    const QSignalBlocker quiet(m_widget);
    // QSignalBlocker restores the signals when show returns.
    m_widget->setGeometry(geometry_of(state));
    m_widget->setEnabled(state.enabled);
    m_widget->setVisible(state.visible);
    if (auto* const button = qobject_cast<QAbstractButton*>(m_widget)) {
        button->setText(qt_text(state.text));
        // Only checkable widgets take the checked state; push buttons ignore it.
        if (const auto* const kind = std::get_if<win32ui::Button>(&state.control); kind && button->isCheckable())
            button->setChecked(kind->checked);
    } else if (auto* const group = qobject_cast<QGroupBox*>(m_widget)) {
        group->setTitle(qt_text(state.text));
    } else if (auto* const combo = qobject_cast<QComboBox*>(m_widget)) {
        // The widget type follows the variant kind chosen at construction, which is what std::get
        // here relies on.
        show_combo(*combo, std::get<win32ui::ComboBox>(state.control), state.surface);
    } else if (auto* const line = qobject_cast<QLineEdit*>(m_widget)) {
        show_edit(*line, state.text, std::get<win32ui::Edit>(state.control));
    } else if (auto* const slider = qobject_cast<QSlider*>(m_widget)) {
        show_track_bar(*slider, std::get<win32ui::TrackBar>(state.control), state.style);
    } else if (auto* const bar = qobject_cast<QProgressBar*>(m_widget)) {
        const auto& progress = std::get<win32ui::ProgressBar>(state.control);
        bar->setRange(progress.low, progress.high);
        bar->setValue(progress.position);
    } else if (auto* const label = qobject_cast<QLabel*>(m_widget);
               label != nullptr && !std::holds_alternative<win32ui::Picture>(state.control)) {
        label->setText(label_text(state.text));
    }
}

bool ControlView::click() {
    auto* const button = qobject_cast<QAbstractButton*>(m_widget);
    // A control without a button widget is clicked directly in the tree.
    if (button == nullptr) return win32ui::input::click(m_handle);
    // A disabled or hidden button cannot be clicked by a person, so it reports false and sends
    // nothing.
    if (!button->isEnabled() || !button->isVisible()) return false;
    // The flag is reset first; button->click emits clicked synchronously, and the handler's input
    // call sets it. It stays false if no input is sent.
    m_last_input_taken = false;
    button->click();
    return m_last_input_taken;
}

void ControlView::input(bool taken) {
    // The result is recorded before after_input, which may refresh or end the dialog.
    m_last_input_taken = taken;
    m_input.after_input();
}

bool ControlView::edit_key(const QKeyEvent& key) {
    // A mapped key is sent as a virtual key and consumed.
    if (const UINT virtual_key = edit_virtual_key(key.key())) {
        input(win32ui::input::key(m_handle, virtual_key));
        return true;
    }
    const QString text = key.text();
    // Empty or non-printing text is not handled here; eventFilter decides what happens to it.
    if (text.isEmpty() || !text.at(0).isPrint()) return false;
    input(win32ui::input::type(m_handle, text.toStdWString()));
    return true;
}

bool ControlView::eventFilter(QObject* watched, QEvent* event) {
    // Only this view's own widget is filtered.
    if (watched != m_widget) return false;
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Enter, Escape and F1 go to the dialog from any control, before the widget sees them.
        if (const UINT virtual_key = dialog_virtual_key(key.key())) {
            m_input.dialog_key(virtual_key);
            return true;
        }
        // An edit box's text changes only through the tree; other keys the
        // tree does not model are not typed.
        if (qobject_cast<QLineEdit*>(m_widget) != nullptr) return edit_key(key) || (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab);
    }
    // The user moved the focus (a click, Tab): the tree's focus follows.
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<const QFocusEvent&>(*event).reason();
        // Only user-driven reasons count; refresh uses OtherFocusReason, so its own setFocus is
        // not sent back to the tree.
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            input(win32ui::input::focus(m_handle));
    }
    // Every other event goes on to the widget.
    return false;
}

}  // namespace win32qt
