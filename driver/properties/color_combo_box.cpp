/*
 * Fills the owner-drawn colour box from StandardColorTable, keeps its selection in step with
 * colour values through the row helpers of the colour tables, and draws each entry as a framed
 * swatch beside its name. DrawItem finds the swatch by comparing the entry's text with each loaded
 * standard name, so the string table decides which swatch an entry shows, and any name that
 * matches none, such as Other Colors, is drawn with the custom colour.
 */
#include "properties/color_combo_box.h"

#include "properties/driver_palette.h"

namespace {

CString loaded_name(UINT id) {
    CString name;
    name.LoadString(id);
    return name;
}

// Draws the palette into a context for the time of one item and puts the
// context's own palette back afterwards.
class DriverPaletteSelection {
public:
    // The driver palette is selected and realized only when one exists; otherwise m_previous stays
    // null and the destructor puts nothing back.
    explicit DriverPaletteSelection(CDC& dc) : m_dc(dc) {
        if (CPalette* const palette = driver_palette()) {
            m_previous = m_dc.SelectPalette(palette, FALSE);
            m_dc.RealizePalette();
        }
    }
    ~DriverPaletteSelection() {
        if (m_previous != nullptr) m_dc.SelectPalette(m_previous, FALSE);
    }
    DriverPaletteSelection(const DriverPaletteSelection&) = delete;
    DriverPaletteSelection& operator=(const DriverPaletteSelection&) = delete;

private:
    CDC& m_dc;
    CPalette* m_previous = nullptr;
};

}  // namespace

void CColorComboBox::fill(ColorValue value, bool with_other_colors) {
    ResetContent();
    for (const StandardColor& color : StandardColorTable)
        SetItemData(AddString(loaded_name(color.name_id)), static_cast<DWORD_PTR>(color.stored));
    if (with_other_colors)
        SetItemData(AddString(loaded_name(kOtherColorsNameId)), static_cast<DWORD_PTR>(value));
    if (const std::optional<int> row = row_for_filling(value, with_other_colors)) SetCurSel(*row);
}

void CColorComboBox::select_after_choice(ColorValue value) { SetCurSel(row_after_choice(value, GetCurSel())); }

CString CColorComboBox::selected_name() const {
    CString name;
    if (const int row = GetCurSel(); row >= 0) GetLBText(row, name);
    return name;
}

COLORREF CColorComboBox::swatch_of(const CString& name) const {
    for (const StandardColor& color : StandardColorTable)
        if (name == loaded_name(color.name_id)) return palette_relative(color.swatch);
    return palette_relative(m_custom_color);
}

void CColorComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
    // An itemID of -1 comes with an empty box, so there is no entry to draw.
    if (item->itemID == static_cast<UINT>(-1)) return;
    CDC* const dc = CDC::FromHandle(item->hDC);
    const DriverPaletteSelection palette(*dc);

    const bool disabled = (item->itemState & ODS_DISABLED) != 0;
    dc->SetTextColor(GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    dc->SetBkColor(GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW));

    const RECT& box = item->rcItem;
    // The swatch is a square of the item height less two pixels on each side, so a 20-pixel row
    // gives h 16 and text starting at left + 21.
    const int h = box.bottom - box.top - 4;
    CString name;
    GetLBText(static_cast<int>(item->itemID), name);
    const int top = box.top + (box.bottom - box.top - dc->GetTextExtent(name).cy) / 2;
    dc->ExtTextOut(box.left + h + 5, top, ETO_OPAQUE | ETO_CLIPPED, &box, name);

    const RECT swatch{box.left + 2, box.top + 2, box.left + 2 + h, box.bottom - 2};
    CBrush brush(swatch_of(name));
    dc->FillRect(&swatch, &brush);
    dc->FrameRect(&swatch, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    brush.DeleteObject();

    if ((item->itemState & ODS_FOCUS) != 0) dc->DrawFocusRect(&box);
}
