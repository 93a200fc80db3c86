// Italian texts of the driver's constant tables.
#pragma once

#include "resources/table_texts_layout.h"

// The Italian entries of TableTexts, listed in the same order and with the same counts as the
// English set. Each list is filled by position, so the same index has to name the same paper kind
// or mode in both languages. Some modes, such as Standard and Auto, keep their English words.
inline constexpr TableTexts kTableTexts{
    .paper_kinds = {
        L"Carta non patinata",
        L"Carta non patinata (disegno al tratto)",
        L"Carta non patinata (bozza)",
        L"Carta traslucida",
        L"Carta patinata per getto d'inchiostro",
        L"Carta opaca pesante",
        L"Carta opaca da archivio",
        L"Carta opaca leggera",
        L"Carta fotografica lucida",
        L"Carta fotografica satinata",
        L"Carta fotografica lucida (170)",
        L"Carta fotografica satinata (170)",
    },
    .color_correct_modes = {L"Fotorealistico", L"Vivace"},
    .cut_adjust_modes = {L"Standard", L"Carta sottile", L"Carta sottile, veloce", L"Carta sottile, lento"},
    .platen_gap_modes = {L"Auto", L"Molto largo", L"Largo", L"Standard", L"Stretto"},
    .media_candidate_endings = {
        .roll_portrait = L"_Rotolo_lunghezza",
        .roll_landscape = L"_Rotolo_larghezza",
        .save_roll = L"_Rotolo_risparmio_carta",
        .borderless_portrait = L"_Rotolo_lunghezza_senza_margini",
        .borderless_landscape = L"_Rotolo_larghezza_senza_margini",
        .manual_feed = L"_Manuale",
    },
};
