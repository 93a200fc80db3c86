// Factory values of the advanced per-paper settings.
#include "description/paper_types.h"
#include "description/tables.h"

namespace {

// Gamma "1.8", bidirectional printing, no adjustments, standard cut, automatic
// platen gap; only the paper thickness depends on the paper type.
constexpr PaperSettingRecord factory_setting(const paper_types::PaperType& type) {
    return PaperSettingRecord{
        .gamma = 1,
        .bidirectional = 1,
        .color_density = 0,
        .drying_time = 0,
        .feed_adjustment = 0,
        .suction = 0,
        .cut_method = 0,
        .paper_thickness = type.paper_thickness,
        .platen_gap = 0,
    };
}

// Both resolution blocks hold the same values: the matte-black types, then the
// photo-black types, then zero rows.
constexpr std::array<PaperSettingRecord, 2 * kPaperSettingBlockRows> paper_setting_defaults() {
    std::array<PaperSettingRecord, 2 * kPaperSettingBlockRows> rows{};
    for (const std::size_t block : {std::size_t{0}, kPaperSettingBlockRows}) {
        for (std::size_t paper = 0; paper < kMatteBlackPaperCount; ++paper) {
            rows[block + paper] = factory_setting(paper_types::PaperTypes[paper]);
        }
        for (std::size_t paper = 0; paper < kPhotoBlackPaperCount; ++paper) {
            rows[block + kPhotoBlackSettingsFirstRow + paper] = factory_setting(paper_types::PaperTypes[paper]);
        }
    }
    return rows;
}

}  // namespace

constexpr std::array<PaperSettingRecord, 2 * kPaperSettingBlockRows> PaperSettingDefaults = paper_setting_defaults();
