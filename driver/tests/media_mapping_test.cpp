// The device maps the host's media choice, colour entry and custom values to
// the print engine's records.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "description/custom_items.h"
#include "description/tables.h"
#include "device_session.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Where the engine's records are not written they keep these bytes.
constexpr unsigned char kUntouchedByte = 0x5A;
// A field filled with 0x5A bytes reads as one of these. A field that still holds one after a fill
// was not written.
constexpr int32_t kUntouched32 = 0x5A5A5A5A;
constexpr int16_t kUntouched16 = 0x5A5A;
constexpr uint32_t kUntouchedFlags = 0x5A5A5A5Au;

// Fills every byte, padding included, so unwritten fields can be detected. The record type must be
// plain data for memset to be valid.
template <class Record>
Record untouched_record() {
    Record record;
    std::memset(&record, kUntouchedByte, sizeof record);
    return record;
}

// The folder of the running program, the host, followed by "drv/".
std::string host_engine_folder() { return fs::read_symlink("/proc/self/exe").parent_path().string() + "/drv/"; }

class MediaMapping : public ::testing::Test {
protected:
    // The deliverable defaults to the English one. TranslatedMediaSize passes another.
    explicit MediaMapping(const std::string& deliverable = english_deliverable()) : session(deliverable) {}

    RASTER_Driver& device() { return session.device(); }
    VT_Smart_Pointer<VT_Media_Configuration> media() {
        return host->get_plotter_configuration()->get_media_configuration();
    }
    // Passes the host definition to the device. Tests repeat it after each host change, before the
    // device reads.
    void hand_over() { device().set_plotter_definition(host); }

    // The media the host configured, as begin_picture reads it.
    void select_media(long device_id, const wchar_t* source, const wchar_t* size) {
        // The source is read before the size, since which size names match depends on the source.
        change_custom_items(*host, {{Item_Device_ID, device_id}});
        media()->set_media_source(source);
        media()->set_media_size(size);
        hand_over();
        device().read_media_source();
        device().read_media_size();
    }

    void set_printable_area_mm(float width, float height) {
        // Bounds are inclusive from 10 and 20 mm, so a width of 254 gives 10 to 263.
        media()->set_printable_area(VT_Printable_Area{10, 10 + width - 1, 20, 20 + height - 1});
    }

    // Selects the resolution/colour entry of that colour depth, as begin_picture reads it.
    void select_color_depth(int depth) {
        // Each call appends another indexed entry at 360 dpi and selects it, so the entry list
        // grows over a loop.
        const auto entries = host->get_plotter_capabilities()->get_res_color_mem_capabilities();
        entries->add_entry(VT_ResColorMem_Entry{L"test", 360, 360, depth, VT_COLOR_INDEXED});
        host->get_plotter_configuration()->get_res_color_mem_configuration()->set_current_entry(
            static_cast<int>(entries->entries().size()) - 1);
        hand_over();
        device().read_color_depth();
    }

    DeviceSession session;
    VT_Smart_Pointer<VT_Plotter_Definition> host = session.host_definition();
};

// ---- Media source and size -------------------------------------------------

TEST_F(MediaMapping, MediaSourceNamesAreComparedExactly) {
    // Names match only when whole and exact. Lower case, a trailing space, an unknown name and the
    // empty name all give 0.
    const std::pair<const wchar_t*, int32_t> cases[] = {
        {L"P3", 3}, {L"P0", 0}, {L"P2", 2}, {L"p2", 0}, {L"P1", 1}, {L"P2 ", 0}, {L"P4", 0}, {L"", 0},
    };
    for (const auto& [name, code] : cases) {
        media()->set_media_source(name);
        hand_over();
        device().read_media_source();
        EXPECT_EQ(RasterDriverTestAccess::media_source_code(device()), code) << VT_narrow(name);
    }
}

// In the cases, device_id 0 goes with the narrow-roll names and 1 with the wide ones. 2 matches
// nothing.
struct SizeCase {
    const char* name;
    long device_id;
    const wchar_t* source;
    const wchar_t* size;
    int32_t index;  // kKept: the index stays as it was
};

