// The owner-drawn colour boxes of the Custom Properties dialog: each entry
// is a colour name with a swatch beside it. Screen-colour boxes offer the
// eight standard colours, print-colour boxes add Other Colors, whose swatch
// is the box's custom colour.
#pragma once

#include "afxwin.h"
#include "properties/color_tables.h"

class CColorComboBox : public CComboBox {
public:
    // Empties the box, adds the standard colours (and Other Colors, holding
    // `value` itself, when asked) and selects the entry of `value`.
    void fill(ColorValue value, bool with_other_colors);
    // After a colour choice: a standard value selects its row, any other
    // value leaves the selection alone.
    void select_after_choice(ColorValue value);
    // The name of the selected entry; empty without a selection.
    CString selected_name() const;

    ColorValue custom_color() const { return m_custom_color; }
    void set_custom_color(ColorValue color) { m_custom_color = color; }

    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    // The swatch of an entry: the standard colour of that name, else the custom colour.
    COLORREF swatch_of(const CString& name) const;

    ColorValue m_custom_color = kNoCustomColor;
};
