// Texts the module holds outside its string table, one set per language.
#pragma once

// One pointer per message or label. Each language file fills the fields by name, and any field it
// leaves out is null.
struct ModuleTexts {
    const wchar_t* other_error;
    const wchar_t* api_call_violation;
    const wchar_t* failed_to_write_memory;
    const wchar_t* incorrect_handle;
    const wchar_t* unidentified_error;
    const wchar_t* spooler_error;
    const wchar_t* engine_not_installed;
    const wchar_t* serious_error_caption;
    // In the languages given, this text holds a %d for the number of copies.
    const wchar_t* spool_status_copies_caption;
    const wchar_t* current_page;
    const wchar_t* custom_properties_error;
    const wchar_t* definition_file_incorrect;
    const wchar_t* cannot_export_yet;
    const wchar_t* folder_not_for_export;
    const wchar_t* cannot_import_file;
    const wchar_t* cannot_import_kind;
    const wchar_t* file_contents_incorrect;
    const wchar_t* file_cannot_be_read;
    const wchar_t* quality_fast;
    const wchar_t* quality_high;
    const wchar_t* select_folder;
    const wchar_t* select_import_file;
    // A file-dialog filter made of '|'-separated parts and ending in '||'.
    const wchar_t* file_filter;
    // The file name of the help file in this build's language.
    const wchar_t* help_file;
};

// The texts of this build's language.
extern const ModuleTexts kModuleTexts;