// Set before each selection, so a selection that matches nothing leaves it in place where it can
// be seen.
constexpr int32_t kKept = -7;

// gtest prints a case by its name in failure messages.
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class MediaSize : public MediaMapping, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(MediaSize, SelectsTheRowOfTheCandidateThatBeginsTheName) {
    RasterDriverTestAccess::set_media_size_index(device(), kKept);
    select_media(GetParam().device_id, GetParam().source, GetParam().size);
    EXPECT_EQ(RasterDriverTestAccess::media_size_index(device()), GetParam().index);
}

// The size must begin with the candidate name. Text after the name is allowed, but a shorter name
// is not. "User-" sizes are matched case-sensitively. A size belonging to another source is kept,
// and an unknown source behaves as roll paper.
INSTANTIATE_TEST_SUITE_P(
    English, MediaSize,
    ::testing::Values(SizeCase{"roll_portrait", 1, L"P0", L"A4_Roll_Paper_Portrait", 0},
                      SizeCase{"with_suffix", 1, L"P0", L"A4_Roll_Paper_Portrait (210 x 297 mm)", 0},
                      SizeCase{"roll_landscape", 0, L"P0", L"A3_Roll_Paper_Landscape", 3},
                      SizeCase{"last_sized_row", 1, L"P0", L"ARCH_E_Roll_Paper_Portrait", 25},
                      SizeCase{"user_size_wide_roll", 1, L"P0", L"User-1", 26},
                      SizeCase{"user_size_narrow_roll", 0, L"P0", L"User-600 x 900 mm", 19},
                      SizeCase{"user_size_narrow_borderless", 0, L"P2", L"User-", 6},
                      SizeCase{"user_defined_name", 1, L"P3", L"UserDefined", 14},
                      SizeCase{"user_in_lower_case", 1, L"P0", L"user-1", kKept},
                      SizeCase{"narrow_has_no_A0", 0, L"P1", L"A0_Save_Roll_Paper", kKept},
                      SizeCase{"wide_A0", 1, L"P1", L"A0_Save_Roll_Paper", 4},
                      SizeCase{"narrow_borderless", 0, L"P2", L"ARCH_D_Roll_Borderless_Portrait", 5},
                      SizeCase{"manual_feed", 1, L"P3", L"A0_Manual_Feed", 4},
                      SizeCase{"name_of_another_source", 1, L"P3", L"A4_Roll_Paper_Portrait", kKept},
                      SizeCase{"shorter_than_the_candidate", 1, L"P0", L"A4_Roll_Paper", kKept},
                      SizeCase{"unknown_source_is_roll", 1, L"P9", L"A3_Roll_Paper_Landscape", 3},
                      SizeCase{"unknown_printer_width", 2, L"P0", L"A4_Roll_Paper_Portrait", kKept}),
    [](const auto& info) { return std::string(info.param.name); });

#if TEST_GENERATION == 11

// The translated builds match their own candidate names.
class TranslatedMediaSize : public MediaMapping,
                            public ::testing::WithParamInterface<std::pair<std::string, SizeCase>> {
protected:
    // GetParam() is usable in the constructor, so the deliverable is chosen before the session
    // starts.
    TranslatedMediaSize() : MediaMapping(GetParam().first) {}
};

TEST_P(TranslatedMediaSize, SelectsTheRowOfTheLanguagesCandidate) {
    const SizeCase& c = GetParam().second;
    RasterDriverTestAccess::set_media_size_index(device(), kKept);
    select_media(c.device_id, c.source, c.size);
    EXPECT_EQ(RasterDriverTestAccess::media_size_index(device()), c.index);
}

