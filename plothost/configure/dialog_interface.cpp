/*
 * Chooses the dialog interface from --ui and the display environment, and loads the script file
 * into win32ui.
 */
#include "dialog_interface.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "win32_ui.h"

namespace {

bool set(const char* variable) {
    const char* const value = std::getenv(variable);
    // A variable set to the empty string counts as unset.
    return value != nullptr && *value != '\0';
}

bool display_set() { return set("DISPLAY") || set("WAYLAND_DISPLAY"); }

}  // namespace

std::optional<DialogInterface> dialog_interface(const std::string& name) {
    if (name.empty()) return display_set() ? DialogInterface::window : DialogInterface::headless;
    if (name == "window") return DialogInterface::window;
    if (name == "headless") return DialogInterface::headless;
    return std::nullopt;
}

bool windows_can_be_shown() { return display_set() || set("QT_QPA_PLATFORM"); }

std::string install_script(const std::string& file) {
    std::error_code error;
    // With an error code, status does not throw; a failure reads as a missing file.
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return "no such file";
    // Read whole from a file of a known size, as the host's other files are.
    if (!std::filesystem::is_regular_file(status)) return "is not a regular file";
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that failed without reaching end of file, such as one that could not be opened,
    // reports "cannot be read".
    if (!in && !in.eof()) return "cannot be read";
    return win32ui::set_script(text);
}
