#include "window_classes.h"

#include <algorithm>
#include <cwctype>
#include <iterator>

#include "commctrl.h"
#include "progress_bar.h"

namespace win32 {

namespace {

const wchar_t* const classes[] = {WC_DIALOG, L"STATIC", L"BUTTON", PROGRESS_CLASSW};

bool same_name(std::wstring_view a, std::wstring_view b) {
    return std::ranges::equal(a, b, [](wchar_t x, wchar_t y) { return std::towupper(x) == std::towupper(y); });
}

}  // namespace

const wchar_t* known_class(std::wstring_view name) {
    const auto found = std::ranges::find_if(classes, [&](const wchar_t* known) { return same_name(known, name); });
    return found == std::end(classes) ? nullptr : *found;
}

win32ui::ControlState initial_state(std::wstring_view class_name, DWORD style) {
    if (class_name == PROGRESS_CLASSW) return win32ui::ProgressBar{};
    if (class_name == L"STATIC" && (style & SS_TYPEMASK) == SS_BITMAP) return win32ui::Picture{};
    return std::monostate{};
}

std::optional<LRESULT> class_message(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* bar = std::get_if<win32ui::ProgressBar>(&window.state.control))
        return progress_bar_message(window, *bar, message, wParam, lParam);
    return std::nullopt;
}

}  // namespace win32
