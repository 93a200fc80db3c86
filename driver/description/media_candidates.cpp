// The media size candidate names of the language this library is built for:
// the size with blanks written as underscores, followed by the language's
// ending for the kind of row.
#include "description/media_rows.h"
#include "description/name_field.h"
#include "description/tables.h"
#include "table_texts.h"

namespace {

constexpr NameRecord candidate_row(media_rows::Row row) {
    NameRecord record{};
    append_name(record.name, media_rows::PaperSizes[row.size].label);
    blanks_to_underscores(record.name);
    append_name(record.name, media_rows::ending_of(row.kind, kTableTexts.media_candidate_endings));
    return record;
}

constexpr NameRecord user_defined_candidate() {
    NameRecord record{};
    append_name(record.name, UserDefinedMediaName);
    return record;
}

constexpr auto kCandidateRows = media_rows::build_all_tables(candidate_row, user_defined_candidate());

}  // namespace

std::span<const NameRecord> MediaSizeCandidates(std::int32_t device_id, std::int32_t media_source) noexcept {
    return media_rows::table_of(kCandidateRows, device_id, media_source);
}
