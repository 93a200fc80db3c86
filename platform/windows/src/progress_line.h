#pragma once

// The one-line form of a dialog with progress bars, as the terminal backend
// shows it (see win32_ui.h).

#include <string>
#include <vector>

#include "window_tree.h"

namespace win32ui::detail {

struct ProgressLine {
    std::wstring text;           // empty when the dialog shows no progress bar
    std::vector<int> quarters;   // per bar from the top: the quarters of its range passed (0 to 4)
};

ProgressLine progress_line(const win32::Window& dialog);

}  // namespace win32ui::detail
