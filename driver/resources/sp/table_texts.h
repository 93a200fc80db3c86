// Spanish texts of the driver's constant tables.
#pragma once

#include "resources/table_texts_layout.h"

// Each list fills a fixed-size array of TableTexts, so the order of entries is the order of the
// table rows. The media endings start with an underscore because they follow the size part: "A4"
// and "_Alim._Manual" give "A4_Alim._Manual".
inline constexpr TableTexts kTableTexts{
    .paper_kinds = {
        L"Papel no estucado",
        L"Papel no estucado (dibujo lineal)",
        L"Papel no estucado (borrador)",
        L"Papel translúcido",
        L"Papel estucado para inyección de tinta",
        L"Papel mate grueso",
        L"Papel mate de archivo",
        L"Papel mate ligero",
        L"Papel fotográfico brillante",
        L"Papel fotográfico satinado",
        L"Papel fotográfico brillante (170)",
        L"Papel fotográfico satinado (170)",
    },
    .color_correct_modes = {L"Foto real", L"Vivo"},
    .cut_adjust_modes = {L"Estándar", L"Papel Fino", L"Papel Fino, Rápido", L"Papel Fino, Despacio"},
    .platen_gap_modes = {L"Auto", L"Más ancho", L"Ancho", L"Estándar", L"Estrecho"},
    .media_candidate_endings = {
        .roll_portrait = L"_Vertical_Rollo_Papel",
        .roll_landscape = L"_Horizontal_Rollo_Papel",
        .save_roll = L"_Ahorro_Rollo_Papel",
        .borderless_portrait = L"_Vert._Rollo_Sin_M",
        .borderless_landscape = L"_Horiz._Rollo_Sin_M",
        .manual_feed = L"_Alim._Manual",
    },
};
