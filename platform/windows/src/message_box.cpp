// MessageBoxW on the UI backends.

#include <cstdio>
#include <string>

#include "ui_state.h"
#include "wide_text.h"
#include "window_presenter.h"
#include "windows.h"

namespace {

constexpr UINT button_mask = 0x0F;
constexpr UINT icon_mask = 0xF0;

int default_button(UINT type) { return (type & button_mask) == MB_YESNO ? IDYES : IDOK; }

// The icon as a word for the terminal, or null for a box without icon.
const char* icon_word(UINT type) {
    switch (type & icon_mask) {
        case MB_ICONERROR: return "error";
        case MB_ICONQUESTION: return "question";
        case MB_ICONWARNING: return "warning";
        case MB_ICONINFORMATION: return "information";
        default: return nullptr;
    }
}

// One line "[error] caption: text" on stderr, in UTF-8, below a progress
// line that is being drawn.
void print(const std::wstring& caption, const std::wstring& text, UINT type) {
    win32ui::detail::end_progress_line();
    std::string line;
    if (const char* word = icon_word(type)) line = std::string("[") + word + "] ";
    line += win32::to_utf8(caption) + ": " + win32::to_utf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    // A box without caption is captioned "Error", as on Windows.
    std::wstring shown_caption = caption == nullptr ? L"Error" : caption;
    std::wstring shown_text = text == nullptr ? L"" : text;
    if (win32ui::backend() == win32ui::Backend::terminal)
        print(shown_caption, shown_text, type);
    else
        win32ui::detail::record({owner, std::move(shown_text), std::move(shown_caption), type});
    return win32ui::detail::scripted_answer().value_or(default_button(type));
}
