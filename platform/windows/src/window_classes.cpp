/*
 * Maps class names to the known classes and dispatches per-class behaviour through the
 * ControlState variant. known_class returns a table entry's spelling, initial_state picks the
 * alternative a new window starts with, and class_message routes a message to the handler of the
 * alternative the window holds. Windows holding std::monostate or Picture get no class handling,
 * so their messages fall through to the default.
 */
#include "window_classes.h"

#include <algorithm>
#include <cwctype>
#include <iterator>

#include "button.h"
#include "combo_box.h"
#include "commctrl.h"
#include "edit_control.h"
#include "progress_bar.h"
#include "track_bar.h"

namespace win32 {

namespace {

const wchar_t* const classes[] = {WC_DIALOG, L"STATIC",        L"BUTTON",      L"COMBOBOX",
                                  L"EDIT",    PROGRESS_CLASSW, TRACKBAR_CLASSW};

// Compares case-insensitively by towupper on each character; ranges::equal is false when the
// lengths differ, so a prefix never matches.
bool same_name(std::wstring_view a, std::wstring_view b) {
    return std::ranges::equal(a, b, [](wchar_t x, wchar_t y) { return std::towupper(x) == std::towupper(y); });
}

}  // namespace

const wchar_t* known_class(std::wstring_view name) {
    const auto found = std::ranges::find_if(classes, [&](const wchar_t* known) { return same_name(known, name); });
    // Answers the table's own pointer, e.g. "button" yields L"BUTTON", the spelling initial_state
    // then compares exactly.
    return found == std::end(classes) ? nullptr : *found;
}

// These comparisons are case-sensitive, so the name must already be a spelling from known_class. A
// STATIC window starts as a Picture only when its SS_TYPEMASK bits equal SS_BITMAP.
win32ui::ControlState initial_state(std::wstring_view class_name, DWORD style, int font_size, RECT& rect) {
    if (class_name == PROGRESS_CLASSW) return win32ui::ProgressBar{};
    if (class_name == TRACKBAR_CLASSW) return win32ui::TrackBar{};
    if (class_name == L"BUTTON") return win32ui::Button{};
    if (class_name == L"EDIT") return win32ui::Edit{};
    if (class_name == L"COMBOBOX") return new_combo_box(font_size, rect);
    if (class_name == L"STATIC" && (style & SS_TYPEMASK) == SS_BITMAP) return win32ui::Picture{};
    return std::monostate{};
}

std::optional<LRESULT> class_message(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    win32ui::ControlState& control = window.state.control;
    if (auto* bar = std::get_if<win32ui::ProgressBar>(&control))
        return progress_bar_message(window, *bar, message, wParam, lParam);
    if (auto* button = std::get_if<win32ui::Button>(&control)) return button_message(window, *button, message, wParam);
    if (auto* box = std::get_if<win32ui::ComboBox>(&control))
        return combo_box_message(window, *box, message, wParam, lParam);
    if (auto* edit = std::get_if<win32ui::Edit>(&control)) return edit_message(window, *edit, message, wParam, lParam);
    if (auto* bar = std::get_if<win32ui::TrackBar>(&control))
        return track_bar_message(window, *bar, message, wParam, lParam);
    return std::nullopt;
}

}  // namespace win32
