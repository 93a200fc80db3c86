// The pieces of the property-model text format that reading and writing
// share.
#pragma once

#include <string_view>

#include "node.h"

// The keyword that introduces a property of each type, at the index of its
// PM_Property_Type.
inline constexpr std::wstring_view PM_type_keywords[] = {L"", L"text", L"integer", L"boolean", L"real"};
inline constexpr std::wstring_view PM_node_keyword = L"node";
inline constexpr std::wstring_view PM_end_keyword = L"end";
// How deep nodes may be nested in a file.
inline constexpr std::size_t PM_max_node_depth = 1000;

inline bool PM_is_blank(wchar_t c) { return c == L' ' || c == L'\t'; }
inline bool PM_is_control(wchar_t c) { return c < 0x20 || c == 0x7F; }
// Characters a name must be quoted for (a name never holds a backslash).
inline bool PM_needs_quotes(wchar_t c) { return PM_is_blank(c) || PM_is_control(c) || c == L'=' || c == L'"' || c == L'#'; }
