#pragma once

// The application object of a regular DLL. The mfcdll library is linked
// statically into each plug-in module, so every module has its own
// application object, its own module state and its own DllMain:
//
//   class CMyApp : public CWinApp { BOOL InitInstance() override; };
//   CMyApp theApp;   // registers itself as the module's application object
//
// When the module is loaded, DllMain stores the module's handle and answers
// the application object's InitInstance(); a FALSE answer refuses the load.
// When it is unloaded, DllMain calls ExitInstance() before the module's
// static objects are destroyed.

#include <cstdint>

#include "afxstr.h"
#include "commctrl.h"
#include "wingdi.h"

class CWinApp {
public:
    explicit CWinApp(LPCWSTR appName = nullptr);
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    // Start-up of the module; FALSE refuses the load.
    virtual BOOL InitInstance();
    // Shut-down of the module; answers the exit code.
    virtual int ExitInstance();

    LPCWSTR m_pszAppName;
    HINSTANCE m_hInstance = nullptr;  // set when the module is attached
};

// The module's application object (null when it has none).
CWinApp* AfxGetApp();
// The module's own handle, set when the module is attached.
HINSTANCE AfxGetInstanceHandle();
// The module whose resources the module uses: its own.
HINSTANCE AfxGetResourceHandle();

// ---------------------------------------------------------------------------
// Windows, dialogs and controls.
//
// A CWnd object stands for a window of the tree. A dialog's object is bound
// to its window while DoModal runs; a control's object by DDX_Control (or
// SubclassDlgItem) for the rest of the dialog's life. Window objects asked
// for by handle (FromHandle, GetDlgItem) that are bound to nothing are
// temporary: they last until the message being handled is done.
//
// Messages reach a dialog's handlers through its message map:
//
//   class CMyDialog : public CDialog {
//       ...
//       afx_msg void OnApply();
//       afx_msg void OnSlider(NMHDR* header, LRESULT* result);
//       afx_msg BOOL OnHelpInfo(HELPINFO* help);
//       DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_MESSAGE_MAP(CMyDialog, CDialog)
//       ON_BN_CLICKED(1001, &CMyDialog::OnApply)
//       ON_NOTIFY(NM_CUSTOMDRAW, 1034, &CMyDialog::OnSlider)
//       ON_WM_HELPINFO()
//   END_MESSAGE_MAP()
//
// The first entry that matches (in the class's map, then its base's) takes
// the message. WM_DRAWITEM is handed to the bound object of the control to
// draw (CComboBox::DrawItem).

#define afx_msg

class CWnd;
class CDC;
class CDataExchange;

struct AFX_MSGMAP_ENTRY {
    UINT message;
    UINT code;  // the notification code of WM_COMMAND and WM_NOTIFY
    UINT id;    // the control id of WM_COMMAND and WM_NOTIFY
    LRESULT (*handler)(CWnd* target, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*base)();
    const AFX_MSGMAP_ENTRY* entries;  // ended by an entry with message 0
};

#define DECLARE_MESSAGE_MAP()                      \
protected:                                         \
    static const AFX_MSGMAP* GetThisMessageMap();  \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }       \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                        \
        using ThisClass [[maybe_unused]] = theClass;                                         \
        using TheBaseClass = baseClass;                                                      \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                          \
    {0, 0, 0, nullptr}};                                                           \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, &entries[0]}; \
    return &map;                                                                   \
    }

#define ON_CONTROL(notification, id, memberFxn)                                            \
    {WM_COMMAND, static_cast<UINT>(notification), static_cast<UINT>(id),                   \
     [](CWnd* target, WPARAM, LPARAM) -> LRESULT {                                         \
         (static_cast<ThisClass*>(target)->*(memberFxn))();                                \
         return 0;                                                                         \
     }},
#define ON_COMMAND(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_NOTIFY(notification, id, memberFxn)                                             \
    {WM_NOTIFY, static_cast<UINT>(notification), static_cast<UINT>(id),                    \
     [](CWnd* target, WPARAM, LPARAM lParam) -> LRESULT {                                  \
         LRESULT result = 0;                                                               \
         (static_cast<ThisClass*>(target)->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), \
                                                         &result);                         \
         return result;                                                                    \
     }},
#define ON_WM_HELPINFO()                                                                   \
    {WM_HELP, 0, 0, [](CWnd* target, WPARAM, LPARAM lParam) -> LRESULT {                   \
         return static_cast<ThisClass*>(target)->OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam)); \
     }},

