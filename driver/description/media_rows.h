// Which media sizes each media size table lists, in which order, and of what
// kind each row is. The geometry tables and the per-language candidate lists
// are both built from this plan, so their rows always correspond.
//
// All eight tables follow from the paper sizes and the printer width:
//   roll paper       every size that fits the width, portrait, followed by its
//                    landscape row when its long side fits too;
//   without margins  every size that fits, portrait;
//   borderless       the portrait and landscape rows whose width is one of
//                    the roll widths the printer prints without borders on;
//   manual feed      every size that fits, portrait.
// Every table then ends with the "UserDefined" row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "resources/table_texts_layout.h"
#include "description/tables.h"

namespace media_rows {

enum class RowKind {
    RollPortrait,
    RollLandscape,
    SaveRoll,
    BorderlessPortrait,
    BorderlessLandscape,
    ManualFeed,
};

constexpr bool is_landscape(RowKind kind) {
    return kind == RowKind::RollLandscape || kind == RowKind::BorderlessLandscape;
}

// Millimetres to the nearest 1/360 inch.
constexpr std::int32_t from_mm(std::int32_t mm) {
    return (mm * 3600 + 127) / 254;
}

constexpr std::int32_t from_inches(std::int32_t inches) {
    return inches * 360;
}

// Paper code of every ARCH size, every landscape and borderless row and the
// user-defined row.
inline constexpr std::int32_t kGenericPaperCode = 256;

struct PaperSize {
    const wchar_t* label;       // size part of the row names
    std::int32_t short_side;
    std::int32_t long_side;
    std::int32_t paper_code;    // of the portrait roll, margin-less and manual-feed rows
};

// In the order of every table.
inline constexpr PaperSize PaperSizes[] = {
    {L"A4", from_mm(210), from_mm(297), 9},
    {L"A3", from_mm(297), from_mm(420), 8},
    {L"A2", from_mm(420), from_mm(594), 257},
    {L"A1", from_mm(594), from_mm(841), 606},
    {L"A0", from_mm(841), from_mm(1189), 605},
    {L"ANSI B", from_inches(11), from_inches(17), 262},
    {L"ANSI C", from_inches(17), from_inches(22), 261},
    {L"ANSI D", from_inches(22), from_inches(34), 611},
    {L"ANSI E", from_inches(34), from_inches(44), 610},
    {L"ARCH A", from_inches(9), from_inches(12), kGenericPaperCode},
    {L"ARCH B", from_inches(12), from_inches(18), kGenericPaperCode},
    {L"ARCH C", from_inches(18), from_inches(24), kGenericPaperCode},
    {L"ARCH D", from_inches(24), from_inches(36), kGenericPaperCode},
    {L"ARCH E", from_inches(36), from_inches(48), kGenericPaperCode},
};
inline constexpr std::size_t kPaperSizeCount = std::size(PaperSizes);

// Widest media of each DeviceModel.
inline constexpr std::int32_t kMaxMediaWidth[kDeviceModelCount] = {from_inches(24), from_inches(44)};

inline constexpr std::int32_t kBorderlessRollWidths[] = {
    from_mm(594), from_inches(17), from_inches(24), from_inches(36), from_inches(44),
};

constexpr bool is_borderless_width(std::int32_t width) {
    for (std::int32_t w : kBorderlessRollWidths) {
        if (w == width) {
            return true;
        }
    }
    return false;
}

struct Row {
    std::size_t size;   // index into PaperSizes
    RowKind kind;
};

// The sized rows of one table, without the closing "UserDefined" row.
struct TablePlan {
    std::array<Row, 2 * kPaperSizeCount> rows{};
    std::size_t count = 0;

