// The texts each user language supplies to the dialog templates. Every
// language folder holds a "dialog_texts.h" defining `kDialogTexts` of this
// type; the templates are compiled once per language against it. Texts that
// read the same in every language stay with the templates.
#pragma once

// The Custom Properties dialog (template 101), in the order of its controls.
struct CustomPropertiesTexts {
    const wchar_t* caption;
    const wchar_t* print_color_conversion;  // group box
    const wchar_t* apply_color_conversion;
    const wchar_t* convert_all_to_black;
    const wchar_t* substitution;            // group box
    const wchar_t* original_screen_color;   // column heading
    const wchar_t* print_converted_color;   // column heading
    const wchar_t* apply;                   // each substitution row
    const wchar_t* print_settings;          // group box
    const wchar_t* cartridge_option;        // group box
    const wchar_t* paper_type;
    const wchar_t* bidirectional_printing;
    const wchar_t* mode_settings;           // group box
    const wchar_t* quality_selection;       // replaced when the dialog opens
    const wchar_t* paper_config;
    const wchar_t* gamma;
    const wchar_t* import_button;
    const wchar_t* export_button;
    const wchar_t* ok;
    const wchar_t* cancel;
    const wchar_t* help;
};

// The Paper Config dialog (template 133), in the order of its controls.
struct PaperConfigTexts {
    const wchar_t* caption;
    const wchar_t* color_density;           // group box
    const wchar_t* drying_time;             // group box
    const wchar_t* drying_time_unit;
    const wchar_t* paper_feed_adjustment;   // group box
    const wchar_t* paper_thickness;         // group box
    const wchar_t* paper_suction;           // group box
    const wchar_t* suction_steps;           // under the suction track bar's five positions
    const wchar_t* cut_method;              // group box
    const wchar_t* platen_gap;              // group box
    const wchar_t* reset_to_defaults;
    const wchar_t* ok;
    const wchar_t* cancel;
};

struct DialogTexts {
    // The spool-status templates: their caption and static texts.
    const wchar_t* spool_status_caption;
    const wchar_t* number_of_copies;
    const wchar_t* current_page;
    CustomPropertiesTexts custom_properties;
    PaperConfigTexts paper_config;
};
