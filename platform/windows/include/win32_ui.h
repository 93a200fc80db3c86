#pragma once

// The UI backends behind message boxes (and, later, dialogs). The backend is
// process-wide: the host program and every module it loads share it.
//   headless  (default) records every box and answers from a script, for tests
//   terminal  prints each box on stderr, for the command-line host

#include <string>
#include <vector>

#include "windows.h"

namespace win32ui {

enum class Backend { headless, terminal };

WIN32_API void set_backend(Backend backend);
WIN32_API Backend backend();

struct RecordedMessageBox {
    HWND owner;
    std::wstring text;
    std::wstring caption;  // as shown: a null caption shows "Error"
    UINT type;
};

// The boxes shown in headless mode, oldest first.
WIN32_API const std::vector<RecordedMessageBox>& recorded_message_boxes();
// Forgets the recorded boxes and any scripted answer not used yet.
WIN32_API void clear_recorded();
// Queues the answer of a coming box; without one a box answers its default
// button (IDYES for MB_YESNO, IDOK otherwise).
WIN32_API void push_answer(int answer);

}  // namespace win32ui
