#pragma once

// The shared state of the UI backends, as the library's own dialogs and
// message boxes use it.

#include <optional>

#include "win32_ui.h"

namespace win32ui::detail {

void record(RecordedMessageBox box);
void record_file_dialog(RecordedFileDialog dialog);
void record_colour_dialog(RecordedColourDialog dialog);
// The next scripted answer, taken off the queue, if there is one.
std::optional<int> scripted_answer();

}  // namespace win32ui::detail
