/*
 * Out-of-line CString members: substring helpers that clamp their arguments, a case-insensitive
 * comparison, printf-style formatting into a buffer that grows until the text fits, and loading of
 * a string resource from the module answered by AfxGetResourceHandle.
 */
#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "afxstr.h"
#include "afxwin.h"

// A negative count gives empty text, and a count past the end gives the whole text.
CString CString::Left(int count) const {
    return CString(m_text.substr(0, static_cast<std::size_t>(std::max(count, 0))));
}

// Clamps first into [0, size], so substr never throws, and a negative count means the rest of the
// text. For example, "abcdef".Mid(2, 3) is "cde" and Mid(10) is empty.
CString CString::Mid(int first, int count) const {
    const std::size_t from = std::min(static_cast<std::size_t>(std::max(first, 0)), m_text.size());
    return CString(m_text.substr(from, count < 0 ? std::wstring::npos : static_cast<std::size_t>(count)));
}

// When one text is a prefix of the other, the shorter sorts first: "ab" against "ABC" answers -1.
int CString::CompareNoCase(LPCWSTR other) const {
    const std::wstring_view right = other == nullptr ? L"" : other;
    for (std::size_t index = 0; index < m_text.size() && index < right.size(); ++index) {
        const auto a = std::towlower(m_text[index]), b = std::towlower(right[index]);
        if (a != b) return a < b ? -1 : 1;
    }
    return m_text.size() == right.size() ? 0 : m_text.size() < right.size() ? -1 : 1;
}

void CString::Format(LPCWSTR format, ...) {
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list arguments;
        va_start(arguments, format);
        const int written = std::vswprintf(buffer.data(), buffer.size(), format, arguments);
        va_end(arguments);
        if (written >= 0) {
            m_text.assign(buffer.data(), static_cast<std::size_t>(written));
            return;
        }
        // vswprintf answers -1 when the text does not fit: try a larger buffer.
        if (buffer.size() >= 1u << 20) {
            m_text.clear();
            return;
        }
        buffer.resize(buffer.size() * 4);
    }
}

BOOL CString::LoadString(UINT id) {
    wchar_t buffer[4096];
    // Takes at most 4095 characters plus the null. A missing string gives length 0, so the result
    // is empty text and FALSE.
    const int length = ::LoadStringW(AfxGetResourceHandle(), id, buffer, 4096);
    m_text.assign(buffer, static_cast<std::size_t>(length));
    return length > 0;
}
