// Spanish texts of the dialog templates.
#pragma once

#include "resources/dialog_texts_layout.h"

// Designated initializers must follow the member order of DialogTexts, and every language file
// fills the same fields. The quality_selection text equals quality_high of the module texts, so
// the template's first label reads like the module's high-quality text. In suction_steps the
// blanks spread five labels, standard and then -1 to -4, along a single string, so the spacing is
// part of the text. Each dialog carries its own OK and Cancel texts.
inline constexpr DialogTexts kDialogTexts{
    .spool_status_caption = L"Estado Cola de Impresión",
    .number_of_copies = L"Número de copias",
    .current_page = L"Página Actual",
    .custom_properties = {
        .caption = L"Propiedades Personalizadas VARNO",
        .print_color_conversion = L"Conversión del color de impresión",
        .apply_color_conversion = L"Aplicar Conversión del Color",
        .convert_all_to_black = L"Convertir todo a negro",
        .substitution = L"Sustitución",
        .original_screen_color = L"Color de Pantalla Original",
        .print_converted_color = L"Imprimir Color Convertido",
        .apply = L"Aplicar",
        .print_settings = L"Ajustes Impresión",
        .cartridge_option = L"Opción Cartucho",
        .paper_type = L"Tipo Papel",
        .bidirectional_printing = L"Impresión Bidireccional",
        .mode_settings = L"Modo Ajustes",
        .quality_selection = L"Selección Calidad; Alta",
        .paper_config = L"Config Papel...",
        .gamma = L"Gama",
        .import_button = L"Importar...",
        .export_button = L"Exportar...",
        .ok = L"Aceptar",
        .cancel = L"Cancelar",
        .help = L"Ayuda",
    },
    .paper_config = {
        .caption = L"Config Papel",
        .color_density = L"Densidad de Color",
        .drying_time = L"Tiempo secado por pasada del cabezal",
        .drying_time_unit = L"(0.1 seg)",
        .paper_feed_adjustment = L"Ajuste Alimentación Papel",
        .paper_thickness = L"Grosor Papel",
        .paper_suction = L"Succión del Papel",
        .suction_steps = L"Estándar  -1      -2      -3       -4",
        .cut_method = L"Método de Corte",
        .platen_gap = L"Separación Cabezal",
        .reset_to_defaults = L"Volver a valores por defecto",
        .ok = L"Aceptar",
        .cancel = L"Cancelar",
    },
};
