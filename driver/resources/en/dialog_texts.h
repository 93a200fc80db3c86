// English texts of the dialog templates.
#pragma once

#include "resources/dialog_texts_layout.h"

inline constexpr DialogTexts kDialogTexts{
    .spool_status_caption = L"Print Spool Status",
    .number_of_copies = L"Number of Copies",
    .current_page = L"Current Page",
};
