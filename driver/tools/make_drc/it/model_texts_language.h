/*
 * Italian texts for the model description that make_drc writes, with the same fields as the other
 * languages; sources and user-defined sizes run from P0 to P3, and each user size name keeps the
 * "User-" prefix.
 */
#pragma once

#include "model_texts.h"

inline constexpr ModelTexts kModelTexts{
    .descriptor = L"VARNO|QM305164 44 pollici",
    .info = L"Stampanti a getto d'inchiostro a colori VARNO di grande formato|Modello largo con opzione cartuccia nero fotografico",
    .sources = {L"Carta in rotolo", L"Carta in rotolo senza margini superiore e inferiore",
                L"Carta in rotolo senza margini", L"Alimentazione manuale"},
    .user_sizes = {L"User-Rotolo", L"User-Rotolo_risparmio_carta", L"User-Rotolo_senza_margini", L"User-Manuale"},
    .user_size_description = L"Formato definito dall'utente (%s)",
    .color_kinds = {L"Colore", L"Colore_RGB", L"Scala_di_grigi", L"Monocromatico"},
};
