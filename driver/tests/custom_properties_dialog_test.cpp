// The Custom Properties dialog driven as a user drives it: what it shows
// when it opens, the enabling of the colour substitution, the cartridge,
// quality, help, and what OK and Cancel leave in the items.
#include <gtest/gtest.h>

#include <array>

#include "dialog_fixture.h"
#include "properties/settings_state.h"

namespace {

using CustomPropertiesDialog = DialogTest;

// The substitution controls: 1005, the three "Apply" boxes, then the screen
// and print colour boxes of rows 1 to 3.
constexpr std::array<int, 10> kSubstitutionControls = {1005, 1021, 1022, 1023, 1004, 1006, 1007, 1008, 1009, 1010};

// One scenario of the substitution enabling: the starting values of the RASTER_ChangeColor and
// RASTER_Draw2Black items, the clicks run before Cancel, and the expected enabled state of each
// control.
struct EnablingCase {
    const char* name;
    bool convert;
    bool all_black;
    const char* clicks;
    std::array<bool, 10> enabled;  // in the order of kSubstitutionControls
};

// An empty enabled array value-initialises to all false, so every control is expected disabled.
// The clicks expose the rows: clicking 1022 turns on 1006 and 1009, and clicking 1021 turns off
// 1004 and 1008. So row 1 owns 1004 and 1008, row 2 owns 1006 and 1009, and row 3 owns 1007 and
// 1010. The Apply boxes themselves stay enabled in those cases.
const EnablingCase kEnablingCases[] = {
    {"conversion off disables everything", false, false, "", {}},
    {"conversion checked while all black leaves only 1005", false, true, "click 1001\n",
     {true, false, false, false, false, false, false, false, false, false}},
    {"rows follow their Apply flags", true, false, "",
     {true, true, true, true, true, false, true, true, false, true}},
    {"all black unchecked enables the rows by their Apply alone", true, true, "click 1005\n",
     {true, true, true, true, true, false, true, true, false, true}},
    {"all black checked disables the rows", true, false, "click 1005\n",
     {true, false, false, false, false, false, false, false, false, false}},
    {"Apply of row 2 enables its boxes", true, false, "click 1022\n",
     {true, true, true, true, true, true, true, true, true, true}},
    {"Apply of row 1 disables its boxes", true, false, "click 1021\n",
     {true, true, true, true, false, false, true, false, false, true}},
    {"conversion unchecked disables everything", true, false, "click 1001\n", {}},
};

// Each case builds its own definition, so the clicks of one case cannot carry over into the next.
TEST_F(CustomPropertiesDialog, EnablesTheSubstitutionByItsFlags) {
    for (const EnablingCase& test : kEnablingCases) {
        SCOPED_TRACE(test.name);
        // Drops what earlier runs recorded, so the control states read below belong to this case's
        // dialog.
        win32ui::clear_recorded();
        auto definition = make_definition(360, 256,
                                          printer_items({{L"RASTER_ChangeColor", test.convert, true},
                                                         {L"RASTER_Draw2Black", test.all_black, true}}));
        // Every script ends with Cancel, so run answers false. The enabling is checked on the
        // states the controls had when the dialog closed, after the clicks took effect.
        EXPECT_FALSE(run(definition, std::string(test.clicks) + "press CANCEL\n"));
        for (std::size_t at = 0; at < kSubstitutionControls.size(); ++at)
            EXPECT_EQ(state(kSubstitutionControls[at]).enabled, test.enabled[at]) << kSubstitutionControls[at];
    }
}

// papers is the expected entry count of the paper box 1002; written is the CartrigeOpt value
// expected in the items after OK.
struct CartridgeCase {
    long color8_mode;
    long cartridge;
    bool photo_black_shown;
    bool photo_black_checked;
    std::size_t papers;
    long written;
};

// Color8Mode 0 hides 1037 and checks 1038, and CartrigeOpt 1 is written back as 0. Color8Mode 1
// shows 1037, and CartrigeOpt then picks which of the pair is checked and whether the paper box
// holds 12 or 8 entries.
TEST_F(CustomPropertiesDialog, OffersPhotoBlackOnlyWithColor8Mode) {
    for (const CartridgeCase test : {CartridgeCase{0, 1, false, false, 8, 0}, CartridgeCase{1, 1, true, true, 12, 1},
                                     CartridgeCase{1, 0, true, false, 8, 0}}) {
        SCOPED_TRACE(testing::Message() << "Color8Mode " << test.color8_mode << ", CartrigeOpt " << test.cartridge);
        win32ui::clear_recorded();
        auto definition =
            make_definition(360, 256, printer_items({{L"Color8Mode", test.color8_mode}, {L"CartrigeOpt", test.cartridge}}));
        EXPECT_TRUE(run(definition, "press OK\n"));
        EXPECT_EQ(state(1037).visible, test.photo_black_shown);
        EXPECT_EQ(checked(1037), test.photo_black_checked);
        // In every case 1037 and 1038 are expected in opposite states, so exactly one of them is
        // checked.
        EXPECT_EQ(checked(1038), !test.photo_black_checked);
        // std::get throws if control 1002 was not recorded as a combo box, which fails the test.
        EXPECT_EQ(std::get<win32ui::ComboBox>(state(1002).control).items.size(), test.papers);
        EXPECT_EQ(item_value(*definition, L"CartrigeOpt"), test.written);
        // Color8Mode is expected back unchanged after OK.
        EXPECT_EQ(item_value(*definition, L"Color8Mode"), test.color8_mode);
    }
}

struct ResolutionCase {
    float resolution;
    const wchar_t* label;
    const wchar_t* gamma;
    bool bidirectional;
};

// At 360 dpi the label reads Fast, gamma 2.2 is selected and 1028 is unchecked. At 720 dpi the
// label reads High, gamma 1.5 is selected and 1028 is checked, all from the same printer_items.
TEST_F(CustomPropertiesDialog, ShowsTheQualityAndItemsOfTheResolution) {
    for (const ResolutionCase test : {ResolutionCase{360, L"Quality Selection: Fast", L"2.2", false},
                                      ResolutionCase{720, L"Quality Selection: High", L"1.5", true}}) {
        SCOPED_TRACE(test.resolution);
        win32ui::clear_recorded();
        EXPECT_FALSE(run(make_definition(test.resolution, 256, printer_items()), "press CANCEL\n"));
        EXPECT_EQ(state(1031).text, test.label);
        EXPECT_EQ(selected_text(1012), test.gamma);
        EXPECT_EQ(checked(1028), test.bidirectional);
    }
}

// Colour depths 256 and 4 both give two quality entries with Vivid selected. Depth 2 gives an
// empty, disabled box. ColorCorrectMode is expected to stay 1 after OK in all three cases.
TEST_F(CustomPropertiesDialog, OffersQualityOnlyForColourOutput) {
    struct Case {
        int color_depth;
        std::size_t entries;
        const wchar_t* selected;
    };
    for (const Case test : {Case{256, 2, L"Vivid"}, Case{4, 2, L"Vivid"}, Case{2, 0, L""}}) {
        SCOPED_TRACE(test.color_depth);
        win32ui::clear_recorded();
        auto definition = make_definition(360, test.color_depth, printer_items());
        EXPECT_TRUE(run(definition, "press OK\n"));
        EXPECT_EQ(std::get<win32ui::ComboBox>(state(1011).control).items.size(), test.entries);
        EXPECT_EQ(state(1011).enabled, test.entries != 0);
        EXPECT_EQ(selected_text(1011), test.selected);
        EXPECT_EQ(item_value(*definition, L"ColorCorrectMode"), 1);
    }
}

TEST_F(CustomPropertiesDialog, F1ShowsNothingAndHelpOpensTheTopic) {
    // F1 on the focused paper box records neither a help request nor a message box.
    EXPECT_FALSE(run(make_definition(360, 256, printer_items()), "focus 1002\npress F1\npress CANCEL\n"));
    EXPECT_TRUE(help_requests().empty());
    EXPECT_TRUE(win32ui::recorded_message_boxes().empty());

    // Only the click on 1003 opens help. Since the first run recorded none, exactly one request is
    // expected here, for topic html/menu02 of that help file.
    EXPECT_FALSE(run(make_definition(360, 256, printer_items()), "click 1003\npress CANCEL\n"));
    ASSERT_EQ(help_requests().size(), 1u);
    EXPECT_EQ(help_requests()[0].file, L"drv_varno_qm305164_en.chm");
    EXPECT_EQ(help_requests()[0].topic, L"html/menu02");
}

TEST_F(CustomPropertiesDialog, OkWritesTheChangedValuesOfBothResolutions) {
    auto definition = make_definition(360, 256, printer_items());
    // The selections map to item values: gamma 1.8 is written as GammaMode_360 = 1,
    // Photo-realistic as ColorCorrectMode 0, and the click on 1022 turns RASTER_ConvertColor2 on.
    EXPECT_TRUE(run(definition, "select 1012 \"1.8\"\n"
                                "click 1028\n"
                                "select 1011 \"Photo-realistic\"\n"
                                "click 1022\n"
                                "press OK\n"));
    EXPECT_TRUE(SettingsCommitted);
    EXPECT_EQ(item_value(*definition, L"GammaMode_360"), 1);
    EXPECT_EQ(item_value(*definition, L"BothSideProcess_360"), 1);
    EXPECT_EQ(item_value(*definition, L"ColorCorrectMode"), 0);
    EXPECT_EQ(item_value(*definition, L"RASTER_ConvertColor2"), 1);
    // InkDensity_360 and Device_ID are not touched by the script and are expected at 40 and 7.
    EXPECT_EQ(item_value(*definition, L"InkDensity_360"), 40);
    EXPECT_EQ(item_value(*definition, L"Device_ID"), 7);
    // The other resolution's items take the selected paper's stored record:
    // the factory values of "Uncoated Paper".
    EXPECT_EQ(item_value(*definition, L"GammaMode_720"), 1);
    EXPECT_EQ(item_value(*definition, L"InkDensity_720"), 0);
    // The definitions file must hold the 360 record's gamma, bothway and inkdensity elements next
    // to each other, in this order.
    EXPECT_NE(file_text(definitions_file()).find("<gamma>1</gamma><bothway>1</bothway><inkdensity>40</inkdensity>"),
              std::string::npos);
}

TEST_F(CustomPropertiesDialog, CancelWritesNothing) {
    auto definition = make_definition(360, 256, printer_items());
    // The first run gives the baseline file text after a plain Cancel. SettingsCommitted is then
    // set by hand so the second Cancel can be seen clearing it.
    EXPECT_FALSE(run(definition, "press CANCEL\n"));
    const std::string opened = file_text(definitions_file());
    SettingsCommitted = true;

    EXPECT_FALSE(run(definition, "select 1012 \"1.8\"\n"
                                 "select 1002 \"Coated Inkjet Paper\"\n"
                                 "select 1008 \"Red\"\n"
                                 "click 1001\n"
                                 "press CANCEL\n"));
    EXPECT_FALSE(SettingsCommitted);
    EXPECT_EQ(file_text(definitions_file()), opened);
    // Every item keeps the value printer_items gave it, despite the gamma, paper, colour and
    // conversion edits.
    for (const TestItem& item : printer_items()) EXPECT_EQ(item_value(*definition, item.name), item.value) << item.name;
}

TEST_F(CustomPropertiesDialog, SwitchingPaperShowsItsStoredRecord) {
    auto definition = make_definition(360, 256, printer_items({{L"CartrigeOpt", 1}}));
    // The paper is switched first and gamma 2.2 is picked for it. Clicking 1038 and then 1037
    // switches away from photo black and back, and OK still writes Photo Paper Gloss as
    // PaperKindMode_pk 8 and gamma 2.2 as 2.
    EXPECT_TRUE(run(definition, "select 1002 \"Photo Paper Gloss\"\n"
                                "select 1012 \"2.2\"\n"
                                "click 1038\n"
                                "click 1037\n"
                                "press OK\n"));
    EXPECT_EQ(selected_text(1002), L"Photo Paper Gloss");
    EXPECT_EQ(selected_text(1012), L"2.2");
    EXPECT_EQ(item_value(*definition, L"PaperKindMode_pk"), 8);
    EXPECT_EQ(item_value(*definition, L"GammaMode_360"), 2);
    // Factory values of "Photo Paper Gloss": thickness 3, bidirectional on.
    EXPECT_EQ(item_value(*definition, L"PaperThick_360"), 3);
    EXPECT_EQ(item_value(*definition, L"BothSideProcess_360"), 1);
}

// With no items at all, the dialog opens on its defaults and OK still writes the definitions file,
// but it adds no CartrigeOpt item to the configuration.
TEST_F(CustomPropertiesDialog, ADefinitionWithoutItemsOpensEmptyAndWritesOnlyTheFile) {
    auto definition = make_definition(360, 256, {});
    EXPECT_TRUE(run(definition, "press OK\n"));
    for (const int box : {1004, 1006, 1007, 1008, 1009, 1010})
        EXPECT_TRUE(std::get<win32ui::ComboBox>(state(box).control).items.empty()) << box;
    EXPECT_FALSE(state(1037).visible);
    EXPECT_TRUE(checked(1038));
    EXPECT_EQ(selected_text(1002), L"Uncoated Paper");
    EXPECT_EQ(selected_text(1012), L"1.5");
    EXPECT_FALSE(checked(1028));
    EXPECT_TRUE(std::filesystem::exists(definitions_file()));
    EXPECT_TRUE(definition->get_plotter_configuration()->get_custom_configuration()->find(L"CartrigeOpt") == nullptr);
}

TEST_F(CustomPropertiesDialog, AnswersTrueOnlyForOk) {
    auto definition = make_definition(360, 256, printer_items());
    EXPECT_TRUE(run(definition, "press OK\n"));
    EXPECT_FALSE(run(definition, "press CANCEL\n"));
    // Clicking control 2, the Win32 IDCANCEL id, closes the dialog like Cancel, so run answers
    // false.
    EXPECT_FALSE(run(definition, "click 2\n"));
}

}  // namespace
