/*
 * Builds the version resource from one translation and a string table for that same translation,
 * using arrays that live in this file.
 */
#include "resources/version_resource.h"

#include <iterator>

#include "language_version.h"

namespace {
const VERSION_TRANSLATION translations[] = {kLanguageTranslation};
const VERSION_STRING texts[] = {
    {L"CompanyName", L"VARNO"},
    {L"FileDescription", kLanguageFileDescription},
    {L"FileVersion", L"1.00"},
    {L"ProductName", L"QM305164"},
};
// Reusing kLanguageTranslation keeps the string table's language equal to the single translation,
// and std::size keeps every count in step with its array.
const VERSION_STRING_TABLE string_tables[] = {{kLanguageTranslation, texts, std::size(texts)}};
}  // namespace

const VERSION_RESOURCE kVersionResource{.translations = translations,
                                        .translation_count = std::size(translations),
                                        .string_tables = string_tables,
                                        .string_table_count = std::size(string_tables)};
