// Where plothost configure shows its dialogs: in windows (the windowed UI
// backend) or without any, on the terminal, driven by a script.
#pragma once

#include <optional>
#include <string>

enum class DialogInterface { window, headless };

// The interface named by --ui ("window" or "headless"); no name: windows
// when a display is set (DISPLAY or WAYLAND_DISPLAY), headless otherwise.
// Nothing for an unknown name.
std::optional<DialogInterface> dialog_interface(const std::string& name);

// Whether windows can be shown: a display is set, or QT_QPA_PLATFORM names
// a platform of Qt's own (such as "offscreen").
bool windows_can_be_shown();

// Reads the script file and installs it for the dialogs; empty when done,
// otherwise what is wrong ("cannot be read", "script line N: ...").
std::string install_script(const std::string& file);
