// English texts of the dialog templates.
#pragma once

#include "resources/dialog_texts_layout.h"

// The English set of every text the templates read from kDialogTexts. Designated initializers must
// follow the field order of DialogTexts, so a field added to the layout goes in the same place
// here. A field left out here becomes a null pointer. The quality_selection text is only what the
// template holds; it is replaced when the dialog opens.
inline constexpr DialogTexts kDialogTexts{
    .spool_status_caption = L"Print Spool Status",
    .number_of_copies = L"Number of Copies",
    .current_page = L"Current Page",
    .custom_properties = {
        .caption = L"VARNO Custom Properties",
        .print_color_conversion = L"Print Color Conversion",
        .apply_color_conversion = L"Apply Color Conversion",
        .convert_all_to_black = L"Convert all to black",
        .substitution = L"Substitution",
        .original_screen_color = L"Original Screen Color",
        .print_converted_color = L"Print Converted Color",
        .apply = L"Apply",
        .print_settings = L"Print settings",
        .cartridge_option = L"Cartridge Option",
        .paper_type = L"Paper Type",
        .bidirectional_printing = L"Bidirectional Printing",
        .mode_settings = L"Mode Settings",
        .quality_selection = L"Quality Selection; High",
        .paper_config = L"Paper Config...",
        .gamma = L"Gamma",
        .import_button = L"Import...",
        .export_button = L"Export...",
        .ok = L"OK",
        .cancel = L"Cancel",
        .help = L"Help",
    },
    .paper_config = {
        .caption = L"Paper Config",
        .color_density = L"Color Density",
        .drying_time = L"Drying Time Per Head Pass",
        .drying_time_unit = L"(0.1sec.)",
        .paper_feed_adjustment = L"Paper Feed Adjustment",
        .paper_thickness = L"Paper Thickness",
        .paper_suction = L"Paper Suction",
        .suction_steps = L"Standard   -1     -2     -3      -4",
        .cut_method = L"Cut Method",
        .platen_gap = L"Platen Gap",
        .reset_to_defaults = L"Reset To Defaults",
        .ok = L"OK",
        .cancel = L"Cancel",
    },
};
