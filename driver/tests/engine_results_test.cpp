// The print engine's result codes as the texts of the module's language.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "output/engine_results.h"
#include "texts_language.h"

namespace {

// One expected pairing: the code given to engine_result_text and the exact wide text it must
// return.
struct Case {
    int32_t code;
    const wchar_t* text;
};

// Expected texts per language code, with the same seven codes in each. The -3 and 7 entries expect
// the generic "other error" text, so a negative code without its own text and a positive code both
// fall back to it.
const std::map<std::string, std::vector<Case>> kResultTexts{
    {"en",
     {{-2, L"API Call Procedure Violation"},
      {-4, L"Failed to write to memory."},
      {-5, L"Incorrect handle used."},
      {-10, L"An error has occurred. The cause cannot be identified."},
      {-15, L"Spooler Error"},
      {-3, L"Other Error"},
      {7, L"Other Error"}}},
    {"it",
     {{-2, L"Violazione della procedura di chiamata API"},
      {-4, L"Scrittura su memoria fallita."},
      {-5, L"Il sistema connessione utilizzato \u00e8 errato."},
      {-10, L"E' occorso un errore. Le cause sono sconosciute."},
      {-15, L"Errore dello Spooler"},
      {-3, L"Altro errore"},
      {7, L"Altro errore"}}},
    {"sp",
     {{-2, L"Violaci\u00f3n del Procedimiento API Call"},
      {-4, L"Fallo al escribir en la memoria."},
      {-5, L"Palanca usada incorrecta."},
      {-10, L"Ha ocurrido un error. No se puede identificar la causa."},
      {-15, L"Error de cola de espera"},
      {-3, L"Otro Error"},
      {7, L"Otro Error"}}},
};

TEST(EngineResults, EachCodeHasItsTextInTheModulesLanguage) {
    // The table is picked by the module's current language; at() throws for a code missing from
    // the table, so the test fails instead of checking nothing.
    for (const Case& c : kResultTexts.at(texts_language())) EXPECT_STREQ(engine_result_text(c.code), c.text) << c.code;
}

}  // namespace