class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Unbinds the window (it is not destroyed).
    virtual ~CWnd();

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Binds this object to a window, or unbinds it and answers the window.
    BOOL Attach(HWND window);
    HWND Detach();
    // The object bound to a window, or a temporary one; null for no window.
    static CWnd* FromHandle(HWND window);
    // The object bound to a window, or null.
    static CWnd* FromHandlePermanent(HWND window);
    // Binds this object to the dialog's control `id`.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    CWnd* GetDlgItem(int id) const;
    CWnd* GetParent() const;
    int GetDlgCtrlID() const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCWSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    CWnd* SetFocus();
    void Invalidate(BOOL erase = TRUE);
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int first, int last, int check);
    void SetDlgItemText(int id, LPCWSTR text);
    int GetDlgItemText(int id, CString& text) const;
    int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = MB_OK);

    // Data exchange between the controls and the members: to the members
    // (and checked) when `save`, else to the controls. False when a check
    // failed; the control concerned then has the focus.
    BOOL UpdateData(BOOL save = TRUE);

    // Handles a message through the message map (and owner-draw hand-over);
    // false when nothing took it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A message its dialog hands to a bound control (WM_DRAWITEM).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

protected:
    virtual void DoDataExchange(CDataExchange* exchange);
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Runs the dialog from the module's template; answers its EndDialog
    // result (IDOK, IDCANCEL ...), -1 when it cannot be made.
    virtual INT_PTR DoModal();
    // Data exchange to the controls; TRUE lets the system set the focus.
    virtual BOOL OnInitDialog();
    void EndDialog(int result);

protected:
    // Data exchange to the members; ends with IDOK when it succeeded.
    virtual void OnOK();
    virtual void OnCancel();

    UINT m_nIDHelp;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    friend INT_PTR dialog_procedure(HWND, UINT, WPARAM, LPARAM);
};

class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int check);
};

class CEdit : public CWnd {
public:
    void LimitText(int limit = 0);
    void SetLimitText(UINT limit);
    UINT GetLimitText() const;
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
};

class CComboBox : public CWnd {
public:
    int AddString(LPCWSTR text);
    int InsertString(int index, LPCWSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
    int FindString(int start, LPCWSTR text) const;
    int FindStringExact(int start, LPCWSTR text) const;
    int SelectString(int start, LPCWSTR text);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int GetItemHeight(int index) const;
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;

    // Draws one item of an owner-drawn box; the base draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// ---------------------------------------------------------------------------
// GDI objects and device contexts. An object made by a Create call is
// deleted with its wrapper; one asked for by handle (FromHandle) is
// temporary and deletes nothing.

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    HGDIOBJ m_hObject = nullptr;
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    BOOL CreateSolidBrush(COLORREF colour);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH brush);
};

class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* palette);
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
    static CPalette* FromHandle(HPALETTE palette);
};

class CDC {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Deletes a context made by CreateCompatibleDC.
    virtual ~CDC();

    HDC m_hDC = nullptr;
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC dc);
    HDC Detach();
    static CDC* FromHandle(HDC dc);

    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    int GetDeviceCaps(int index) const;
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();
    COLORREF SetTextColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* widths = nullptr);
    SIZE GetTextExtent(const CString& text) const;
    void FillRect(LPCRECT rect, CBrush* brush);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void DrawFocusRect(LPCRECT rect);
    COLORREF GetPixel(int x, int y) const;

private:
    bool m_made = false;  // by CreateCompatibleDC
};

// ---------------------------------------------------------------------------
// Data exchange (DoDataExchange). A failed check tells the user in a
// message box, gives the control the focus and stops the exchange: the
// dialog stays open.

class CUserException {};

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL save) : m_bSaveAndValidate(save), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;  // to the members when TRUE
    CWnd* m_pDlgWnd;
    // The control `id` of the dialog, remembered for Fail.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Focuses the last prepared control (selecting an edit box's text) and
    // throws CUserException.
    [[noreturn]] void Fail();

    int m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
void DDX_Check(CDataExchange* exchange, int id, int& value);
void DDX_Radio(CDataExchange* exchange, int id, int& value);
void DDX_Text(CDataExchange* exchange, int id, CString& value);
void DDX_Text(CDataExchange* exchange, int id, int& value);
void DDX_CBString(CDataExchange* exchange, int id, CString& value);
void DDX_CBIndex(CDataExchange* exchange, int id, int& value);
// To the members: fails when the text is longer than `count`; to the
// controls: limits the edit box to `count` characters.
void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count);

// A message box owned by the active window, captioned with the
// application's name.
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK);
