// The colour dialog of indexed colours on the UI backends.

#include "ui_script.h"
#include "ui_state.h"
#include "windowed_backend.h"

namespace win32ui {

std::optional<int> choose_colour_index(HWND owner, std::span<const COLORREF> colours, int current) {
    std::optional<int> chosen;
    if (const std::optional<int> scripted = detail::take_colour_answer()) {
        if (*scripted != -1) chosen = *scripted;
    } else if (const WindowedBackendApi* api = win32::windowed_backend(); api != nullptr && !win32::scripted()) {
        const int index = api->choose_colour(owner, colours.data(), colours.size(), current);
        if (index >= 0) chosen = index;
    }
    // An index the dialog does not offer is no choice.
    if (chosen && (*chosen < 0 || static_cast<std::size_t>(*chosen) >= colours.size())) {
        detail::script_error("colour index " + std::to_string(*chosen) + " is not offered; the dialog is cancelled");
        chosen.reset();
    }
    detail::record_colour_dialog({owner, current, {colours.begin(), colours.end()}, chosen});
    return chosen;
}

}  // namespace win32ui
