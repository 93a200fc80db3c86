/*
 * Carries out Export and Import once a path is chosen. The chosen path is split into folder and
 * file name, and both are compared case-insensitively against the driver's folder, its definitions
 * file and the standard name. Import reads at most one byte past the text capacity, validates that
 * text and writes it over the driver's file. It then refills the record store from the same text
 * and reloads the selected paper's record.
 */
#include "properties/import_export.h"

#include <algorithm>
#include <cwctype>

#include "frame/path_parts.h"
#include "properties/definitions_file.h"
#include "properties/definitions_text.h"
#include "properties/error_box.h"
#include "properties/file_access.h"
#include "properties/settings_state.h"
#include "resources/module_texts.h"

namespace {

// The four-iterator std::equal answers false when the lengths differ, so a prefix never matches.
bool same_ignoring_case(std::wstring_view a, std::wstring_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

// The folder of a path, ending with the separator, and its file name with extension.
struct ChosenPath {
    std::wstring folder;
    std::wstring file_name;
};

ChosenPath split_chosen(const std::wstring& path) {
    std::wstring folder = split_path(VT_String(path)).folder.str();
    // Whatever follows the folder part is the file name; std::min keeps substr in range if the
    // folder comes back longer than the path.
    std::wstring file_name = path.substr(std::min(folder.size(), path.size()));
    return {std::move(folder), std::move(file_name)};
}

}  // namespace

bool export_allowed(HWND owner) {
    if (!SettingsCommitted) show_custom_properties_error(owner, kModuleTexts.cannot_export_yet);
    return SettingsCommitted;
}

void export_definitions(HWND owner, const std::wstring& chosen_path) {
    const ChosenPath chosen = split_chosen(chosen_path);
    if (same_ignoring_case(chosen.folder, DriverFolder)) {
        show_custom_properties_error(owner, kModuleTexts.folder_not_for_export);
        return;
    }
    copy_file(DefinitionsFilePath, join_path({chosen.folder.c_str(), kDefinitionsFileName}).str());
}

bool import_definitions(HWND owner, const std::wstring& chosen_path, const CustomSettings& settings) {
    // The driver's own file is refused first, before the name or content checks.
    if (same_ignoring_case(chosen_path, DefinitionsFilePath)) {
        show_custom_properties_error(owner, kModuleTexts.cannot_import_file);
        return false;
    }
    if (!same_ignoring_case(split_chosen(chosen_path).file_name, kDefinitionsFileName)) {
        show_custom_properties_error(owner, kModuleTexts.cannot_import_kind);
        return false;
    }
    // One byte beyond the reader's limit tells a text that is too long.
    const std::optional<std::string> text = read_file_start(chosen_path, kDefinitionsTextCapacity + 1);
    if (!text) {
        show_custom_properties_error(owner, kModuleTexts.file_cannot_be_read);
        return false;
    }
    if (!validate_definitions(*text)) {
        show_custom_properties_error(owner, kModuleTexts.file_contents_incorrect);
        return false;
    }
    // The text checked is the text the driver's file receives.
    write_file(DefinitionsFilePath, *text);
    // The store is refilled from the imported text before the selected paper's record is loaded.
    fill_store(*text, paper_record_store());
    settings.load_current_record(settings.values.cartridge, settings.selected_paper());
    return true;
}
