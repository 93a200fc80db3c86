// Import and Export of the advanced definitions file, once the user has
// chosen a path in the file dialog. Both keep the file's standard name:
// an exported file always gets it, and only a file bearing it is imported.
// Every refusal is a message box owned by `owner` and changes nothing.
#pragma once

#include <string>

#include "properties/custom_settings.h"
#include "windows.h"

// Before the save dialog: Export needs settings committed by OK and not
// changed since; otherwise the user is told so and false answered.
bool export_allowed(HWND owner);

// Copies the definitions file, as it is on disk, into the folder of the
// chosen path under the standard name (the typed name is not used),
// replacing a file there. The driver's own folder is refused, however it is
// capitalised. A failing copy is not reported.
void export_definitions(HWND owner, const std::wstring& chosen_path);

// Checks the chosen file and, when it is a correct definitions file of the
// standard name other than the driver's own, copies it over the driver's file,
// fills the store from it and loads the selected paper's record into
// CurrentPaperRecord. Answers whether it was imported, so that the dialog
// shows the new gamma and bidirectional values.
bool import_definitions(HWND owner, const std::wstring& chosen_path, const CustomSettings& settings);