// Each translated build matches its own names. The English name is not a candidate in the Italian
// build.
INSTANTIATE_TEST_SUITE_P(
    Languages, TranslatedMediaSize,
    ::testing::Values(
        std::pair{std::string("varno_QM305164_it13_32_11"), SizeCase{"it_roll", 1, L"P0", L"A4_Rotolo_lunghezza", 0}},
        std::pair{std::string("varno_QM305164_it13_32_11"),
                  SizeCase{"it_english_name", 1, L"P0", L"A4_Roll_Paper_Portrait", kKept}},
        std::pair{std::string("varno_QM305164_it13_32_11"), SizeCase{"it_user", 1, L"P1", L"User-2", 14}},
        std::pair{std::string("varno_QM305164_sp13_32_11"),
                  SizeCase{"sp_borderless", 1, L"P2", L"A1_Vert._Rollo_Sin_M", 1}},
        std::pair{std::string("varno_QM305164_sp13_32_11"), SizeCase{"sp_manual", 0, L"P3", L"A2_Alim._Manual", 2}}),
    [](const auto& info) { return std::string(info.param.second.name); });

#endif

// ---- Paper geometry of the job record --------------------------------------

TEST_F(MediaMapping, A4RollPortraitAt720Dpi) {
    select_media(0, L"P0", L"A4_Roll_Paper_Portrait");
    // The resolution is set after the media are read and before the job record is filled.
    RasterDriverTestAccess::set_resolution(device(), 720);
    // The geometry is the same with and without auto-cut. Only the flags differ.
    for (const bool cut : {true, false}) {
        media()->set_auto_cut(cut);
        hand_over();
        auto job = untouched_record<EngineJobParams>();
        device().fill_job_params(job);
        // At 720 dpi the printable size is the paper size less 84 dots a side: 5952 − 168 = 5784
        // and 8418 − 168 = 8250. The image equals the printable area.
        EXPECT_EQ((std::array{job.paper_width, job.paper_height, job.printable_width, job.printable_height,
                              job.image_width, job.image_height}),
                  (std::array{5952, 8418, 5784, 8250, 5784, 8250}));
        EXPECT_EQ(job.margin_left, 0);
        EXPECT_EQ(job.margin_top, 84);
        EXPECT_EQ(job.borderless_margin, 0);
        // Auto-cut changes only 0x20 of the flags.
        EXPECT_EQ(job.media_flags, cut ? 0x80000020u : 0x80000000u);
        EXPECT_EQ(job.feed_mode, 530);
        EXPECT_EQ(job.paper_code, 9);
    }
}

struct UserSizeCase {
    const char* name;
    const wchar_t* source;
    int32_t dpi;
    bool auto_cut;
    int32_t paper_width, paper_height, printable, top_margin, borderless_margin;
    uint32_t media_flags;
    int32_t feed_mode;
};

void PrintTo(const UserSizeCase& c, std::ostream* out) { *out << c.name; }

class UserSize : public MediaMapping, public ::testing::WithParamInterface<UserSizeCase> {};

