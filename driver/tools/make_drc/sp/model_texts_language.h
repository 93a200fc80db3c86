/*
 * Spanish texts for the model description that make_drc writes; the descriptor and info keep the
 * bar between family and model, and each colour kind follows the dpi prefix in a resolution
 * entry's name.
 */
#pragma once

#include "model_texts.h"

inline constexpr ModelTexts kModelTexts{
    .descriptor = L"VARNO|QM305164 44 pulgadas",
    .info = L"Impresoras de inyección de tinta en color VARNO de gran formato|Modelo ancho con opción de cartucho negro fotográfico",
    .sources = {L"Papel en rollo", L"Papel en rollo sin márgenes superior e inferior", L"Papel en rollo sin bordes",
                L"Alimentación manual"},
    .user_sizes = {L"User-Rollo_Papel", L"User-Ahorro_Rollo_Papel", L"User-Rollo_Sin_M", L"User-Alim._Manual"},
    .user_size_description = L"Tamaño definido por el usuario (%s)",
    .color_kinds = {L"Color", L"Color_RGB", L"Escala_de_grises", L"Monocromo"},
};
