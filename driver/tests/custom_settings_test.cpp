// The settings model behind the Custom Properties dialog: reading the items
// at opening, moving records while the user switches paper and cartridge,
// committing items and file on OK, and when the settings count as committed.
#include <gtest/gtest.h>

#include <cstring>

#include "properties/custom_settings.h"
#include "properties/definitions_file.h"
#include "properties/definitions_text.h"
#include "properties/settings_state.h"
#include "properties_fixture.h"
#include "vexel/test_hooks.h"

namespace {

// Compares the two records byte for byte, so every field has to match.
bool same(const PaperSettingRecord& a, const PaperSettingRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The nine per-resolution items of one resolution, catalogue order, as items of a definition.
std::vector<TestItem> paper_items(const wchar_t* const (&names)[9], const std::array<long, 9>& values) {
    // Only the name and the value of each TestItem are set; every other field keeps its default.
    std::vector<TestItem> items;
    for (std::size_t i = 0; i < 9; ++i) items.push_back({names[i], values[i]});
    return items;
}

// The catalogue order of the items differs from the field order of PaperSettingRecord. as_items
// converts between the two.
constexpr const wchar_t* kItems360[9] = {L"GammaMode_360",   L"BothSideProcess_360", L"CutAdjustMode_360",
                                         L"FeedOffset_360",  L"InkDensity_360",      L"PathDelayTime_360",
                                         L"PaperThick_360",  L"VacuumIndex_360",     L"PlatenGapMode_360"};
constexpr const wchar_t* kItems720[9] = {L"GammaMode_720",   L"BothSideProcess_720", L"CutAdjustMode_720",
                                         L"FeedOffset_720",  L"InkDensity_720",      L"PathDelayTime_720",
                                         L"PaperThick_720",  L"VacuumIndex_720",     L"PlatenGapMode_720"};

// The items of a printer with both cartridges, every item declared and configured.
VT_Smart_Pointer<VT_Plotter_Definition> full_definition(float resolution, std::int32_t mk, std::int32_t pk,
                                                        std::int32_t cartridge = 0) {
    // Colour substitution is on with rows 1 and 3 applied. Color8Mode 1 offers photo black, and
    // cartridge picks the active list, whose index is taken from mk or pk.
    auto definition = make_definition(resolution, 256,
                                      {{L"RASTER_ChangeColor", 1, true},
                                       {L"RASTER_Draw2Black", 0, true},
                                       {L"RASTER_ConvertColor1", 1, true},
                                       {L"RASTER_ConvertColor2", 0, true},
                                       {L"RASTER_ConvertColor3", 1, true},
                                       {L"RASTER_RGB_Compare1_IndexColor", 0x0000FF},
                                       {L"RASTER_RGB_Compare2_IndexColor", 0x00FF00},
                                       {L"RASTER_RGB_Compare3_IndexColor", 0xFF0000},
                                       {L"RASTER_RGB_Swap1_IndexColor", 0xFFFFFF},
                                       {L"RASTER_RGB_Swap2_IndexColor", 0x000000},
                                       {L"RASTER_RGB_Swap3_IndexColor", 0x0101FF},
                                       {L"Device_ID", 1},
                                       {L"PaperKindMode_mk", mk},
                                       {L"PaperKindMode_pk", pk},
                                       {L"ColorCorrectMode", 1},
                                       {L"CartrigeOpt", cartridge},
                                       {L"Color8Mode", 1}});
    auto custom = definition->get_plotter_configuration()->get_custom_configuration();
    auto declared = definition->get_plotter_capabilities()->get_custom_capabilities();
    // The values in catalogue order. For example, ink density 40 at 360 is the third field of a
    // PaperSettingRecord, after gamma and bidirectional.
    const std::array<long, 9> at360{2, 0, 3, -60, 40, 20, 9, 4, 3};
    const std::array<long, 9> at720{0, 1, 1, 70, -50, 50, 12, 2, 1};
    // Each per-resolution item is both configured with its value and declared with 0. A
    // per-resolution item that is only configured is read as its default, as the second test
    // shows.
    for (const auto& [names, values] : {std::pair{&kItems360, at360}, std::pair{&kItems720, at720}}) {
        for (const TestItem& item : paper_items(*names, values)) {
            custom->add_item(item.name, VT_CUSTOM_LONG).set_data(VT_Custom_Data::make_long(item.value));
            declared->add_item(item.name, VT_CUSTOM_LONG).set_data(VT_Custom_Data::make_long(0));
        }
    }
    return definition;
}

std::array<long, 9> items_of(const VT_Plotter_Definition& definition, const wchar_t* const (&names)[9]) {
    std::array<long, 9> values{};
    for (std::size_t i = 0; i < 9; ++i) values[i] = item_value(definition, names[i]);
    return values;
}

// A record's values in the catalogue order of the items.
std::array<long, 9> as_items(const PaperSettingRecord& r) {
    return {r.gamma,          r.bidirectional,   r.cut_method, r.feed_adjustment, r.color_density,
            r.drying_time,    r.paper_thickness, r.suction,    r.platen_gap};
}

// The factory file with one paper's record at one resolution replaced.
std::string file_with(int resolution, int number, const PaperSettingRecord& record) {
    // compose_definitions asks for every resolution and paper number. Only the one cell gets the
    // given record; every other cell gets its factory row.
    return compose_definitions([&](int r, int n) {
        return r == resolution && n == number ? record : PaperSettingDefaults.at(defaults_row(r, n));
    });
}

class CustomSettingsModel : public PropertiesTest {};

TEST_F(CustomSettingsModel, WithoutAnyItemTheDialogOpensOnItsDefaults) {
    read_definitions(nullptr);
    const auto definition = make_definition(360, 256, {});
    CustomSettings settings(*definition);
    // With no items every flag and colour is off, the matte list is active and paper 0 is
    // selected.
    EXPECT_EQ(settings.values.flags, (std::array<bool, 5>{}));
    EXPECT_EQ(settings.values.colors, (std::array<long, 6>{}));
    for (std::size_t color = 0; color < kColorItemCount; ++color) EXPECT_FALSE(settings.holds_color_item(color));
    EXPECT_EQ(settings.values.cartridge, CartridgeList::MatteBlack);
    EXPECT_FALSE(settings.photo_black_offered());
    EXPECT_EQ(settings.selected_paper(), 0);
    EXPECT_EQ(settings.values.device_id, 0);
    EXPECT_EQ(settings.values.color_correct_mode, 0);
    // Gamma "1.5", bidirectional off, thickness 1, every other advanced value 0.
    EXPECT_TRUE(same(CurrentPaperRecord, PaperSettingRecord{0, 0, 0, 0, 0, 0, 0, 1, 0}));

    // Removing the file first shows that commit writes it even when there are no items to set.
    std::filesystem::remove(definitions_file());
    settings.commit();
    EXPECT_TRUE(SettingsCommitted);
    EXPECT_TRUE(definition->get_plotter_configuration()->get_custom_configuration()->items().empty());
    EXPECT_TRUE(std::filesystem::exists(definitions_file()));
}

TEST_F(CustomSettingsModel, ColourAndFlagItemsCountWhenConfiguredTheOthersWhenDeclared) {
    const auto definition = make_definition(
        720, 4,
        {{L"RASTER_ChangeColor", 1, true, false},                // configured, not declared: read
         {L"RASTER_RGB_Swap2_IndexColor", 0x0101FF, false, false},
         {L"RASTER_Draw2Black", 1, true, true, false},            // declared only: off
         {L"Device_ID", 1, false, false},                         // configured only: 0
         {L"Color8Mode", 0},
         {L"CartrigeOpt", 1},                                     // without Color8Mode: matte black
         {L"PaperKindMode_mk", 6},
         {L"GammaMode_720", 2},
         {L"GammaMode_360", 1},
         {L"PaperThick_720", 7, false, false},                    // not declared: 1
         {L"InkDensity_720", 30, false, true, false}});           // declared, not configured: 0
    CustomSettings settings(*definition);
    EXPECT_TRUE(settings.values.flags[ChangeColorFlag]);
    EXPECT_FALSE(settings.values.flags[Draw2BlackFlag]);
    // colors holds Compare1 to Compare3 and then Swap1 to Swap3, so index 4 is Swap2 and index 3
    // is Swap1.
    EXPECT_EQ(settings.values.colors[4], 0x0101FF);
    EXPECT_TRUE(settings.holds_color_item(4));
    EXPECT_FALSE(settings.holds_color_item(3));
    EXPECT_EQ(settings.values.device_id, 0);
    EXPECT_EQ(settings.values.cartridge, CartridgeList::MatteBlack);
    // The matte list is active, so PaperKindMode_mk 6 gives the selection.
    EXPECT_EQ(settings.selected_paper(), 6);
    EXPECT_TRUE(settings.color_output());
    EXPECT_FALSE(settings.fast_quality());
    // GammaMode_720 gives gamma 2 at 720 dpi. PaperThick_720 is not declared, so thickness falls
    // back to 1.
    EXPECT_TRUE(same(CurrentPaperRecord, PaperSettingRecord{2, 0, 0, 0, 0, 0, 0, 1, 0}));
}

TEST_F(CustomSettingsModel, TheOutputEntryGivesResolutionAndColourOutput) {
    struct Case {
        float resolution;
        int depth;
        bool fast;
        bool color;
        long gamma;  // read from the _360 item (1) or the _720 item (2)
    };
    // Only 360 dpi is fast, and every other resolution reads the _720 items, so 600 dpi also gets
    // gamma 2. Depths 256 and 4 are colour output; 2 and -256 are not.
    const Case cases[] = {{360, 256, true, true, 1}, {720, 4, false, true, 2}, {600, 2, false, false, 2},
                          {720, -256, false, false, 2}};
    for (const Case& c : cases) {
        const auto definition =
            make_definition(c.resolution, c.depth, {{L"GammaMode_360", 1}, {L"GammaMode_720", 2}});
        const CustomSettings settings(*definition);
        EXPECT_EQ(settings.resolution(), c.resolution);
        EXPECT_EQ(settings.fast_quality(), c.fast) << c.resolution;
        EXPECT_EQ(settings.color_output(), c.color) << c.depth;
        EXPECT_EQ(CurrentPaperRecord.gamma, c.gamma) << c.resolution;
    }
}

TEST_F(CustomSettingsModel, AnEditedGammaOfPaperAIsBackAfterSwitchingToBAndBackToA) {
    read_definitions(nullptr);
    const auto definition = full_definition(360, 0, 0);
    CustomSettings settings(*definition);
    // The gamma edit belongs to paper index 0 and is stored with its record when the paper
    // changes.
    settings.select_gamma(0);
    settings.select_paper(5);  // "Matte Paper Heavy", paper 06: factory record
    // Paper 06 has no stored record in the file, so the factory row is loaded.
    EXPECT_TRUE(same(CurrentPaperRecord, PaperSettingDefaults[5]));
    settings.select_paper(0);
    // Paper A's values as the items gave them, with the edited gamma.
    EXPECT_TRUE(same(CurrentPaperRecord, PaperSettingRecord{0, 0, 40, 20, -60, 4, 3, 9, 3}));
    EXPECT_EQ(settings.selected_paper(), 0);
}

TEST_F(CustomSettingsModel, ChoosingThePaperAlreadySelectedKeepsItsEdits) {
    read_definitions(nullptr);
    const auto definition = full_definition(360, 2, 0);
    CustomSettings settings(*definition);
    settings.set_bidirectional(true);
    // Choosing the selected paper again does not reload its record, so the bidirectional edit
    // survives and the ink density of 40 is still there.
    settings.select_paper(2);
    EXPECT_EQ(CurrentPaperRecord.bidirectional, 1);
    EXPECT_EQ(CurrentPaperRecord.color_density, 40);
}

TEST_F(CustomSettingsModel, SwitchingCartridgeStoresOneListsRecordAndLoadsTheOthers) {
    // In the matte list paper numbers are the index plus 1. In the photo list index 5 is paper 14
    // and index 8 is paper 17.
    write_text(definitions_file(), file_with(720, 14, {2, 0, 5, 6, 7, 1, 2, 8, 4}));
    read_definitions(nullptr);
    const auto definition = full_definition(720, 1, 5);
    CustomSettings settings(*definition);
    ASSERT_EQ(settings.values.cartridge, CartridgeList::MatteBlack);
    // This edit stays in the matte list's record of paper 1 while the photo list is active.
    settings.select_gamma(1);
    settings.select_cartridge(CartridgeList::PhotoBlack);
    EXPECT_EQ(settings.selected_paper(), 5);  // paper 14
    // The record of paper 14 comes from the file, not from the items.
    EXPECT_TRUE(same(CurrentPaperRecord, PaperSettingRecord{2, 0, 5, 6, 7, 1, 2, 8, 4}));
    settings.select_cartridge(CartridgeList::PhotoBlack);  // already active: nothing moves
    EXPECT_TRUE(same(CurrentPaperRecord, PaperSettingRecord{2, 0, 5, 6, 7, 1, 2, 8, 4}));
    settings.select_cartridge(CartridgeList::MatteBlack);
    EXPECT_EQ(settings.selected_paper(), 1);
    // The at720 values in record order, with the gamma edit of 1 kept.
    EXPECT_TRUE(same(CurrentPaperRecord, PaperSettingRecord{1, 1, -50, 50, 70, 2, 1, 12, 1}));
}

TEST_F(CustomSettingsModel, CommitAt360WritesTheStored720RecordOfTheSelectedPaper) {
    const PaperSettingRecord stored720{2, 0, -7, 11, 13, 3, 2, 5, 4};
    write_text(definitions_file(), file_with(720, 3, stored720));
    read_definitions(nullptr);
    const auto definition = full_definition(360, 2, 0);
    CustomSettings settings(*definition);
    // Flag order is ChangeColor, Draw2Black, then ConvertColor1 to ConvertColor3. Draw2Black is
    // therefore written as 1 and ConvertColor3 as 0.
    settings.values.flags = {true, true, false, false, false};
    settings.values.colors[3] = 0x00FFFF;
    settings.commit();

    // The 360 items keep the values shown. The 720 items take paper 3's stored 720 record, since
    // mk 2 selects paper 3.
    EXPECT_EQ(items_of(*definition, kItems360), (std::array<long, 9>{2, 0, 3, -60, 40, 20, 9, 4, 3}));
    EXPECT_EQ(items_of(*definition, kItems720), as_items(stored720));
    EXPECT_EQ(item_value(*definition, L"RASTER_Draw2Black"), 1);
    EXPECT_EQ(item_value(*definition, L"RASTER_ConvertColor3"), 0);
    EXPECT_EQ(item_value(*definition, L"RASTER_RGB_Swap1_IndexColor"), 0x00FFFF);
    EXPECT_EQ(item_value(*definition, L"PaperKindMode_mk"), 2);
    EXPECT_EQ(item_value(*definition, L"Device_ID"), 1);
    EXPECT_EQ(item_value(*definition, L"ColorCorrectMode"), 1);
    // The file holds what the user saw at 360 dpi and the stored record at 720.
    const std::string text = file_text(definitions_file());
    // extract_paper_element returns the element's inner text, including the newline and
    // indentation around the record.
    EXPECT_EQ(*extract_paper_element(text, 3, 360),
              "\n      " + format_paper_record({2, 0, 40, 20, -60, 4, 3, 9, 3}) + "\n    ");
    EXPECT_EQ(*extract_paper_element(text, 3, 720), "\n      " + format_paper_record(stored720) + "\n    ");
}

TEST_F(CustomSettingsModel, ValuesFromTheFileReachTheItemsUnclamped) {
    // An ink density of 99 passes from the file to the items as is, both through a paper switch
    // and as the other resolution's record.
    const PaperSettingRecord odd{1, 1, 99, 0, 0, 0, 0, 1, 0};
    // As the record of a paper switched to.
    write_text(definitions_file(), file_with(360, 4, odd));
    read_definitions(nullptr);
    auto definition = full_definition(360, 0, 0);
    CustomSettings switched(*definition);
    // Matte index 3 is paper 4, whose record the file replaces.
    switched.select_paper(3);
    switched.commit();
    EXPECT_EQ(item_value(*definition, L"InkDensity_360"), 99);

    // As the other resolution's record of the selected paper.
    write_text(definitions_file(), file_with(720, 1, odd));
    read_definitions(nullptr);
    definition = full_definition(360, 0, 0);
    CustomSettings selected(*definition);
    // Without any switch, commit writes paper 1's stored 720 record into the 720 items.
    selected.commit();
    EXPECT_EQ(item_value(*definition, L"InkDensity_720"), 99);
}

TEST_F(CustomSettingsModel, WithoutPhotoBlackTheCartridgeOptionIsWrittenAsMatteBlack) {
    read_definitions(nullptr);
    const auto definition =
        make_definition(360, 2, {{L"CartrigeOpt", 1}, {L"Color8Mode", 0}, {L"ColorCorrectMode", 1}});
    CustomSettings settings(*definition);
    settings.commit();
    // Without Color8Mode the photo list is not offered, so CartrigeOpt 1 is written as 0.
    EXPECT_EQ(item_value(*definition, L"CartrigeOpt"), 0);
    // Without colour output the quality choice is written as it was read.
    EXPECT_EQ(item_value(*definition, L"ColorCorrectMode"), 1);
}

// OK must not report success with a value dropped: the commit fails with
// the host's creation error, the item keeps its value and the settings do
// not count as committed.
TEST_F(CustomSettingsModel, AnItemThatCannotTakeItsValueFailsTheCommit) {
    read_definitions(nullptr);
    const auto definition = make_definition(360, 256, {{L"Device_ID", 1}});
    CustomSettings settings(*definition);
    settings.values.device_id = 0;
    // Arms the allocation hook before the commit, and resets it to 0 before the item is read back.
    vexel_test::fail_allocations_from(1);
    EXPECT_THROW(settings.commit(), VT_Error);
    vexel_test::fail_allocations_from(0);
    EXPECT_EQ(item_value(*definition, L"Device_ID"), 1);
    EXPECT_FALSE(SettingsCommitted);
}

TEST_F(CustomSettingsModel, SettingsCountAsCommittedFromOkUntilTheNextChange) {
    read_definitions(nullptr);
    const auto definition = full_definition(360, 1, 1);
    struct Case {
        const char* event;
        void (*run)(CustomSettings&);
        bool committed_after;
    };
    const Case cases[] = {
        {"paper switch", [](CustomSettings& s) { s.select_paper(4); }, false},
        {"same paper chosen", [](CustomSettings& s) { s.select_paper(1); }, false},
        {"cartridge switch", [](CustomSettings& s) { s.select_cartridge(CartridgeList::PhotoBlack); }, false},
        {"active cartridge chosen", [](CustomSettings& s) { s.select_cartridge(CartridgeList::MatteBlack); }, false},
        {"gamma", [](CustomSettings& s) { s.select_gamma(2); }, false},
        {"bidirectional", [](CustomSettings& s) { s.set_bidirectional(false); }, false},
        {"Paper Config OK", [](CustomSettings&) { take_paper_config_values(CurrentPaperRecord); }, false},
        {"Cancel", [](CustomSettings& s) { s.cancel(); }, false},
        {"colour substitution", [](CustomSettings& s) { s.values.flags[ChangeColorFlag] = false; }, true},
        {"quality", [](CustomSettings& s) { s.values.color_correct_mode = 0; }, true},
        {"reopening", [](CustomSettings&) { read_definitions(nullptr); }, true},
    };
    EXPECT_FALSE(SettingsCommitted);
    // Each case first commits, then opens the model again and checks that opening alone keeps the
    // flag. Every choice made through the model clears it, even choosing the selected paper or the
    // active cartridge. Direct edits of values fields and read_definitions leave it set.
    for (const Case& c : cases) {
        CustomSettings opened(*definition);
        opened.commit();
        ASSERT_TRUE(SettingsCommitted);
        CustomSettings reopened(*definition);
        EXPECT_TRUE(SettingsCommitted) << c.event;
        c.run(reopened);
        EXPECT_EQ(SettingsCommitted, c.committed_after) << c.event;
    }
}

TEST_F(CustomSettingsModel, PaperConfigReplacesSevenValuesAndResetsFromTheSelectedPapersRow) {
    read_definitions(nullptr);
    // Cartridge 1 with Color8Mode on activates the photo list, and pk 8 selects paper 17, factory
    // row 48.
    const auto definition = full_definition(720, 0, 8, 1);  // "Photo Paper Gloss", paper 17
    CustomSettings settings(*definition);
    ASSERT_EQ(settings.values.cartridge, CartridgeList::PhotoBlack);
    ASSERT_EQ(settings.paper_defaults_row(), 48u);
    EXPECT_TRUE(same(PaperSettingDefaults[48], PaperSettingRecord{1, 1, 0, 0, 0, 0, 0, 3, 0}));

    take_paper_config_values({2, 0, -5, 6, -7, 1, 3, 14, 4});
    // The first two values, gamma 0 and bidirectional 1, come from the current record and not from
    // the argument. The other seven are replaced.
    EXPECT_TRUE(same(CurrentPaperRecord, PaperSettingRecord{0, 1, -5, 6, -7, 1, 3, 14, 4}));

    settings.values.paper_kind_pk = 12;
    // pk 12 has no factory row, and at 600 dpi mk 3 gives row 3.
    EXPECT_EQ(settings.paper_defaults_row(), std::nullopt);
    const auto at600 = full_definition(600, 3, 0);
    EXPECT_EQ(CustomSettings(*at600).paper_defaults_row(), 3u);
}

TEST_F(CustomSettingsModel, ASelectionOutsideItsListMovesNoRecord) {
    read_definitions(nullptr);
    // mk 9 lies outside the matte list.
    const auto definition = full_definition(360, 9, 0);
    CustomSettings settings(*definition);
    settings.select_paper(0);
    // Switching from that selection stores nothing, and paper 0's factory row is loaded.
    EXPECT_TRUE(same(CurrentPaperRecord, PaperSettingDefaults[0]));
    settings.values.paper_kind_mk = 9;
    settings.commit();
    // Committing with mk 9 again leaves the 720 items as they were. The displayed 360 record, with
    // ink density 40, was stored under no paper, so it is not found in the file.
    EXPECT_EQ(items_of(*definition, kItems720), (std::array<long, 9>{0, 1, 1, 70, -50, 50, 12, 2, 1}));
    EXPECT_EQ(file_text(definitions_file()).find("<inkdensity>40</inkdensity>"), std::string::npos);
}

}  // namespace
