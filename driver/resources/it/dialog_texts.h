// Italian texts of the dialog templates.
#pragma once

#include "resources/dialog_texts_layout.h"

// The Italian set of the same DialogTexts fields, in the same designated order as the English
// file, as C++ requires. Some fields keep their English text, such as platen_gap and
// import_button. The spacing of suction_steps is set for this language so the steps fall under the
// track bar's five positions. quality_selection names the fast setting here but is replaced when
// the dialog opens, as in every language.
inline constexpr DialogTexts kDialogTexts{
    .spool_status_caption = L"Stampa stato dello  Spool",
    .number_of_copies = L"Numero di copie",
    .current_page = L"Pagina corrente",
    .custom_properties = {
        .caption = L"Proprietà Personalizzate VARNO",
        .print_color_conversion = L"Stampa conversione colore",
        .apply_color_conversion = L"Applica conversione colore",
        .convert_all_to_black = L"Converti tutto al nero",
        .substitution = L"Sostituzione",
        .original_screen_color = L"Colori originali schermo",
        .print_converted_color = L"Stampa colori convertiti",
        .apply = L"Applica",
        .print_settings = L"Settagio stampa",
        .cartridge_option = L"Opzione cartucce",
        .paper_type = L"Tipo carta",
        .bidirectional_printing = L"Stampa bidirezionale",
        .mode_settings = L"Modo Settaggio",
        .quality_selection = L"Selezione Qualità; Veloce",
        .paper_config = L"Configurazione carta...",
        .gamma = L"Gamma",
        .import_button = L"Import...",
        .export_button = L"Esporta...",
        .ok = L"OK",
        .cancel = L"Cancella",
        .help = L"Aiuto",
    },
    .paper_config = {
        .caption = L"Configurazione carta",
        .color_density = L"Densità Colore",
        .drying_time = L"Tempo asciugatura per passata testina",
        .drying_time_unit = L"(0.1sec.)",
        .paper_feed_adjustment = L"Regolazione trascinamento carta",
        .paper_thickness = L"Spessore carta",
        .paper_suction = L"Suzione carta",
        .suction_steps = L"Standard  -1      -2      -3       -4",
        .cut_method = L"Metodo taglio",
        .platen_gap = L"Platen Gap",
        .reset_to_defaults = L"Reset a valori default",
        .ok = L"OK",
        .cancel = L"Cancella",
    },
};
