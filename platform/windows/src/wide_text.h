#pragma once

// Conversion between wide text (UTF-32 wchar_t) and the UTF-8 the operating
// system uses for paths and terminal output. Code points that cannot be
// encoded and malformed UTF-8 become U+FFFD.

#include <string>
#include <string_view>

namespace win32 {

std::string to_utf8(std::wstring_view text);
std::wstring from_utf8(std::string_view text);

}  // namespace win32
