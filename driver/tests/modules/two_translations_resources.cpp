// A driver module whose version resource lists two translations.
#include <iterator>

#include "resources/string_table.h"

namespace {
const VERSION_TRANSLATION translations[] = {{0x0409, 1200}, {0x0410, 1252}};
const VERSION_RESOURCE version{.translations = translations, .translation_count = std::size(translations)};
const RESOURCE_TABLE module_resources{.strings = kStringTable, .string_count = kStringTableSize, .version = &version};
}  // namespace

WIN32_RESOURCES(module_resources)
