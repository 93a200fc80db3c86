// CWnd: a window object, its calls on the tree and its message map.

#include "afxwin.h"
#include "handle_maps.h"

// Unbinds only when the map still points at this object, so a stale object never removes another
// object's binding for the same handle.
CWnd::~CWnd() {
    if (m_hWnd != nullptr && afx::bound(m_hWnd) == this) afx::unbind(m_hWnd);
}

// Fails on a null handle or when already attached, so an object must Detach before taking another
// handle. Once bound, FromHandle returns this object instead of a temporary.
BOOL CWnd::Attach(HWND window) {
    if (window == nullptr || m_hWnd != nullptr) return FALSE;
    m_hWnd = window;
    afx::bind(window, this);
    return TRUE;
}

HWND CWnd::Detach() {
    const HWND window = m_hWnd;
    // Returns the old handle, or null if there was none, and leaves the object empty either way.
    if (window != nullptr && afx::bound(window) == this) afx::unbind(window);
    m_hWnd = nullptr;
    return window;
}

CWnd* CWnd::FromHandle(HWND window) {
    CWnd* const permanent = FromHandlePermanent(window);
    // A temporary lasts only until the outermost handled message ends, so callers must not keep
    // the pointer.
    return permanent != nullptr ? permanent : afx::temporary_window(window);
}

CWnd* CWnd::FromHandlePermanent(HWND window) { return afx::bound(window); }

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    // GetDlgItem gives null for an unknown id, and Attach refuses null, so the result is then
    // FALSE.
    return parent != nullptr && Attach(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
void CWnd::SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }

void CWnd::GetWindowText(CString& text) const {
    // The buffer has one extra character for the terminator the API writes. For "OK", the length
    // is 2, the buffer is 3 characters and 2 are copied. The string is then resized to the count
    // actually copied.
    std::wstring buffer(static_cast<std::size_t>(GetWindowTextLength()) + 1, L'\0');
    buffer.resize(static_cast<std::size_t>(::GetWindowTextW(m_hWnd, buffer.data(), static_cast<int>(buffer.size()))));
    text = CString(std::move(buffer));
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* dc) {
    // A null wrapper releases nothing and reports 0.
    if (dc == nullptr) return 0;
    return ::ReleaseDC(m_hWnd, dc->Detach());
}

void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CWnd::CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }
void CWnd::SetDlgItemText(int id, LPCWSTR text) { ::SetDlgItemTextW(m_hWnd, id, text); }

int CWnd::GetDlgItemText(int id, CString& text) const {
    const CWnd* const item = GetDlgItem(id);
    // A missing item leaves the text empty and reports length 0.
    if (item == nullptr) {
        text.Empty();
        return 0;
    }
    item->GetWindowText(text);
    return text.GetLength();
}

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) { return ::MessageBoxW(m_hWnd, text, caption, type); }

BOOL CWnd::UpdateData(BOOL save) {
    CDataExchange exchange(this, save);
    // Validation failure surfaces as CUserException and becomes FALSE; other exceptions pass
    // through to the caller.
    try {
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    // Only the terminator: an entry with message 0 ends the scan, so CWnd itself handles nothing.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

bool matches(const AFX_MSGMAP_ENTRY& entry, UINT message, WPARAM wParam, LPARAM lParam) {
    if (entry.message != message) return false;
    // For WM_COMMAND, the high word of wParam is the notification code and the low word is the
    // control id. BN_CLICKED from control 1001 matches code 0 and id 1001.
    if (message == WM_COMMAND) return entry.code == HIWORD(wParam) && entry.id == LOWORD(wParam);
    if (message == WM_NOTIFY) {
        const auto* const header = reinterpret_cast<const NMHDR*>(lParam);
        return header != nullptr && entry.code == header->code && entry.id == header->idFrom;
    }
    // Other messages match on the message number alone.
    return true;
}

}  // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Held for the whole dispatch, so temporaries made by handlers stay valid until this returns.
    const afx::Handling handling;
    if (message == WM_DRAWITEM) {
        const auto* const item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Only a permanently bound control gets the WM_DRAWITEM first; if it handles it, the
        // message map is not consulted.
        CWnd* const control = item == nullptr ? nullptr : FromHandlePermanent(item->hwndItem);
        if (control != nullptr && control->OnChildNotify(message, wParam, lParam, result)) return TRUE;
    }
    // Walks from the most derived map up the base chain and stops at the first match, so a derived
    // class's entry overrides its base's.
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr; map = map->base == nullptr ? nullptr : map->base())
        for (const AFX_MSGMAP_ENTRY* entry = map->entries; entry->message != 0; ++entry)
            if (matches(*entry, message, wParam, lParam)) {
                *result = entry->handler(this, wParam, lParam);
                return TRUE;
            }
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

int AfxMessageBox(LPCWSTR text, UINT type) {
    const CWinApp* const app = AfxGetApp();
    // With no registered application the box gets a null caption.
    return ::MessageBoxW(::GetActiveWindow(), text, app == nullptr ? nullptr : app->m_pszAppName, type);
}
