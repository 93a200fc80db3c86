#include "output/engine_records.h"

#include <span>
#include <string_view>

#include "description/custom_items.h"
#include "description/tables.h"
#include "description/units.h"
#include "output/engine_folder.h"
#include "output/engine_output.h"
#include "output/print_path_state.h"

namespace {

constexpr int32_t kDotsPerInchUnit = 360;

// What a media source adds to the job record, in 1/360 inch where a length.
struct SourceGeometry {
    int32_t user_width_extra;      // paper width of a user-defined size beyond its printable width
    int32_t user_height_extra;     // the same for the paper height
    int32_t top_margin;            // offset 56
    int32_t borderless_margin;     // offset 108
    uint32_t media_flags;          // offset 76
    bool auto_cut_flag;            // 0x20 at offset 76 when the roll is cut after the plot
    int32_t feed_mode;             // offset 84
};

constexpr uint32_t kAutoCutFlag = 0x20;

constexpr SourceGeometry kSourceGeometry[kMediaSourceCount] = {
    {84, 84, 42, 0, 0x80000000u, true, 530},     // roll
    {84, 0, 0, 0, 0x80000801u, true, 256},       // roll without top and bottom margins
    {-84, 0, 0, 42, 0x80000401u, true, 256},     // borderless roll
    {84, 240, 42, 0, 0x80000010u, false, 4},     // manual feed
};

// The engine's paper record version, paper id and neutral colour density.
constexpr int16_t kPaperRecordVersion = 2;
constexpr int32_t kPaperId = 703;
constexpr double kNeutralDensity = 1024.0;
// Suction by row of the paper setting: standard, then four lower steps.
constexpr int16_t kSuction[] = {100, 50, 30, 10, 6};

constexpr int16_t kJobRecordVersion = 8;
constexpr int16_t kInkRecordVersion = 1;
constexpr int16_t kPageRecordVersion = 1;
constexpr uint16_t kAnyPaperTray = 0xFFFF;
constexpr int32_t kBidirectionalFlag = 4;
constexpr int32_t kDraftQuality = 3;
constexpr int32_t kNormalQuality = 1;

// A row of a list that ends with an empty name; null past its last row.
template <std::size_t N>
const NamedValue* list_row(const std::array<NamedValue, N>& list, int32_t row) {
    if (row < 0 || static_cast<std::size_t>(row) + 1 >= N) return nullptr;
    return &list[static_cast<std::size_t>(row)];
}

// A row of a table; null outside it.
template <class Record>
const Record* table_row(std::span<const Record> table, int32_t row) {
    if (row < 0 || static_cast<std::size_t>(row) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(row)];
}

// A length of a user-defined size in dots, truncated. A printable area from
// a damaged configuration may be any value: the length is held within a
// range in which the margins added to it cannot overflow.
int32_t user_length_dots(float millimetres, int32_t k) {
    constexpr double kLongest = 1 << 30;
    const double dots = dots_of_millimetres<double>(millimetres, kDotsPerInchUnit * k);
    if (!(dots > -kLongest)) return static_cast<int32_t>(-kLongest);
    if (!(dots < kLongest)) return static_cast<int32_t>(kLongest);
    return static_cast<int32_t>(dots);
}

// The ink set of the printer variant: the 8 matte-black paper types, or the
// 12 types with the photo-black or the matte-black cartridge.
const wchar_t* ink_module(int32_t color8_mode, int32_t cartridge) {
    if (color8_mode == 0) return kMatteBlack8InkModule;
    return cartridge != 0 ? kPhotoBlack12InkModule : kMatteBlack12InkModule;
}

}  // namespace

int32_t print_mode_index(const PrintSettings& settings, int32_t dpi) {
    const int32_t resolution_row = dpi == 360 ? 0 : 1;
    const int32_t paper =
        settings.Color8Mode != 0 && settings.CartrigeOpt != 0 ? settings.PaperKindMode_pk : settings.PaperKindMode_mk;
    // Unsigned arithmetic: a paper index from a damaged configuration may be
    // any value. Outside the table it leaves the print-mode fields as they
    // were; the engine refuses a job without a resolution.
    return static_cast<int32_t>(static_cast<uint32_t>(resolution_row) + 2u * static_cast<uint32_t>(paper));
}

void fill_job_record(const EngineRecordInputs& in, EngineJobParams& job) {
    // Module-wide: the job record points at it while the job runs.
    std::string& library_path = print_path_state().engine_paths.library;
    library_path = engine_file_path(kEngineLibrary);

    const PrintModeRecord* mode = table_row(
        PrintModeTable(in.selection.ColorOutput != 0, in.settings.Color8Mode != 0), in.selection.PrintModeIndex);

    job.version = kJobRecordVersion;
    if (mode) {
        const bool bidirectional = in.page.paper_setting(PaperSettingItem::BothSideProcess) != 0;
        job.print_kind = mode->c1;
        job.color_mode = mode->c2;
        job.resolution_x = mode->c4;
        job.resolution_y = mode->c5;
        job.pass_resolution_x = mode->c6;
        job.pass_resolution_y = mode->c7;
        job.media_code = mode->c0;
        job.dot_mode = mode->c9;
        job.print_direction = mode->c8 | (bidirectional ? kBidirectionalFlag : 0);
        job.ink_mode = mode->c3;
    }
    job.page_count = 1;
    job.reserved_80 = 0;
    job.paper_tray = kAnyPaperTray;
    job.reserved_96 = 0;
    job.borderless = nullptr;
    job.reserved_112 = 0;
    for (int32_t& reserved : job.reserved_124) reserved = 0;
    job.engine_path = library_path.c_str();
}

