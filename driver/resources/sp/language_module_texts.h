// Texts the module holds outside its string table, in this build's language.
#pragma once

#include "resources/module_texts.h"

// The copies caption keeps exactly one %d, which takes the copy count, so a translation must
// neither drop it nor add another conversion. The file filter is a list of description and pattern
// pairs split by bars and closed by a double bar; only the description part is language text, and
// the *.px_ pattern stays as it is. The longer messages break lines with literal \n characters.
// help_file names this language's compiled help file, and quality_fast and quality_high are the
// two quality labels.
inline constexpr ModuleTexts kLanguageModuleTexts{
    .other_error = L"Otro Error",
    .api_call_violation = L"Violación del Procedimiento API Call",
    .failed_to_write_memory = L"Fallo al escribir en la memoria.",
    .incorrect_handle = L"Palanca usada incorrecta.",
    .unidentified_error = L"Ha ocurrido un error. No se puede identificar la causa.",
    .spooler_error = L"Error de cola de espera",
    .engine_not_installed = L"No se ha instalado QX_PENG56.DLL.",
    .serious_error_caption = L"Serio error de Mervane",
    .spool_status_copies_caption = L"Estado Cola de Impresión (%d Copias)",
    .current_page = L"Página Actual",
    .custom_properties_error = L"Error Propiedades personalizadas",
    .definition_file_incorrect = L"Los contenidos del archivo de definición son incorrectos.\nSe utilizarán los que haya por defecto.",
    .cannot_export_yet = L"No puede exportar hasta que no se hayan establecido los ajustes de Propiedades Personalizadas.\n\nPulse el botón Aceptar para cerrar Propiedades Personalizadas,\ndespués vuelva a abrir Propiedades Personalizadas para exportar.",
    .folder_not_for_export = L"La carpeta seleccionada no se puede utilizar para exportar.",
    .cannot_import_file = L"No puede importar el archivo seleccionado.",
    .cannot_import_kind = L"No puede importar este tipo de archivo.",
    .file_contents_incorrect = L"Los contenidos del archivo seleccionado no son correctos.",
    .file_cannot_be_read = L"No se puede leer el archivo seleccionado.",
    .quality_fast = L"Selección Calidad; Rápida",
    .quality_high = L"Selección Calidad; Alta",
    .select_folder = L"Seleccione Carpeta",
    .select_import_file = L"Seleccione Archivo de Definiciones Avanzadas para Importar",
    .file_filter = L"Definiciones Avanzadas (varno305164.px_)|*.px_||",
    .help_file = L"drv_varno_qm305164_sp.chm",
};
