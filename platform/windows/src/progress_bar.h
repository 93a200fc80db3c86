#pragma once

// The messages of a progress bar (see commctrl.h).

#include <optional>

#include "window_tree.h"

namespace win32 {

// The bar's answer to a PBM_ message, or nothing for another message.
// Every change of the bar is presented.
std::optional<LRESULT> progress_bar_message(Window& window, win32ui::ProgressBar& bar, UINT message, WPARAM wParam,
                                            LPARAM lParam);

}  // namespace win32
