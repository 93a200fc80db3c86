#pragma once

// CString: a wide text with the members dialog code uses.

#include <string>

#include "windows.h"

class CString {
public:
    CString() = default;
    CString(LPCWSTR text) : m_text(text == nullptr ? L"" : text) {}
    CString(std::wstring text) : m_text(std::move(text)) {}

    operator LPCWSTR() const { return m_text.c_str(); }
    const std::wstring& str() const { return m_text; }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    wchar_t GetAt(int index) const { return m_text.at(static_cast<std::size_t>(index)); }
    CString Left(int count) const;
    CString Mid(int first, int count = -1) const;
    int CompareNoCase(LPCWSTR other) const;
    // printf-style formatting (%d, %s for wide texts ...).
    void Format(LPCWSTR format, ...);
    // String `id` of the module's resources; false when there is none.
    BOOL LoadString(UINT id);

    CString& operator+=(const CString& more) {
        m_text += more.m_text;
        return *this;
    }
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }

private:
    std::wstring m_text;
};
