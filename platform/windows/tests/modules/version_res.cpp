// A resource-only library with a version resource of one translation.

#include <iterator>

#include "win32_resources.h"

namespace {

// The only translation; its language and code page pair must equal the key of the string table
// below for any text to be found.
const VERSION_TRANSLATION translations[] = {{0x0410, 1200}};
const VERSION_STRING italian[] = {
    {L"FileDescription", L"Risorse di prova: \u00e0\u00e8\u00ec"},
    {L"FileVersion", L"1.00"},
    {L"ProductName", L"Varno"},
};
// Keyed by the same pair as the translation, which is why the tests look these texts up under
// 041004B0.
const VERSION_STRING_TABLE texts[] = {{{0x0410, 1200}, italian, std::size(italian)}};
const VERSION_RESOURCE version{.translations = translations,
                               .translation_count = std::size(translations),
                               .string_tables = texts,
                               .string_table_count = std::size(texts)};
const RESOURCE_TABLE resources{.version = &version};

}  // namespace

WIN32_RESOURCES(resources)
