// Data exchange between a dialog's controls and its members.

#include <cwchar>
#include <string>

#include "afxwin.h"

// Records the id for Fail and clears the edit flag. It answers the system's handle, which is null
// when the dialog has no such control.
HWND CDataExchange::PrepareCtrl(int id) {
    m_idLastControl = id;
    m_bEditLastControl = false;
    return ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
}

// The edit flag must be set after PrepareCtrl, because PrepareCtrl clears it.
HWND CDataExchange::PrepareEditCtrl(int id) {
    const HWND control = PrepareCtrl(id);
    m_bEditLastControl = true;
    return control;
}

// Focus moves only while saving. EM_SETSEL with 0 and -1 selects the whole text. The throw always
// ends the exchange, so no later DDX call runs.
void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        const HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl);
        ::SetFocus(control);
        if (m_bEditLastControl) ::SendMessageW(control, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

// Binds only once. Later exchanges, in either direction, find the object already bound and leave
// it.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    if (control.m_hWnd == nullptr) control.Attach(exchange->PrepareCtrl(id));
}

void DDX_Check(CDataExchange* exchange, int id, int& value) {
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Walks ids id, id+1 and so on until GetDlgItem finds none. While saving, the last checked button
// wins, and -1 means none is checked. For example, with buttons 1010 to 1012 and 1011 checked, the
// value is 1. While loading, a value outside the group unchecks every button.
void DDX_Radio(CDataExchange* exchange, int id, int& value) {
    // The group starts at `id`: value is the index of its checked button.
    const HWND first = exchange->PrepareCtrl(id);
    const HWND dialog = exchange->m_pDlgWnd->m_hWnd;
    if (exchange->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (int control_id = id;; ++control_id, ++index) {
        const HWND control = control_id == id ? first : ::GetDlgItem(dialog, control_id);
        if (control == nullptr) break;
        if (exchange->m_bSaveAndValidate) {
            if (::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            ::SendMessageW(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void DDX_Text(CDataExchange* exchange, int id, CString& value) {
    const HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate)
        CWnd::FromHandle(control)->GetWindowText(value);
    else
        ::SetWindowTextW(control, value);
}

void DDX_Text(CDataExchange* exchange, int id, int& value) {
    const HWND control = exchange->PrepareEditCtrl(id);
    if (!exchange->m_bSaveAndValidate) {
        ::SetWindowTextW(control, std::to_wstring(value).c_str());
        return;
    }
    CString text;
    CWnd::FromHandle(control)->GetWindowText(text);
    wchar_t* end = nullptr;
    errno = 0;
    // The text is whole only when at least one digit was read, nothing is left over and there was
    // no range error. "42" gives 42, while "42x", an empty text and "3000000000" all fail.
    const long long parsed = std::wcstoll(text, &end, 10);
    const bool whole = end != static_cast<LPCWSTR>(text) && *end == L'\0' && errno == 0;
    if (!whole || parsed < INT32_MIN || parsed > INT32_MAX) {
        AfxMessageBox(L"Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
        exchange->Fail();
    }
    // Reached only when the checks passed, because Fail throws.
    value = static_cast<int>(parsed);
}

void DDX_CBString(CDataExchange* exchange, int id, CString& value) {
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        CWnd::FromHandle(control)->GetWindowText(value);
    else
        ::SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(value)));
}

void DDX_CBIndex(CDataExchange* exchange, int id, int& value) {
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

// Must follow the DDX_Text of its own edit box, since both directions act on m_idLastControl. With
// count 5, "abcdef" (length 6) fails.
void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count) {
    if (!exchange->m_bSaveAndValidate) {
        // The limit goes to the edit box exchanged just before.
        ::SendDlgItemMessageW(exchange->m_pDlgWnd->m_hWnd, exchange->m_idLastControl, EM_LIMITTEXT,
                              static_cast<WPARAM>(count), 0);
        return;
    }
    if (value.GetLength() > count) {
        CString text;
        text.Format(L"Enter no more than %d characters.", count);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        exchange->Fail();
    }
}