// Lengths in dots: the table's 1/360 inch times k, k = 1 at 360 dpi and 2 at
// 720 dpi; at any other resolution the lengths are not written.
void fill_paper_geometry_record(const EngineRecordInputs& in, float widthMm, float heightMm, int mediaFlag,
                                EngineJobParams& job) {
    // A row kept from a table of another printer width or source may lie
    // outside the current table: nothing is written then either.
    const MediaSizeRecord* row = table_row(MediaSizeTable(in.settings.Device_ID, in.selection.MediaSourceCode),
                                           in.selection.MediaSizeIndex);
    if (!row) return;
    const SourceGeometry& source = kSourceGeometry[in.selection.MediaSourceCode];

    if (in.dpi == 360 || in.dpi == 720) {
        const int32_t k = in.dpi / kDotsPerInchUnit;
        if (std::wstring_view(row->name) == UserDefinedMediaName) {
            const int32_t width = user_length_dots(widthMm, k);
            const int32_t height = user_length_dots(heightMm, k);
            job.paper_width = width + source.user_width_extra * k;
            job.paper_height = height + source.user_height_extra * k;
            job.printable_width = job.image_width = width;
            job.printable_height = job.image_height = height;
        } else {
            job.paper_width = row->width * k;
            job.paper_height = row->height * k;
            job.printable_width = job.image_width = row->printable_width * k;
            job.printable_height = job.image_height = row->printable_height * k;
        }
        job.margin_left = 0;
        job.margin_top = source.top_margin * k;
        job.borderless_margin = source.borderless_margin * k;
    }
    job.media_flags = source.media_flags | (source.auto_cut_flag && mediaFlag ? kAutoCutFlag : 0);
    job.feed_mode = source.feed_mode;
    job.paper_code = row->paper_code;
}

void fill_paper_record(const PageGeometry& page, EnginePaperParams& paper) {
    const auto setting = [&page](PaperSettingItem item) { return page.paper_setting(item); };
    paper.version = kPaperRecordVersion;
    paper.paper_id = kPaperId;
    paper.color_density =
        static_cast<int32_t>((setting(PaperSettingItem::InkDensity) / 100.0 + 1.0) * kNeutralDensity);
    paper.feed_adjustment = static_cast<int16_t>(setting(PaperSettingItem::FeedOffset));
    paper.drying_time = static_cast<int16_t>(setting(PaperSettingItem::PathDelayTime));
    paper.paper_thickness = static_cast<int16_t>(setting(PaperSettingItem::PaperThick));
    if (const int16_t* suction = table_row<int16_t>(kSuction, setting(PaperSettingItem::VacuumIndex)))
        paper.suction = *suction;
    if (const NamedValue* cut = list_row(CutAdjustModeList, setting(PaperSettingItem::CutAdjustMode)))
        paper.cut_method = cut->value;
    if (const NamedValue* gap = list_row(PlatenGapModeList, setting(PaperSettingItem::PlatenGapMode)))
        paper.platen_gap = static_cast<int16_t>(gap->value);
    paper.reserved_30 = 0;
}

// Black ink codes: photo black with the cartridge option, matte black else.
void fill_ink_record(const PrintSettings& settings, EngineInkParams& ink) {
    const std::size_t code = settings.Color8Mode != 0 ? (settings.CartrigeOpt != 0 ? 0 : 1) : 2;
    ink.version = kInkRecordVersion;
    ink.black_ink_codes = &BlackInkCode[code];
    ink.black_ink_count = 1;
    for (int32_t& reserved : ink.reserved_12) reserved = 0;
}

void fill_page_record(const EngineRecordInputs& in, EnginePageParams& page) {
    page.version = kPageRecordVersion;
    if (in.selection.ColorOutput != 0) {
        if (const NamedValue* correction = list_row(ColorCorrectModeList, in.settings.ColorCorrectMode))
            page.color_mode = correction->value;
    } else if (const PrintModeRecord* mode =
                   table_row(PrintModeTable(false, in.settings.Color8Mode != 0), in.selection.PrintModeIndex)) {
        page.color_mode = mode->c10;
    }
    page.reserved_8 = 0;
    const bool draft =
        in.settings.PaperKindMode_mk == kDraftPaperIndex || in.settings.PaperKindMode_pk == kDraftPaperIndex;
    page.quality = in.dpi == 360 && draft ? kDraftQuality : kNormalQuality;
    for (int32_t& reserved : page.reserved_16) reserved = 0;
    const int32_t gamma_row = in.page.paper_setting(PaperSettingItem::GammaMode);
    if (const NamedValue* gamma = list_row(GammaModeList, gamma_row)) page.gamma = gamma->value;
    for (int32_t& reserved : page.reserved_44) reserved = 0;
}

void fill_module_list_record(const PrintSettings& settings, EngineModuleList& modules) {
    // Module-wide: the engine reads the paths while the job runs.
    EngineModulePaths& paths = print_path_state().engine_paths;
    paths.tone_module = engine_file_path(kToneModule);
    paths.row_encoder_module = engine_file_path(kRowEncoderModule);
    paths.ink_module = engine_file_path(ink_module(settings.Color8Mode, settings.CartrigeOpt));
    paths.ink_modules = {paths.ink_module.c_str(), nullptr};

    modules.module_a = paths.tone_module.c_str();
    modules.module_b = paths.row_encoder_module.c_str();
    modules.ink_modules = paths.ink_modules.data();
    modules.ink_module_count = 1;
    modules.output = engine_output_callback;
    modules.reserved = 0;
}
