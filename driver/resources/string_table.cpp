/*
 * Joins the language strings and the English error messages into one constant array, and exports a
 * pointer to it with its length.
 */
#include "resources/string_table.h"

#include <algorithm>

#include "language_strings.h"
#include "resources/error_messages.h"

namespace {
constexpr auto kTable = [] {
    std::array<STRING_RESOURCE, kLanguageStrings.size() + kErrorMessages.size()> all{};
    // The inner copy returns the end of the language strings, so the error messages start right
    // after ids 1 to 11.
    std::copy(kErrorMessages.begin(), kErrorMessages.end(),
              std::copy(kLanguageStrings.begin(), kLanguageStrings.end(), all.begin()));
    return all;
}();
}  // namespace

const STRING_RESOURCE* const kStringTable = kTable.data();
const std::size_t kStringTableSize = kTable.size();
