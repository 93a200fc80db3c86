#pragma once

// The standard file dialog of the MFC subset.

#include "afxwin.h"
#include "commdlg.h"

class CFileDialog : public CWnd {
public:
    // `filter` is "description|pattern|...|" ending with "||".
    CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                CWnd* parent = nullptr);

    // IDOK with a path chosen, IDCANCEL otherwise.
    virtual INT_PTR DoModal();
    CString GetPathName() const;
    CString GetFileName() const;  // with its extension
    CString GetFileExt() const;
    CString GetFileTitle() const;  // without its extension

    // Set lpstrInitialDir and lpstrTitle here before DoModal.
    OPENFILENAMEW m_ofn{};

private:
    BOOL m_open;
    std::wstring m_default_extension;
    std::wstring m_filter;
    wchar_t m_file[_MAX_PATH] = L"";
};
