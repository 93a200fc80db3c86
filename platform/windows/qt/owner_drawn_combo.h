#pragma once

// An owner-drawn combo box: its closed field shows the pixels the dialog
// drew into the control (WM_DRAWITEM on the tree's surface) instead of a
// text, and so does each entry of its open list: when the list opens, the
// dialog draws every entry (plain and selected) as it draws the field, and
// the list shows those pixels (a colour list its swatches).

#include <QComboBox>
#include <QImage>
#include <vector>

#include "win32_ui.h"

namespace win32qt {

class OwnerDrawnCombo : public QComboBox {
public:
    OwnerDrawnCombo(HWND handle, QWidget* parent);

    // The control's surface and the field rectangle within it.
    void show_field(const win32ui::Surface& surface, const RECT& field);
    // What the dialog drew for an entry of the open list; null when it drew nothing.
    QImage entry(int index, bool selected) const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HWND m_handle;
    QImage m_field;
    QPoint m_at;
    std::vector<QImage> m_entries[2];  // by index: plain, selected
};

}  // namespace win32qt
