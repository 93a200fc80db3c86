// The Spanish build checked against its texts; the checks are in
// translated_tables_test.cpp.
#include "description/tables.h"
#include "translated_texts.h"

namespace {

// The endings follow the order of the English endings in expected_candidate, and each candidates
// entry names a row of MediaSizeCandidates. Wide borderless row 4 is ANSI E Roll Borderless
// Landscape, so its candidate is ANSI_E followed by the fifth ending.
const TranslatedTexts kSpanishTexts{
    .language = "Spanish",
    .color_correct_modes = {L"Foto real", L"Vivo"},
    .cut_adjust_modes = {L"Estándar", L"Papel Fino", L"Papel Fino, Rápido", L"Papel Fino, Despacio"},
    .platen_gap_modes = {L"Auto", L"Más ancho", L"Ancho", L"Estándar", L"Estrecho"},
    .candidate_endings = {L"_Vertical_Rollo_Papel", L"_Horizontal_Rollo_Papel", L"_Ahorro_Rollo_Papel",
                          L"_Vert._Rollo_Sin_M", L"_Horiz._Rollo_Sin_M", L"_Alim._Manual"},
    .candidates = {
        {DeviceNarrow, MediaSourceRoll, 0, L"A4_Vertical_Rollo_Papel"},
        {DeviceWide, MediaSourceRoll, 24, L"ARCH_D_Horizontal_Rollo_Papel"},
        {DeviceNarrow, MediaSourceSaveRoll, 4, L"ANSI_B_Ahorro_Rollo_Papel"},
        {DeviceNarrow, MediaSourceBorderless, 5, L"ARCH_D_Vert._Rollo_Sin_M"},
        {DeviceWide, MediaSourceBorderless, 4, L"ANSI_E_Horiz._Rollo_Sin_M"},
        {DeviceWide, MediaSourceManualFeed, 4, L"A0_Alim._Manual"},
    },
};

}  // namespace

// Passes a single parameter value, so each TranslatedTables test runs once with these texts and
// carries the Spanish prefix.
INSTANTIATE_TEST_SUITE_P(Spanish, TranslatedTables, testing::Values(kSpanishTexts));
