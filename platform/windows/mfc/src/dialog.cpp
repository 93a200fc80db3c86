// CDialog: a modal dialog from the module's template, bound to its object
// while it runs.

#include "afxwin.h"
#include "handle_maps.h"

// WM_INITDIALOG carries the CDialog that DoModal passed, so the object is bound before
// OnInitDialog runs, and its answer goes back to the system. Every later message reaches the
// message map through the bound object. A window with no bound object answers FALSE.
INT_PTR dialog_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const afx::Handling handling;
    if (message == WM_INITDIALOG) {
        auto* const dialog = reinterpret_cast<CDialog*>(lParam);
        dialog->Attach(window);
        return dialog->OnInitDialog();
    }
    if (message == WM_DESTROY) afx::unbind_children(window);
    CWnd* const object = CWnd::FromHandlePermanent(window);
    LRESULT result = 0;
    return object != nullptr && object->OnWndMsg(message, wParam, lParam, &result) ? TRUE : FALSE;
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

// Passes this object as the creation parameter that dialog_procedure binds. When DialogBoxParamW
// returns, Detach unbinds the object from the window handle it held.
INT_PTR CDialog::DoModal() {
    const afx::Handling handling;
    const HWND parent = m_pParentWnd == nullptr ? nullptr : m_pParentWnd->m_hWnd;
    const INT_PTR result = ::DialogBoxParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nIDHelp), parent,
                                             dialog_procedure, reinterpret_cast<LPARAM>(this));
    Detach();
    return result;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

// A failed exchange has already focused the offending control, so the dialog simply stays open.
void CDialog::OnOK() {
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    // OK and Cancel go to the virtual handlers of the dialog's own class.
    {WM_COMMAND, BN_CLICKED, IDOK, [](CWnd* target, WPARAM, LPARAM) -> LRESULT {
         static_cast<CDialog*>(target)->OnOK();
         return 0;
     }},
    {WM_COMMAND, BN_CLICKED, IDCANCEL, [](CWnd* target, WPARAM, LPARAM) -> LRESULT {
         static_cast<CDialog*>(target)->OnCancel();
         return 0;
     }},
END_MESSAGE_MAP()
