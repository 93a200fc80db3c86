#include "pm/compound_string.h"

bool extract_compound_str_ex(const VT_String& compound, VT_String& first, VT_String& second) {
    const std::wstring_view text = compound.view();
    const std::size_t bar = text.find(L'|');
    if (bar == std::wstring_view::npos) return false;
    // Both parts are taken before either output is written, as an output may
    // be the compound itself.
    VT_String head{std::wstring(text.substr(0, bar))};
    VT_String tail{std::wstring(text.substr(bar + 1))};
    first = std::move(head);
    second = std::move(tail);
    return true;
}
