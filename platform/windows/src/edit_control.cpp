/*
 * Keeps a single-line edit box's text, length limit and selection in its window state, and applies
 * messages, typed characters and editing keys to them. The stored selection may be unordered or
 * out of range, so bounds clamps and orders it before any use. Every change of text goes through
 * changed, which presents the text and then sends EN_UPDATE and EN_CHANGE. A stored limit of 0
 * means the largest limit.
 */
#include "edit_control.h"

#include <algorithm>
#include <limits>

#include "control_notify.h"
#include "window_presenter.h"

namespace win32 {

namespace {

constexpr int largest_limit = 0x7FFFFFFE;

int effective_limit(const win32ui::Edit& edit) { return edit.limit == 0 ? largest_limit : edit.limit; }

// The selection as ordered bounds within the text.
std::pair<std::size_t, std::size_t> bounds(const Window& window, const win32ui::Edit& edit) {
    // Negative ends count as 0 and ends past the text count as its size: for text of size 5, a
    // selection of 7 and -2 gives {0, 5}.
    const std::size_t size = window.state.text.size();
    const auto a = std::min<std::size_t>(static_cast<std::size_t>(std::max(edit.selection_start, 0)), size);
    const auto b = std::min<std::size_t>(static_cast<std::size_t>(std::max(edit.selection_end, 0)), size);
    return {std::min(a, b), std::max(a, b)};
}

void set_caret(win32ui::Edit& edit, std::size_t position) {
    edit.selection_start = edit.selection_end = static_cast<int>(position);
}

// The text changed: shown, then told to the dialog.
void changed(HWND handle) {
    if (Window* const window = find_window(handle))
        win32ui::detail::present(*window, win32ui::detail::Change::text);
    notify_command(handle, EN_UPDATE);
    notify_command(handle, EN_CHANGE);
}

// Replaces the selection by `text` and puts the caret after it.
void replace_selection(HWND handle, std::wstring_view text) {
    Window* const window = find_window(handle);
    auto& edit = std::get<win32ui::Edit>(window->state.control);
    const auto [from, to] = bounds(*window, edit);
    // The caret lands after the inserted text: replacing 2..4 of "abcdef" by "X" gives "abXef"
    // with the caret at 3.
    window->state.text.replace(from, to - from, text);
    set_caret(edit, from + text.size());
    changed(handle);
}

void set_selection(const Window& window, win32ui::Edit& edit, WPARAM wParam, LPARAM lParam) {
    const int size = static_cast<int>(window.state.text.size());
    const int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
    const int end = static_cast<int>(lParam);
    // A start of -1 takes the selection away, leaving the caret where it is.
    if (start == -1) {
        edit.selection_start = edit.selection_end;
        return;
    }
    edit.selection_start = std::clamp(start, 0, size);
    // An end below 0 selects to the end of the text, so a start of 0 and an end of -1 selects
    // everything.
    edit.selection_end = end < 0 ? size : std::clamp(end, 0, size);
}

}  // namespace

std::optional<LRESULT> edit_message(Window& window, win32ui::Edit& edit, UINT message, WPARAM wParam,
                                    LPARAM lParam) {
    switch (message) {
        case WM_SETTEXT: {
            const auto* const given = reinterpret_cast<LPCWSTR>(lParam);
            // A null text empties the box; the caret goes back to the start.
            window.state.text = given == nullptr ? L"" : given;
            set_caret(edit, 0);
            changed(window.state.handle);
            return TRUE;
        }
        // Clamped to 0..largest_limit; a limit of 0 then reads back as largest_limit through
        // EM_GETLIMITTEXT.
        case EM_LIMITTEXT: edit.limit = std::clamp(static_cast<int>(wParam), 0, largest_limit); return 0;
        case EM_GETLIMITTEXT: return effective_limit(edit);
        case EM_SETSEL: set_selection(window, edit, wParam, lParam); return 0;
        case EM_GETSEL: {
            const auto [from, to] = bounds(window, edit);
            // Each non-null pointer receives its bound, and both bounds are also packed into the
            // result.
            if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(from);
            if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(to);
            return MAKELONG(from, to);
        }
        default: return std::nullopt;
    }
}

void type_character(HWND handle, wchar_t character) {
    const Window* const window = find_window(handle);
    const auto& edit = std::get<win32ui::Edit>(window->state.control);
    const auto [from, to] = bounds(*window, edit);
    // The length after the selection is replaced by one character must stay within the limit: text
    // 10, selection 2, limit 9 gives 10 - 2 + 1 = 9, which is accepted.
    if (window->state.text.size() - (to - from) + 1 > static_cast<std::size_t>(effective_limit(edit))) {
        MessageBeep(0);
        notify_command(handle, EN_MAXTEXT);
        return;
    }
    replace_selection(handle, std::wstring_view(&character, 1));
}

bool edit_key(HWND handle, UINT key) {
    Window* const window = find_window(handle);
    auto& edit = std::get<win32ui::Edit>(window->state.control);
    auto [from, to] = bounds(*window, edit);
    switch (key) {
        // Home and End only move the caret; they send no notification.
        case VK_HOME: set_caret(edit, 0); return true;
        case VK_END: set_caret(edit, window->state.text.size()); return true;
        case VK_BACK:
        case VK_DELETE:
            // An empty selection is widened by one character on the key's side and then deleted
            // like any selection. At the edge of the text nothing happens, but the key still
            // counts as handled.
            if (from == to) {
                if (key == VK_BACK && from == 0) return true;
                if (key == VK_DELETE && to == window->state.text.size()) return true;
                key == VK_BACK ? --from : ++to;
                edit.selection_start = static_cast<int>(from);
                edit.selection_end = static_cast<int>(to);
            }
            replace_selection(handle, L"");
            return true;
        default: return false;
    }
}

}  // namespace win32
