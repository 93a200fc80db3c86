// The host's wide-character string: names, paths and texts cross the host
// boundary in it.
#pragma once

#include <string>
#include <string_view>

#include "vexel/generation.h"

class VEXEL_API VT_String {
public:
    VT_String() = default;
    VT_String(const wchar_t* text);  // NOLINT: implicit, as host texts are passed literally
    explicit VT_String(std::wstring text);

    void copy(const VT_String& other);
    void copy(const wchar_t* text);
    void concatenate(const VT_String& other);
    void concatenate(const wchar_t* text);
    // printf-style formatting with the host's conventions: in a wide format
    // "%s" takes a wide text. Replaces the current contents.
    void Format(const wchar_t* format, ...);

    const wchar_t* c_str() const { return m_text.c_str(); }
    std::size_t length() const { return m_text.size(); }
    bool is_empty() const { return m_text.empty(); }
    const std::wstring& str() const { return m_text; }
    std::wstring_view view() const { return m_text; }

    friend bool operator==(const VT_String&, const VT_String&) = default;

private:
    std::wstring m_text;
};

// UTF-8 form of a wide text, for the operating system and terminals.
VEXEL_API std::string VT_narrow(std::wstring_view text);
// Wide form of a UTF-8 text.
VEXEL_API std::wstring VT_widen(std::string_view text);
