// Texts the module holds outside its string table, in this build's language.
#pragma once

#include "resources/module_texts.h"

// The English values that module_texts.cpp copies into kModuleTexts when this folder's header is
// the one the build includes. spool_status_copies_caption carries a %d for the number of copies.
// file_filter uses the '|'-separated form of a file-dialog filter, closed by '||'. The '\n'
// sequences break the longer messages into lines, and help_file names the English help file.
inline constexpr ModuleTexts kLanguageModuleTexts{
    .other_error = L"Other Error",
    .api_call_violation = L"API Call Procedure Violation",
    .failed_to_write_memory = L"Failed to write to memory.",
    .incorrect_handle = L"Incorrect handle used.",
    .unidentified_error = L"An error has occurred. The cause cannot be identified.",
    .spooler_error = L"Spooler Error",
    .engine_not_installed = L"QX_PENG56.DLL has not been installed.",
    .serious_error_caption = L"Serious Mervane error",
    .spool_status_copies_caption = L"Print Spool Status (%d Copies)",
    .current_page = L"Current Page",
    .custom_properties_error = L"Custom Properties Error",
    .definition_file_incorrect = L"The contents of the definition file are incorrect.\nDefaults will be used.",
    .cannot_export_yet = L"You cannot export until the Custom Properties settings have been set.\n\nPush the OK button to close Custom Properties,\nthen re-open Custom Properties to export.",
    .folder_not_for_export = L"The selected folder cannot be used for export.",
    .cannot_import_file = L"You cannot import the selected file.",
    .cannot_import_kind = L"You cannot import this kind of file.",
    .file_contents_incorrect = L"Contents of the selected file are incorrect.",
    .file_cannot_be_read = L"The selected file cannot be read.",
    .quality_fast = L"Quality Selection: Fast",
    .quality_high = L"Quality Selection: High",
    .select_folder = L"Select Folder",
    .select_import_file = L"Select Advanced Definitions File to Import",
    .file_filter = L"Advanced Definitions (varno305164.px_)|*.px_||",
    .help_file = L"drv_varno_qm305164_en.chm",
};
