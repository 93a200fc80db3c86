#pragma once

// An owner-drawn combo box: its closed field shows the pixels the dialog
// drew into the control (WM_DRAWITEM on the tree's surface) instead of a
// text; the open list shows the entries' texts.

#include <QComboBox>
#include <QImage>

#include "win32_ui.h"

namespace win32qt {

class OwnerDrawnCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

    // The control's surface and the field rectangle within it.
    void show_field(const win32ui::Surface& surface, const RECT& field);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_field;
    QPoint m_at;
};

}  // namespace win32qt
