// MessageBoxW on the UI backends.

#include <cstdio>
#include <string>

#include "ui_script.h"
#include "ui_state.h"
#include "wide_text.h"
#include "window_presenter.h"
#include "windowed_backend.h"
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
    if (win32ui::backend() == win32ui::Backend::terminal) print(shown_caption, shown_text, type);
    else win32ui::detail::record({owner, shown_text, shown_caption, type});
    if (const std::optional<int> answer = win32ui::detail::scripted_answer()) return *answer;
    if (const std::optional<int> answer = win32ui::detail::take_box_answer()) return *answer;
    // A person answers a window; a script that does not answer takes the default.
    if (const WindowedBackendApi* api = win32::windowed_backend(); api != nullptr && !win32::scripted())
        return api->message_box(owner, shown_text.c_str(), shown_caption.c_str(), type);
    return default_button(type);
}
