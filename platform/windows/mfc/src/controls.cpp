// The control classes: each call is the control's message.

#include "afxcmn.h"
#include "afxwin.h"

namespace {

// Narrows a message result to int. Indexes, counts and the -1 error answers of the combo box
// messages below all fit in an int, so nothing they carry is lost.
int as_int(LRESULT value) { return static_cast<int>(value); }

}  // namespace

int CButton::GetCheck() const { return as_int(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }

void CEdit::LimitText(int limit) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit)); }
void CEdit::SetLimitText(UINT limit) { SendMessage(EM_SETLIMITTEXT, limit); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
// The start position goes in wParam and the end in lParam. For example, SetSel(0, -1) selects the
// whole text, which is the same message that CDataExchange::Fail sends.
void CEdit::SetSel(int start, int end, BOOL) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }

// EM_GETSEL writes the two positions through the pointers passed in wParam and lParam. Both locals
// start at 0, so a control that writes nothing yields 0 and 0.
void CEdit::GetSel(int& start, int& end) const {
    DWORD from = 0, to = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    start = static_cast<int>(from);
    end = static_cast<int>(to);
}

int CComboBox::AddString(LPCWSTR text) { return as_int(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
int CComboBox::InsertString(int index, LPCWSTR text) {
    return as_int(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::DeleteString(UINT index) { return as_int(SendMessage(CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return as_int(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return as_int(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int index) { return as_int(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }

// Asks for the length first and treats a negative answer, the error for a bad index, as empty
// text. The buffer holds one extra slot for the terminating null that the control writes, and the
// resize drops that null. For example, the item "Red" has length 3, so the buffer has 4 slots,
// receives "Red\0", and is cut back to 3.
void CComboBox::GetLBText(int index, CString& text) const {
    const int length = GetLBTextLen(index);
    if (length < 0) {
        text.Empty();
        return;
    }
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<std::size_t>(length));
    text = CString(std::move(buffer));
}

int CComboBox::GetLBTextLen(int index) const { return as_int(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
int CComboBox::FindString(int start, LPCWSTR text) const {
    return as_int(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::FindStringExact(int start, LPCWSTR text) const {
    return as_int(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::SelectString(int start, LPCWSTR text) {
    return as_int(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
    return as_int(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
DWORD_PTR CComboBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CComboBox::GetItemHeight(int index) const { return as_int(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }

// An owner-drawn combo box gets its drawing by overriding this; the base leaves the item as it is.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

// Takes only WM_DRAWITEM, whose lParam is the DRAWITEMSTRUCT. Setting the result to TRUE reports
// the item as drawn. Any other message answers FALSE, so it is left to other handling.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_DRAWITEM) return FALSE;
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
}

// Sets the minimum with no redraw, then the maximum with the caller's flag, so both changes cost
// at most one repaint.
void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) {
    SetRangeMin(minimum, FALSE);
    SetRangeMax(maximum, redraw);
}
void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw) { SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(redraw), minimum); }
void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw) { SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), maximum); }

// Reads the range with two separate messages, one per bound.
void CSliderCtrl::GetRange(int& minimum, int& maximum) const {
    minimum = GetRangeMin();
    maximum = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const { return as_int(SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return as_int(SendMessage(TBM_GETRANGEMAX)); }
// The TRUE in wParam makes the slider redraw at its new position every time.
void CSliderCtrl::SetPos(int position) { SendMessage(TBM_SETPOS, TRUE, position); }
int CSliderCtrl::GetPos() const { return as_int(SendMessage(TBM_GETPOS)); }
void CSliderCtrl::SetTicFreq(int frequency) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
// The page and line sizes go in lParam. Each setter answers the size that was in force before.
int CSliderCtrl::SetPageSize(int size) { return as_int(SendMessage(TBM_SETPAGESIZE, 0, size)); }
int CSliderCtrl::GetPageSize() const { return as_int(SendMessage(TBM_GETPAGESIZE)); }
int CSliderCtrl::SetLineSize(int size) { return as_int(SendMessage(TBM_SETLINESIZE, 0, size)); }
int CSliderCtrl::GetLineSize() const { return as_int(SendMessage(TBM_GETLINESIZE)); }
UINT CSliderCtrl::GetNumTics() const { return static_cast<UINT>(SendMessage(TBM_GETNUMTICS)); }
