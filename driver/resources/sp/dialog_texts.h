// Spanish texts of the dialog templates.
#pragma once

#include "resources/dialog_texts_layout.h"

inline constexpr DialogTexts kDialogTexts{
    .spool_status_caption = L"Estado Cola de Impresión",
    .number_of_copies = L"Número de copias",
    .current_page = L"Página Actual",
};
