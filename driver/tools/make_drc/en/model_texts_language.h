/*
 * English texts for the model description that make_drc writes; the source and user-size arrays
 * run from P0 to P3, and the colour kinds follow the order ModelTexts sets.
 */
#pragma once

#include "model_texts.h"

inline constexpr ModelTexts kModelTexts{
    .descriptor = L"VARNO|QM305164 44 in",
    .info = L"VARNO large-format colour ink-jet printers|Wide model with photo-black cartridge option",
    .sources = {L"Roll Paper", L"Roll Paper without Top and Bottom Margins", L"Borderless Roll Paper",
                L"Manual Feed"},
    .user_sizes = {L"User-Roll_Paper", L"User-Save_Roll_Paper", L"User-Roll_Borderless", L"User-Manual_Feed"},
    .user_size_description = L"User Defined Size (%s)",
    .color_kinds = {L"Color", L"RGB_Color", L"Grayscale", L"Monochrome"},
};
