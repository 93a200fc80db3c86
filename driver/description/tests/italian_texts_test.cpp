// The Italian build checked against its texts; the checks are in
// translated_tables_test.cpp.
#include "description/tables.h"
#include "translated_texts.h"

namespace {

// The candidate_endings follow the order of the English endings in expected_candidate: roll
// portrait, roll landscape, save roll, borderless portrait, borderless landscape and manual feed.
// Each candidates entry names a row of MediaSizeCandidates; for example, wide roll row 24 is ARCH
// D Roll Paper Landscape.
const TranslatedTexts kItalianTexts{
    .language = "Italian",
    .color_correct_modes = {L"Fotorealistico", L"Vivace"},
    .cut_adjust_modes = {L"Standard", L"Carta sottile", L"Carta sottile, veloce", L"Carta sottile, lento"},
    .platen_gap_modes = {L"Auto", L"Molto largo", L"Largo", L"Standard", L"Stretto"},
    .candidate_endings = {L"_Rotolo_lunghezza", L"_Rotolo_larghezza", L"_Rotolo_risparmio_carta",
                          L"_Rotolo_lunghezza_senza_margini", L"_Rotolo_larghezza_senza_margini", L"_Manuale"},
    .candidates = {
        {DeviceNarrow, MediaSourceRoll, 0, L"A4_Rotolo_lunghezza"},
        {DeviceWide, MediaSourceRoll, 24, L"ARCH_D_Rotolo_larghezza"},
        {DeviceNarrow, MediaSourceSaveRoll, 4, L"ANSI_B_Rotolo_risparmio_carta"},
        {DeviceNarrow, MediaSourceBorderless, 5, L"ARCH_D_Rotolo_lunghezza_senza_margini"},
        {DeviceWide, MediaSourceBorderless, 4, L"ANSI_E_Rotolo_larghezza_senza_margini"},
        {DeviceWide, MediaSourceManualFeed, 4, L"A0_Manuale"},
    },
};

}  // namespace

// Passes a single parameter value, so each TranslatedTables test runs once with these texts and
// carries the Italian prefix.
INSTANTIATE_TEST_SUITE_P(Italian, TranslatedTables, testing::Values(kItalianTexts));
