// Data exchange of a drop-down list with the text of its selected entry,
// matched whole: "Photo Paper Gloss" never selects "Photo Paper Gloss (170)",
// and an empty text leaves a list without a selection as it is.
#pragma once

#include <array>
#include <cstddef>

#include "afxwin.h"

void DDX_ListText(CDataExchange* exchange, int id, CString& text);

// Fills a drop-down list with `names` (up to the first empty one), selects
// `row` when it is one of them and answers the selected text.
template <class Row, std::size_t N>
CString fill_list(CComboBox& list, const std::array<Row, N>& names, int row) {
    list.ResetContent();
    for (const Row& entry : names) {
        if (entry.name[0] == L'\0') break;
        list.AddString(entry.name);
    }
    list.SetCurSel(row >= 0 && row < list.GetCount() ? row : -1);
    CString text;
    if (list.GetCurSel() >= 0) list.GetLBText(list.GetCurSel(), text);
    return text;
}
