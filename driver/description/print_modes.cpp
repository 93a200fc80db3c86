// The four print-mode tables: two rows per paper type, 360 dpi then 720 dpi.
#include "description/paper_types.h"
#include "description/tables.h"

namespace {

using paper_types::PassGroup;

// Columns c6 to c9 of one print-mode row, copied as a unit from a pass table.
struct Passes {
    std::int32_t c6;
    std::int32_t c7;
    std::int32_t c8;
    std::int32_t c9;
};

// Every paper type in every table uses these at 720 dpi.
constexpr Passes kPasses720{720, 720, 3, 2};

// The four tables, in the column order of the 360 dpi pass table.
enum TableIndex : std::size_t { Color8, Color12, Mono8, Mono12, kTableCount };

// Passes at 360 dpi by paper group and table. The 8-type tables hold no
// photo paper.
constexpr Passes kPasses360[][kTableCount] = {
    // colour 8        colour 12         mono 8            mono 12
    {{720, 360, 3, 2}, {360, 360, 1, 2}, {720, 360, 3, 2}, {360, 360, 1, 2}},  // Uncoated
    {{720, 360, 3, 2}, {720, 360, 3, 2}, {720, 360, 3, 2}, {720, 360, 3, 2}},  // LineDrawing
    {{360, 360, 0, 1}, {360, 360, 0, 1}, {360, 360, 0, 1}, {360, 360, 0, 1}},  // Draft
    {{360, 360, 1, 2}, {360, 360, 1, 2}, {360, 360, 1, 2}, {360, 360, 1, 2}},  // Translucent
    {{360, 720, 3, 2}, {720, 360, 3, 2}, {360, 720, 3, 2}, {720, 720, 3, 2}},  // CoatedAndMatte
    {{}, {720, 720, 3, 2}, {}, {720, 720, 3, 2}},                              // Photo
};

// PaperCount picks the list: the photo-black count gives the 12-type tables and ink set 9, any
// other count the 8-type tables and ink set 1. Colour rows repeat the ink set in c3 and set c10 to
// 2, and monochrome rows put 0 in both. Example: paper 4 (media 318, CoatedAndMatte) in colour 12
// at 360 dpi fills row 8 with passes 720, 360, 3, 2 and c2 = c3 = 9.
template <std::size_t PaperCount>
constexpr std::array<PrintModeRecord, 2 * PaperCount> print_mode_table(bool color) {
    constexpr bool twelve = PaperCount == kPhotoBlackPaperCount;
    const TableIndex table = color ? (twelve ? Color12 : Color8) : (twelve ? Mono12 : Mono8);
    const std::int32_t ink_set = twelve ? 9 : 1;
    std::array<PrintModeRecord, 2 * PaperCount> rows{};
    for (std::size_t paper = 0; paper < PaperCount; ++paper) {
        const paper_types::PaperType& type = paper_types::PaperTypes[paper];
        for (const std::int32_t resolution : {360, 720}) {
            const Passes passes =
                resolution == 360 ? kPasses360[static_cast<std::size_t>(type.pass_group)][table] : kPasses720;
            PrintModeRecord& row = rows[2 * paper + (resolution == 360 ? 0 : 1)];
            row.c0 = type.media_code;
            row.c1 = 7;
            row.c2 = ink_set;
            row.c3 = color ? ink_set : 0;
            row.c4 = resolution;
            row.c5 = resolution;
            row.c6 = passes.c6;
            row.c7 = passes.c7;
            row.c8 = passes.c8;
            row.c9 = passes.c9;
            row.c10 = color ? 2 : 0;
        }
    }
    return rows;
}

constexpr auto kColor8 = print_mode_table<kMatteBlackPaperCount>(true);
constexpr auto kColor12 = print_mode_table<kPhotoBlackPaperCount>(true);
constexpr auto kMono8 = print_mode_table<kMatteBlackPaperCount>(false);
constexpr auto kMono12 = print_mode_table<kPhotoBlackPaperCount>(false);

}  // namespace

// One branch is made a span explicitly so both branches of each conditional share a type, as the
// arrays differ in length.
std::span<const PrintModeRecord> PrintModeTable(bool color_output, bool twelve_paper_types) noexcept {
    if (color_output) {
        return twelve_paper_types ? std::span<const PrintModeRecord>(kColor12) : kColor8;
    }
    return twelve_paper_types ? std::span<const PrintModeRecord>(kMono12) : kMono8;
}