// A printable area of 254 mm x 254 mm: 3600 dots at 360 dpi, 7200 at 720 dpi.
TEST_P(UserSize, LengthsFollowThePrintableAreaAndTheSource) {
    // From the expected values: roll and no-margin paper are 7200 + 2 × 84 = 7368 wide. Borderless
    // paper is 7200 − 168 = 7032 wide, with 84 as the borderless margin. Manual feed is 7200 + 2 ×
    // 240 = 7680 high. At 360 dpi each margin halves to 42.
    const UserSizeCase& c = GetParam();
    set_printable_area_mm(254.0f, 254.0f);
    media()->set_auto_cut(c.auto_cut);
    select_media(1, c.source, L"User-254 x 254 mm");
    RasterDriverTestAccess::set_resolution(device(), c.dpi);
    auto job = untouched_record<EngineJobParams>();
    device().fill_job_params(job);
    EXPECT_EQ(job.paper_width, c.paper_width);
    EXPECT_EQ(job.paper_height, c.paper_height);
    EXPECT_EQ((std::array{job.printable_width, job.printable_height, job.image_width, job.image_height}),
              (std::array{c.printable, c.printable, c.printable, c.printable}));
    EXPECT_EQ(job.margin_left, 0);
    EXPECT_EQ(job.margin_top, c.top_margin);
    EXPECT_EQ(job.borderless_margin, c.borderless_margin);
    EXPECT_EQ(job.media_flags, c.media_flags);
    EXPECT_EQ(job.feed_mode, c.feed_mode);
    // Every user size carries paper code 256.
    EXPECT_EQ(job.paper_code, 256);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, UserSize,
    ::testing::Values(UserSizeCase{"roll", L"P0", 720, true, 7368, 7368, 7200, 84, 0, 0x80000020u, 530},
                      UserSizeCase{"without_margins", L"P1", 720, true, 7368, 7200, 7200, 0, 0, 0x80000821u, 256},
                      UserSizeCase{"borderless", L"P2", 720, true, 7032, 7200, 7200, 0, 84, 0x80000421u, 256},
                      UserSizeCase{"borderless_360", L"P2", 360, false, 3516, 3600, 3600, 0, 42, 0x80000401u, 256},
                      UserSizeCase{"manual_feed", L"P3", 720, true, 7368, 7680, 7200, 84, 0, 0x80000010u, 4},
                      UserSizeCase{"manual_feed_no_cut", L"P3", 360, false, 3684, 3840, 3600, 42, 0, 0x80000010u, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// ±1e12 mm is held to ±2^30 = 1073741824 dots. The manual-feed margins, 84 a side in width and 240
// a side in height, are still added.
TEST_F(MediaMapping, AnAbsurdUserSizeIsHeldWithinTheEnginesRange) {
    const struct {
        float millimetres;
        int32_t dots;
    } cases[] = {{1e12f, 1 << 30}, {-1e12f, -(1 << 30)}};
    for (const auto& c : cases) {
        set_printable_area_mm(c.millimetres, c.millimetres);
        select_media(1, L"P3", L"User-huge");
        RasterDriverTestAccess::set_resolution(device(), 720);
        auto job = untouched_record<EngineJobParams>();
        device().fill_job_params(job);
        EXPECT_EQ(job.printable_width, c.dots) << c.millimetres;
        EXPECT_EQ(job.paper_width, c.dots + 84 * 2) << c.millimetres;
        EXPECT_EQ(job.paper_height, c.dots + 240 * 2) << c.millimetres;
    }
}

// At 600 dpi the geometry keeps its untouched bytes, while the flags, feed mode and paper code are
// written.
TEST_F(MediaMapping, AtOtherResolutionsOnlyFlagsFeedAndPaperCodeAreWritten) {
    select_media(1, L"P3", L"A3_Manual_Feed");
    RasterDriverTestAccess::set_resolution(device(), 600);
    auto job = untouched_record<EngineJobParams>();
    device().fill_job_params(job);
    for (int32_t length : {job.paper_width, job.paper_height, job.printable_width, job.printable_height,
                           job.image_width, job.image_height, job.margin_left, job.margin_top, job.borderless_margin})
        EXPECT_EQ(length, kUntouched32);
    EXPECT_EQ(job.media_flags, 0x80000010u);
    EXPECT_EQ(job.feed_mode, 4);
    EXPECT_EQ(job.paper_code, 8);
}

// Row 25 of the wide roll table is kept when the narrow borderless selection matches nothing. That
// row lies past the narrow table's seven rows, so no geometry, flags, feed mode or code is
// written.
TEST_F(MediaMapping, ARowKeptFromALongerTableWritesNoGeometry) {
    select_media(1, L"P0", L"ARCH_E_Roll_Paper_Portrait");
    ASSERT_EQ(RasterDriverTestAccess::media_size_index(device()), 25);
    select_media(0, L"P2", L"A0_Nothing");  // borderless, narrow: 7 rows
    ASSERT_EQ(RasterDriverTestAccess::media_size_index(device()), 25);
    RasterDriverTestAccess::set_resolution(device(), 360);
    auto job = untouched_record<EngineJobParams>();
    device().fill_job_params(job);
    EXPECT_EQ(job.paper_width, kUntouched32);
    EXPECT_EQ(job.printable_height, kUntouched32);
    EXPECT_EQ(job.media_flags, kUntouchedFlags);
    EXPECT_EQ(job.feed_mode, kUntouched32);
    EXPECT_EQ(job.paper_code, kUntouched32);
}

// ---- Print mode of the job and page records ---------------------------------

struct PrintModeCase {
    // The inputs are the custom items, resolution, colour depth and the bidirectional setting.
    // print_mode_index and row are what the job record must show.
    const char* name;
    long color8_mode, cartridge, paper_mk, paper_pk;
    int32_t dpi;
    int color_depth;
    int32_t bidirectional;
    int32_t print_mode_index;
    PrintModeRecord row;  // the row the job record carries
    int32_t page_color_mode;
};

void PrintTo(const PrintModeCase& c, std::ostream* out) { *out << c.name; }

class PrintMode : public MediaMapping, public ::testing::WithParamInterface<PrintModeCase> {};

TEST_P(PrintMode, ChoosesTheRowOfPaperAndResolution) {
    const PrintModeCase& c = GetParam();
    // ColorCorrectMode is fixed at 1 in every case.
    change_custom_items(*host, {{Item_Color8Mode, c.color8_mode}, {Item_CartrigeOpt, c.cartridge},
                                {Item_PaperKindMode_mk, c.paper_mk}, {Item_PaperKindMode_pk, c.paper_pk},
                                {Item_ColorCorrectMode, 1}});
    // select_color_depth hands the host over and reads the depth. Source and size are read after
    // it from the same host.
    select_color_depth(c.color_depth);
    device().read_media_source();
    device().read_media_size();
    RasterDriverTestAccess::set_resolution(device(), c.dpi);
    RasterDriverTestAccess::set_paper_setting(device(), PaperSettingItem::BothSideProcess, c.bidirectional);

    auto job = untouched_record<EngineJobParams>();
    device().fill_job_params(job);
    EXPECT_EQ(RasterDriverTestAccess::print_mode_index(device()), c.print_mode_index);
    const PrintModeRecord& r = c.row;
    EXPECT_EQ((std::array{job.media_code, job.print_kind, job.color_mode, job.ink_mode, job.resolution_x,
                          job.resolution_y, job.pass_resolution_x, job.pass_resolution_y, job.dot_mode}),
              (std::array{r.c0, r.c1, r.c2, r.c3, r.c4, r.c5, r.c6, r.c7, r.c9}));
    // Bidirectional printing adds 4 to the row's direction, so a row value of 3 with it set gives
    // 7.
    EXPECT_EQ(job.print_direction, r.c8 | (c.bidirectional ? 4 : 0));

    auto page = untouched_record<EnginePageParams>();
    // fill_page_params answers its own argument.
    EXPECT_EQ(&device().fill_page_params(page), &page);
    EXPECT_EQ(page.color_mode, c.page_color_mode);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PrintMode,
    ::testing::Values(
        // 8 paper types, "Translucent Paper" at 720 dpi.
        PrintModeCase{"eight_types_mk3_720", 0, 1, 3, 11, 720, 256, 1, 7,
                      {305, 7, 1, 1, 720, 720, 720, 720, 3, 2, 2}, 2},
        // 12 paper types with the photo-black cartridge, "Photo Paper Satin (170)" at 360 dpi.
        PrintModeCase{"twelve_types_pk11_360", 1, 1, 0, 11, 360, 4, 0, 22,
                      {275, 7, 9, 9, 360, 360, 720, 720, 3, 2, 2}, 2},
        // 12 paper types with the matte-black cartridge use the matte-black index: draft at 360 dpi.
        PrintModeCase{"twelve_types_matte_black", 1, 0, 2, 11, 360, 256, 1, 4,
                      {1, 7, 9, 9, 360, 360, 360, 360, 0, 1, 2}, 2},
        // Grey levels print from the monochrome table, whose page colour mode is 0.
        PrintModeCase{"monochrome_eight_types", 0, 0, 0, 5, 360, -256, 0, 0,
                      {1, 7, 1, 0, 360, 360, 720, 360, 3, 2, 0}, 0},
        PrintModeCase{"monochrome_twelve_types", 1, 1, 0, 8, 720, 2, 0, 17,
                      {281, 7, 9, 0, 720, 720, 720, 720, 3, 2, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged configuration must not make the device read beyond its tables.
TEST_F(MediaMapping, IndicesOutsideTheTablesLeaveTheirFieldsUnwritten) {
    // Paper kinds 8, -1 and 0x7FFFFFFF and gamma row 3 are outside the tables here. The fields
    // they select keep their untouched bytes, while version is still written.
    for (const long paper : {8L, -1L, 0x7FFFFFFFL}) {
        change_custom_items(*host, {{Item_Color8Mode, 0}, {Item_PaperKindMode_mk, paper}});
        select_color_depth(-256);
        RasterDriverTestAccess::set_resolution(device(), 720);
        RasterDriverTestAccess::set_paper_setting(device(), PaperSettingItem::GammaMode, 3);
        auto job = untouched_record<EngineJobParams>();
        device().fill_job_params(job);
        EXPECT_EQ(job.resolution_x, kUntouched32) << paper;
        EXPECT_EQ(job.media_code, kUntouched32) << paper;
        // version is written even when the other fields are not.
        EXPECT_EQ(job.version, 8);
        auto page = untouched_record<EnginePageParams>();
        device().fill_page_params(page);
        EXPECT_EQ(page.color_mode, kUntouched32) << paper;
        EXPECT_EQ(page.gamma, kUntouched32);
    }
}

TEST_F(MediaMapping, JobRecordConstantsAndTheEnginePath) {
    select_media(1, L"P0", L"A4_Roll_Paper_Portrait");
    RasterDriverTestAccess::set_resolution(device(), 360);
    auto job = untouched_record<EngineJobParams>();
    device().fill_job_params(job);
    EXPECT_EQ(job.version, 8);
    EXPECT_EQ(job.page_count, 1);
    EXPECT_EQ(job.reserved_80, 0);
    EXPECT_EQ(job.paper_tray, 0xFFFF);
    EXPECT_EQ(job.reserved_96, 0);
    EXPECT_EQ(job.borderless, nullptr);
    EXPECT_EQ(job.reserved_112, 0);
    EXPECT_EQ(std::vector(std::begin(job.reserved_124), std::end(job.reserved_124)), std::vector(4, 0));
    // Left to the print job.
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&job.paper)[0], kUntouchedByte);
    ASSERT_NE(job.engine_path, nullptr);
    // The engine path lies under the host program's folder, not the driver's.
    EXPECT_EQ(std::string(job.engine_path), host_engine_folder() + "QX_PENG56.DLL");
}

// ---- Paper, ink and page records --------------------------------------------

TEST_F(MediaMapping, PaperRecordFromTheCurrentPaperSettings) {
    hand_over();
    const auto set = [this](PaperSettingItem item, int32_t value) {
        RasterDriverTestAccess::set_paper_setting(device(), item, value);
    };
    set(PaperSettingItem::FeedOffset, -70);
    set(PaperSettingItem::PathDelayTime, 50);
    set(PaperSettingItem::PaperThick, 3);
    set(PaperSettingItem::CutAdjustMode, 2);
    set(PaperSettingItem::PlatenGapMode, 4);
    struct Case {
        int32_t density, expected_density, suction_row;
        int16_t suction;
    };
    // The expected densities fit 1024 × (100 + density) / 100 with the fraction dropped: 7 gives
    // 1095.68 → 1095, and −7 gives 952.32 → 952. Suction rows 0 to 4 give 100, 50, 30, 10 and 6.
    // Rows 5 and −1 leave suction untouched.
    for (const Case c : {Case{-50, 512, 0, 100}, Case{0, 1024, 1, 50}, Case{50, 1536, 2, 30}, Case{7, 1095, 3, 10},
                         Case{-7, 952, 4, 6}, Case{1, 1034, 5, kUntouched16}, Case{1, 1034, -1, kUntouched16}}) {
        set(PaperSettingItem::InkDensity, c.density);
        set(PaperSettingItem::VacuumIndex, c.suction_row);
        // Each case starts from an untouched record, so a suction that was not written shows as
        // 0x5A5A.
        auto paper = untouched_record<EnginePaperParams>();
        device().fill_paper_params(paper);
        EXPECT_EQ(paper.color_density, c.expected_density) << c.density;
        EXPECT_EQ(paper.suction, c.suction) << c.suction_row;
        EXPECT_EQ(paper.version, 2);
        EXPECT_EQ(paper.paper_id, 703);
        EXPECT_EQ(paper.feed_adjustment, -70);
        EXPECT_EQ(paper.drying_time, 50);
        EXPECT_EQ(paper.paper_thickness, 3);
        EXPECT_EQ(paper.cut_method, 2);
        EXPECT_EQ(paper.platen_gap, 4);
        EXPECT_EQ(paper.reserved_30, 0);
    }
}

TEST_F(MediaMapping, CutAndPlatenGapRowsGiveTheirListValues) {
    hand_over();
    for (int32_t row = 0; row < 5; ++row) {
        RasterDriverTestAccess::set_paper_setting(device(), PaperSettingItem::PlatenGapMode, row);
        RasterDriverTestAccess::set_paper_setting(device(), PaperSettingItem::CutAdjustMode, row);
        auto paper = untouched_record<EnginePaperParams>();
        device().fill_paper_params(paper);
        // Rows 0 to 4 of the platen gap list give their own index.
        EXPECT_EQ(paper.platen_gap, row);
        // The cut list has four rows; past them the field is not written.
        EXPECT_EQ(paper.cut_method, row < 4 ? row : kUntouched32);
    }
}

TEST_F(MediaMapping, InkRecordNamesTheBlackInkOfTheCartridge) {
    struct Case {
        long color8_mode, cartridge;
        uint16_t code;
    };
    // Only Color8Mode 1 with cartridge 1 names ink code 1. Every other pair names 11.
    for (const Case c : {Case{1, 1, 1}, Case{1, 0, 11}, Case{0, 1, 11}, Case{0, 0, 11}}) {
        change_custom_items(*host, {{Item_Color8Mode, c.color8_mode}, {Item_CartrigeOpt, c.cartridge}});
        hand_over();
        auto ink = untouched_record<EngineInkParams>();
        EXPECT_EQ(&device().fill_ink_params(ink), &ink);
        EXPECT_EQ(ink.version, 1);
        ASSERT_NE(ink.black_ink_codes, nullptr);
        EXPECT_EQ(*ink.black_ink_codes, c.code) << c.color8_mode << c.cartridge;
        EXPECT_EQ(ink.black_ink_count, 1);
        EXPECT_EQ(std::vector(std::begin(ink.reserved_12), std::end(ink.reserved_12)), std::vector(6, 0));
    }
}

TEST_F(MediaMapping, PageRecordQualityGammaAndColourCorrection) {
    struct Case {
        long paper_mk, paper_pk, correction;
        int32_t dpi, gamma_row;
        int32_t quality, gamma, color_mode;
    };
    // In these cases quality is 3 only for the draft rows at 360 dpi, and 1 otherwise. Gamma rows
    // 0, 1 and 2 give 150, 180 and 220. Correction 1 gives colour mode 2, and 0 gives 0.
    const Case cases[] = {
        {2, 0, 0, 360, 0, 3, 150, 0},   // draft in the matte-black list
        {0, 2, 1, 360, 1, 3, 180, 2},   // draft in the photo-black list
        {2, 2, 1, 720, 2, 1, 220, 2},   // no draft quality at 720 dpi
        {1, 3, 0, 360, 1, 1, 180, 0},
    };
    // One 256-colour entry serves every case.
    select_color_depth(256);
    for (const Case& c : cases) {
        change_custom_items(*host, {{Item_PaperKindMode_mk, c.paper_mk}, {Item_PaperKindMode_pk, c.paper_pk},
                                    {Item_ColorCorrectMode, c.correction}});
        hand_over();
        RasterDriverTestAccess::set_resolution(device(), c.dpi);
        RasterDriverTestAccess::set_paper_setting(device(), PaperSettingItem::GammaMode, c.gamma_row);
        auto job = untouched_record<EngineJobParams>();
        // The job record is filled before the page record, as in PrintMode.
        device().fill_job_params(job);
        auto page = untouched_record<EnginePageParams>();
        device().fill_page_params(page);
        EXPECT_EQ(page.version, 1);
        EXPECT_EQ(page.quality, c.quality) << c.paper_mk << c.paper_pk << c.dpi;
        EXPECT_EQ(page.gamma, c.gamma);
        EXPECT_EQ(page.color_mode, c.color_mode);
        EXPECT_EQ(page.reserved_8, 0);
        EXPECT_EQ(std::vector(std::begin(page.reserved_16), std::end(page.reserved_16)), std::vector(6, 0));
        EXPECT_EQ(std::vector(std::begin(page.reserved_44), std::end(page.reserved_44)), std::vector(3, 0));
    }
}

// ---- Colour depth and copies -----------------------------------------------

TEST_F(MediaMapping, ColourOutputOnlyForRGBAnd256Colours) {
    // Only depths 4 and 256 give colour output. The repeated depths check that switching back
    // works, with each call adding a new entry.
    for (const auto& [depth, color] : {std::pair{4, 1}, {-2, 0}, {256, 1}, {-4, 0}, {4, 1}, {-256, 0}, {256, 1},
                                       {2, 0}, {16, 0}}) {
        select_color_depth(depth);
        EXPECT_EQ(RasterDriverTestAccess::color_output(device()), color) << depth;
    }
}

TEST_F(MediaMapping, CopiesComeFromTheMediaConfiguration) {
    media()->set_copies(3);
    hand_over();
    // read_copies is called after the hand-over, so the device sees the new count.
    device().read_copies();
    EXPECT_EQ(RasterDriverTestAccess::copies(device()), 3);
}

// ---- Module list -------------------------------------------------------------

TEST_F(MediaMapping, ModuleListNamesTheSubModulesAndTheInkSetOfTheVariant) {
    struct Case {
        long color8_mode, cartridge;
        const char* ink_module;
    };
    // The host program's folder, found through /proc/self/exe.
    const std::string folder = host_engine_folder();
    // The folder of the host program, not the driver's.
    ASSERT_NE(folder, (session.module_path().parent_path() / "drv/").string());
    // Color8Mode and cartridge choose the ink module, while the two sub-modules stay the same.
    for (const Case c : {Case{0, 1, "QX_MODC0N.DLL"}, Case{1, 1, "QX_MODC0S.DLL"}, Case{1, 0, "QX_MODC1S.DLL"}}) {
        change_custom_items(*host, {{Item_Color8Mode, c.color8_mode}, {Item_CartrigeOpt, c.cartridge}});
        hand_over();
        auto modules = untouched_record<EngineModuleList>();
        device().fill_module_list(modules);
        EXPECT_EQ(std::string(modules.module_a), folder + "QX_MODA61.DLL");
        EXPECT_EQ(std::string(modules.module_b), folder + "QX_MODB03.DLL");
        ASSERT_NE(modules.ink_modules, nullptr);
        ASSERT_NE(modules.ink_modules[0], nullptr);
        EXPECT_EQ(std::string(modules.ink_modules[0]), folder + c.ink_module);
        // The ink list ends in a null after its one entry.
        EXPECT_EQ(modules.ink_modules[1], nullptr);
        EXPECT_EQ(modules.ink_module_count, 1);
        EXPECT_NE(modules.output, nullptr);
        EXPECT_EQ(modules.reserved, 0);
    }
}

TEST_F(MediaMapping, TheOutputCallbackForwardsToTheBoundDevice) {
    hand_over();
    auto modules = untouched_record<EngineModuleList>();
    device().fill_module_list(modules);
    const TempFolder folder("varno_callback");
    const fs::path path = folder / "output.prn";
    device().plotter_io()->set_destination(VT_String(VT_widen(path.string())));
    // The destination is opened before any write, so the bound write has a file to reach.
    ASSERT_TRUE(device().plotter_io()->open(VT_Document_Info{}));

    const uint8_t data[] = {'R', 'a', 'S', '2'};
    device().bind_output(nullptr);
    // The callback answers 1 whether or not a device is bound. The unbound 2-byte write reaches
    // nothing, so the file holds only the 4 bytes of the bound write.
    EXPECT_EQ(modules.output(0, data, 2), 1);  // no device bound: dropped
    device().bind_output(&device());
    EXPECT_EQ(modules.output(0, data, 4), 1);
    device().bind_output(nullptr);
    device().plotter_io()->close();

    // The file is read back in binary after close.
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "RaS2");
}

}  // namespace
