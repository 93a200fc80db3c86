/*
 * Wraps the system's open and save dialogs. The constructor fills the OPENFILENAMEW structure with
 * the owner, the filter turned from bar-separated to null-separated form, the file buffer and the
 * default extension. DoModal runs the open or save dialog and maps its answer to IDOK or IDCANCEL.
 * The Get members cut pieces out of the chosen path using the name and extension offsets that the
 * system writes back into the structure.
 */
#include <algorithm>

#include "afxdlgs.h"

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags,
                         LPCWSTR filter, CWnd* parent)
    : m_open(openFileDialog),
      m_default_extension(defaultExtension == nullptr ? L"" : defaultExtension),
      m_filter(filter == nullptr ? L"" : filter) {
    // "a|b|c|d||" as the system's "a\0b\0c\0d\0\0".
    std::ranges::replace(m_filter, L'|', L'\0');
    if (fileName != nullptr) std::wcsncpy(m_file, fileName, _MAX_PATH - 1);
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.hwndOwner = parent == nullptr ? nullptr : parent->m_hWnd;
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.lpstrFile = m_file;
    m_ofn.nMaxFile = _MAX_PATH;
    m_ofn.lpstrDefExt = m_default_extension.empty() ? nullptr : m_default_extension.c_str();
    m_ofn.Flags = flags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal() {
    const BOOL chosen = m_open ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile); }

CString CFileDialog::GetFileName() const { return CString(m_ofn.lpstrFile + m_ofn.nFileOffset); }

CString CFileDialog::GetFileExt() const {
    return m_ofn.nFileExtension == 0 ? CString() : CString(m_ofn.lpstrFile + m_ofn.nFileExtension);
}

CString CFileDialog::GetFileTitle() const {
    const CString name = GetFileName();
    const int length = m_ofn.nFileExtension == 0 ? name.GetLength() : m_ofn.nFileExtension - m_ofn.nFileOffset - 1;
    return name.Left(length);
}
