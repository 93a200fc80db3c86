// Italian texts of the dialog templates.
#pragma once

#include "resources/dialog_texts_layout.h"

inline constexpr DialogTexts kDialogTexts{
    .spool_status_caption = L"Stampa stato dello  Spool",
    .number_of_copies = L"Numero di copie",
    .current_page = L"Pagina corrente",
};
