// Texts the module holds outside its string table, in this build's language.
#pragma once

#include "resources/module_texts.h"

// The Italian values of ModuleTexts, copied into kModuleTexts when this folder is the one the
// build includes. The fields follow the declaration order of ModuleTexts.
// spool_status_copies_caption keeps the %d for the number of copies, file_filter keeps its '|'
// separators and closing '||', and help_file names the Italian help file, so each language build
// opens its own help.
inline constexpr ModuleTexts kLanguageModuleTexts{
    .other_error = L"Altro errore",
    .api_call_violation = L"Violazione della procedura di chiamata API",
    .failed_to_write_memory = L"Scrittura su memoria fallita.",
    .incorrect_handle = L"Il sistema connessione utilizzato è errato.",
    .unidentified_error = L"E' occorso un errore. Le cause sono sconosciute.",
    .spooler_error = L"Errore dello Spooler",
    .engine_not_installed = L"QX_PENG56.DLL non installato.",
    .serious_error_caption = L"Errore Mervane irreversibile.",
    .spool_status_copies_caption = L"Stampa stato dello  Spool (%d Copies)",
    .current_page = L"Pagina corrente",
    .custom_properties_error = L"Errore nelle impostazioni personalizzate",
    .definition_file_incorrect = L"I contenuti del file selezionato sono errati.\nSaranno usati quelli di default.",
    .cannot_export_yet = L"Impossibile esportare finché l’Impostazione Personalizzata delle Proprietà non sono state impostate.\n\nPremere OK per chiudere le Proprietà Personalizzate,\npoi riaprirle per esportare.",
    .folder_not_for_export = L"La cartella selezionata non può essere usata per epsortazioni.",
    .cannot_import_file = L"Impossibile importare il file selezionato.",
    .cannot_import_kind = L"Impossibile importare questo tipo di file.",
    .file_contents_incorrect = L"I contenuti del file selezionato sono errati.",
    .file_cannot_be_read = L"Impossibile leggere il file selezionato.",
    .quality_fast = L"Selezione Qualità; Veloce",
    .quality_high = L"Selezione Qualità; Alta",
    .select_folder = L"Seleziona cartella",
    .select_import_file = L"Selezionare impostazioni avanzate del file per importare",
    .file_filter = L"Impostazioni avanzate (varno305164.px_)|*.px_||",
    .help_file = L"drv_varno_qm305164_it.chm",
};