    constexpr void add(std::size_t size, RowKind kind) {
        rows[count++] = Row{size, kind};
    }
};

constexpr TablePlan plan_table(std::int32_t device_id, std::int32_t media_source) {
    TablePlan plan;
    const std::int32_t max_width = kMaxMediaWidth[device_id];
    for (std::size_t i = 0; i < kPaperSizeCount; ++i) {
        const PaperSize& size = PaperSizes[i];
        if (size.short_side > max_width) {
            continue;
        }
        const bool landscape_fits = size.long_side <= max_width;
        switch (media_source) {
        case MediaSourceRoll:
            plan.add(i, RowKind::RollPortrait);
            if (landscape_fits) {
                plan.add(i, RowKind::RollLandscape);
            }
            break;
        case MediaSourceSaveRoll:
            plan.add(i, RowKind::SaveRoll);
            break;
        case MediaSourceBorderless:
            if (is_borderless_width(size.short_side)) {
                plan.add(i, RowKind::BorderlessPortrait);
            }
            if (landscape_fits && is_borderless_width(size.long_side)) {
                plan.add(i, RowKind::BorderlessLandscape);
            }
            break;
        case MediaSourceManualFeed:
            plan.add(i, RowKind::ManualFeed);
            break;
        }
    }
    return plan;
}

// Where each table lies in one array holding the rows of all eight tables,
// tables in order of printer width, then media source.
struct TableSlice {
    std::size_t first;
    std::size_t count;   // "UserDefined" included
};

using TableSlices = std::array<std::array<TableSlice, kMediaSourceCount>, kDeviceModelCount>;

constexpr TableSlices table_slices() {
    TableSlices slices{};
    std::size_t first = 0;
    for (std::int32_t device = 0; device < kDeviceModelCount; ++device) {
        for (std::int32_t source = 0; source < kMediaSourceCount; ++source) {
            const std::size_t count = plan_table(device, source).count + 1;
            slices[device][source] = TableSlice{first, count};
            first += count;
        }
    }
    return slices;
}

inline constexpr TableSlices kTableSlices = table_slices();
inline constexpr std::size_t kTotalRows =
    kTableSlices[kDeviceModelCount - 1][kMediaSourceCount - 1].first +
    kTableSlices[kDeviceModelCount - 1][kMediaSourceCount - 1].count;

// The rows of all eight tables: `make_row(row)` for every planned row and
// `user_defined` closing each table.
template <class Record, class MakeRow>
constexpr std::array<Record, kTotalRows> build_all_tables(MakeRow make_row, const Record& user_defined) {
    std::array<Record, kTotalRows> all{};
    std::size_t next = 0;
    for (std::int32_t device = 0; device < kDeviceModelCount; ++device) {
        for (std::int32_t source = 0; source < kMediaSourceCount; ++source) {
            const TablePlan plan = plan_table(device, source);
            for (std::size_t i = 0; i < plan.count; ++i) {
                all[next++] = make_row(plan.rows[i]);
            }
            all[next++] = user_defined;
        }
    }
    return all;
}

// The table of (device_id, media_source) within `all`; empty when either
// value is out of range.
template <class Record>
constexpr std::span<const Record> table_of(const std::array<Record, kTotalRows>& all,
                                           std::int32_t device_id, std::int32_t media_source) {
    if (device_id < 0 || device_id >= kDeviceModelCount || media_source < 0 ||
        media_source >= kMediaSourceCount) {
        return {};
    }
    const TableSlice slice = kTableSlices[device_id][media_source];
    return std::span<const Record>(all).subspan(slice.first, slice.count);
}

// The ending of `kind` among `endings`.
constexpr const wchar_t* ending_of(RowKind kind, const MediaRowEndings& endings) {
    switch (kind) {
    case RowKind::RollPortrait:
        return endings.roll_portrait;
    case RowKind::RollLandscape:
        return endings.roll_landscape;
    case RowKind::SaveRoll:
        return endings.save_roll;
    case RowKind::BorderlessPortrait:
        return endings.borderless_portrait;
    case RowKind::BorderlessLandscape:
        return endings.borderless_landscape;
    case RowKind::ManualFeed:
        return endings.manual_feed;
    }
    return nullptr;
}

}  // namespace media_rows
