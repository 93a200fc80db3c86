// The texts each user language supplies to the dialog templates. Every
// language folder holds a "dialog_texts.h" defining `kDialogTexts` of this
// type; the templates are compiled once per language against it.
#pragma once

struct DialogTexts {
    // The spool-status templates: their caption and static texts.
    const wchar_t* spool_status_caption;
    const wchar_t* number_of_copies;
    const wchar_t* current_page;
};
