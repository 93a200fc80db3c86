/*
 * Exchanges a combo box selection with the text of the selected entry, in both directions.
 */
#include "properties/list_text_exchange.h"

void DDX_ListText(CDataExchange* exchange, int id, CString& text) {
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        // CB_GETCURSEL answers CB_ERR (-1) when nothing is selected, and the text then stays
        // empty.
        const auto row = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
        text.Empty();
        if (row >= 0) CWnd::FromHandle(control)->GetWindowText(text);
        return;
    }
    if (text.IsEmpty()) return;
    // A start index of -1 makes CB_FINDSTRINGEXACT search the whole list from the top. If nothing
    // matches, the selection is left alone.
    const LRESULT row = ::SendMessageW(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text)));
    if (row != CB_ERR) ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}
