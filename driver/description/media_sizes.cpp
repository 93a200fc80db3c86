// The media size tables: names and lengths of every row follow from the paper
// size and the kind of row.
#include "description/media_rows.h"
#include "description/name_field.h"
#include "description/tables.h"

namespace {

using media_rows::RowKind;

// Left and right margins of 42 together, and the same at top and bottom of
// roll paper.
constexpr std::int32_t kMarginPair = 84;
// Borderless rows print 42 beyond each side edge and are this much longer.
constexpr std::int32_t kBorderlessOverlength = 28;
// Top and bottom margins of a manually fed sheet together.
constexpr std::int32_t kManualFeedLengthMargins = 240;

// The media size tables keep the English names in every language.
constexpr MediaRowEndings kDisplayEndings{
    .roll_portrait = L" Roll Paper Portrait",
    .roll_landscape = L" Roll Paper Landscape",
    .save_roll = L" Save Roll Paper",
    .borderless_portrait = L" Roll Borderless Portrait",
    .borderless_landscape = L" Roll Borderless Landscape",
    .manual_feed = L" Manual Feed",
};

// Landscape and borderless rows do not name their size to the engine.
constexpr bool carries_size_code(RowKind kind) {
    return kind == RowKind::RollPortrait || kind == RowKind::SaveRoll || kind == RowKind::ManualFeed;
}

constexpr MediaSizeRecord media_size_row(media_rows::Row row) {
    const media_rows::PaperSize& size = media_rows::PaperSizes[row.size];
    MediaSizeRecord record{};
    append_name(record.name, size.label);
    append_name(record.name, media_rows::ending_of(row.kind, kDisplayEndings));

    const bool landscape = media_rows::is_landscape(row.kind);
    record.width = landscape ? size.long_side : size.short_side;
    record.height = landscape ? size.short_side : size.long_side;
    record.paper_code = carries_size_code(row.kind) ? size.paper_code : media_rows::kGenericPaperCode;
    switch (row.kind) {
    case RowKind::RollPortrait:
    case RowKind::RollLandscape:
        record.printable_width = record.width - kMarginPair;
        record.printable_height = record.height - kMarginPair;
        break;
    case RowKind::SaveRoll:
        record.printable_width = record.width - kMarginPair;
        record.printable_height = record.height;
        break;
    case RowKind::BorderlessPortrait:
    case RowKind::BorderlessLandscape:
        record.height += kBorderlessOverlength;
        record.printable_width = record.width + kMarginPair;
        record.printable_height = record.height;
        break;
    case RowKind::ManualFeed:
        record.printable_width = record.width - kMarginPair;
        record.printable_height = record.height - kManualFeedLengthMargins;
        break;
    }
    return record;
}

constexpr MediaSizeRecord user_defined_row() {
    MediaSizeRecord record{};
    append_name(record.name, UserDefinedMediaName);
    record.paper_code = media_rows::kGenericPaperCode;
    return record;
}

constexpr auto kMediaSizeRows = media_rows::build_all_tables(media_size_row, user_defined_row());

}  // namespace

std::span<const MediaSizeRecord> MediaSizeTable(std::int32_t device_id, std::int32_t media_source) noexcept {
    return media_rows::table_of(kMediaSizeRows, device_id, media_source);
}
