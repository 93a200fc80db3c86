// The Paper Config dialog: its track bars and edit boxes, the check of
// typed values, Reset To Defaults, and what OK and Cancel hand back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "dialog_fixture.h"
#include "properties/dlg_detail_setting.h"
#include "properties/paper_record.h"
#include "properties/settings_state.h"

namespace {

// This is the record each test starts from. Its fields set the first state of the controls, for
// example color_density 10 for edit 1036 and bar 1034, and feed_adjustment -20 for edit 1035 and
// bar 1039.
constexpr PaperSettingRecord kRecord{.gamma = 2,
                                     .bidirectional = 0,
                                     .color_density = 10,
                                     .drying_time = 5,
                                     .feed_adjustment = -20,
                                     .suction = 1,
                                     .cut_method = 2,
                                     .paper_thickness = 4,
                                     .platen_gap = 3};

// The two records are compared byte by byte, as whole objects.
bool same(const PaperSettingRecord& a, const PaperSettingRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class PaperConfigDialog : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // CurrentPaperRecord is what the dialog reads on opening and what OK writes back, so each
        // test resets it.
        CurrentPaperRecord = kRecord;
    }

    // Runs the dialog on CurrentPaperRecord; answers how it ended.
    static INT_PTR run_paper_config(std::string_view text, std::optional<std::size_t> defaults_row = std::nullopt) {
        script(text);
        CDlgDetailSetting dialog(defaults_row);
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ(win32ui::script_errors(), std::vector<std::string>{});
        return result;
    }

    static win32ui::WindowState control_state(int id) { return state(id, kPaperConfigCaption); }
    // std::get throws if the control is not a track bar.
    static int bar_position(int id) { return std::get<win32ui::TrackBar>(control_state(id).control).position; }
};

TEST_F(PaperConfigDialog, SetsUpTrackBarsEditBoxesAndLists) {
    EXPECT_EQ(run_paper_config("press CANCEL\n"), IDCANCEL);
    struct Bar {
        int id;
        int min, max, tick_frequency, position;
    };
    // Each bar's range, tick frequency and page size 1 are checked. The position comes from
    // kRecord: density 10, drying 5, feed -20 and suction 1.
    for (const Bar bar : {Bar{1034, -50, 50, 50, 10}, Bar{1038, 0, 50, 1, 5}, Bar{1039, -70, 70, 70, -20},
                          Bar{1040, 0, 4, 1, 1}}) {
        const auto state = std::get<win32ui::TrackBar>(control_state(bar.id).control);
        EXPECT_EQ(state.min, bar.min) << bar.id;
        EXPECT_EQ(state.max, bar.max) << bar.id;
        EXPECT_EQ(state.tick_frequency, bar.tick_frequency) << bar.id;
        EXPECT_EQ(state.page_size, 1) << bar.id;
        EXPECT_EQ(state.position, bar.position) << bar.id;
    }
    struct EditBox {
        int id;
        int limit;
        const wchar_t* text;
    };
    // The limits count characters: 3 lets "-20" fit, and 2 allows two-digit values.
    for (const EditBox edit : {EditBox{1036, 3, L"10"}, EditBox{1037, 2, L"5"}, EditBox{1035, 3, L"-20"},
                               EditBox{1033, 2, L"4"}}) {
        EXPECT_EQ(std::get<win32ui::Edit>(control_state(edit.id).control).limit, edit.limit) << edit.id;
        EXPECT_EQ(control_state(edit.id).text, edit.text) << edit.id;
    }
    EXPECT_EQ(std::get<win32ui::ComboBox>(control_state(1032).control).items.size(), 4u);
    EXPECT_EQ(selected_text(1032, kPaperConfigCaption), L"Thick Paper, Fast");
    EXPECT_EQ(std::get<win32ui::ComboBox>(control_state(1041).control).items.size(), 5u);
    EXPECT_EQ(selected_text(1041, kPaperConfigCaption), L"Standard");
    EXPECT_TRUE(same(CurrentPaperRecord, kRecord));
}

struct TypedCase {
    const char* keys;
    int edit;
    const wchar_t* text;  // the edit box's text afterwards
    int bar;              // its track bar, 0 for none
    int value;            // the value handed back on OK (and the bar's position)
    // As a pointer to member, this lets one loop write the expected value into a copy of kRecord.
    std::int32_t PaperSettingRecord::*field;
};

// A lone "-" stays shown but keeps the value 10. Drying time starts at 0, so "-" is rejected
// there. Characters that are not allowed are dropped, as "4-" becomes "4", and empty text keeps
// the old value. Values beyond a bar are clamped to it, as 60 becomes 50. Paper thickness has no
// bar and is held to 1..15.
const TypedCase kTypedCases[] = {
    {"clear 1036\ntype 1036 \"-\"\n", 1036, L"-", 1034, 10, &PaperSettingRecord::color_density},
    {"clear 1036\ntype 1036 \"-7\"\n", 1036, L"-7", 1034, -7, &PaperSettingRecord::color_density},
    {"clear 1036\ntype 1036 \"+5\"\n", 1036, L"+5", 1034, 5, &PaperSettingRecord::color_density},
    {"clear 1036\ntype 1036 \"60\"\n", 1036, L"50", 1034, 50, &PaperSettingRecord::color_density},
    {"clear 1036\ntype 1036 \"x\"\n", 1036, L"", 1034, 10, &PaperSettingRecord::color_density},
    {"clear 1035\ntype 1035 \"-80\"\n", 1035, L"-70", 1039, -70, &PaperSettingRecord::feed_adjustment},
    {"clear 1035\ntype 1035 \"4-\"\n", 1035, L"4", 1039, 4, &PaperSettingRecord::feed_adjustment},
    {"clear 1037\ntype 1037 \"1x\"\n", 1037, L"1", 1038, 1, &PaperSettingRecord::drying_time},
    {"clear 1037\ntype 1037 \"-\"\n", 1037, L"", 1038, 5, &PaperSettingRecord::drying_time},
    {"clear 1037\ntype 1037 \"70\"\n", 1037, L"50", 1038, 50, &PaperSettingRecord::drying_time},
    {"clear 1033\ntype 1033 \"a\"\n", 1033, L"", 0, 4, &PaperSettingRecord::paper_thickness},
    {"clear 1033\ntype 1033 \"0\"\n", 1033, L"1", 0, 1, &PaperSettingRecord::paper_thickness},
    {"clear 1033\ntype 1033 \"20\"\n", 1033, L"15", 0, 15, &PaperSettingRecord::paper_thickness},
    {"clear 1033\ntype 1033 \"7y\"\n", 1033, L"7", 0, 7, &PaperSettingRecord::paper_thickness},
};

TEST_F(PaperConfigDialog, ChecksTypedValuesCharacterByCharacter) {
    for (const TypedCase& test : kTypedCases) {
        SCOPED_TRACE(test.keys);
        // Every case runs in this one test, so the recordings and the record are reset for each.
        win32ui::clear_recorded();
        CurrentPaperRecord = kRecord;
        EXPECT_EQ(run_paper_config(std::string(test.keys) + "press OK\n"), IDOK);
        EXPECT_EQ(control_state(test.edit).text, test.text);
        if (test.bar != 0) {
            EXPECT_EQ(bar_position(test.bar), test.value);
        }
        PaperSettingRecord expected = kRecord;
        expected.*test.field = test.value;
        EXPECT_TRUE(same(CurrentPaperRecord, expected));
    }
}

TEST_F(PaperConfigDialog, TheEditBoxFollowsTheDraggedThumb) {
    // Dragging the feed bar to -23 passes through -21 and -22, and the edit box shows each step.
    // The suction bar at 3 is handed back as 3.
    EXPECT_EQ(run_paper_config("drag 1039 -23\ndrag 1040 3\npress OK\n"), IDOK);
    const std::vector<std::wstring> shown = control(1035, kPaperConfigCaption).texts;
    for (const wchar_t* step : {L"-21", L"-22", L"-23"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), step), shown.end()) << step;
    EXPECT_EQ(CurrentPaperRecord.feed_adjustment, -23);
    EXPECT_EQ(CurrentPaperRecord.suction, 3);
}

TEST_F(PaperConfigDialog, AValueBeyondTheBarStaysUntilEdited) {
    // The bar clamps 99 to its maximum of 50. The text and the record keep 99 because the edit box
    // is never touched.
    CurrentPaperRecord.color_density = 99;
    EXPECT_EQ(run_paper_config("press OK\n"), IDOK);
    EXPECT_EQ(control_state(1036).text, L"99");
    EXPECT_EQ(bar_position(1034), 50);
    EXPECT_EQ(CurrentPaperRecord.color_density, 99);
}

TEST_F(PaperConfigDialog, OkWithoutChangesKeepsTheValuesButCountsAsAChange) {
    // OK clears SettingsCommitted even when no value changed.
    SettingsCommitted = true;
    EXPECT_EQ(run_paper_config("press OK\n"), IDOK);
    EXPECT_TRUE(same(CurrentPaperRecord, kRecord));
    EXPECT_FALSE(SettingsCommitted);
}

TEST_F(PaperConfigDialog, CancelHandsNothingBack) {
    SettingsCommitted = true;
    // Reset (1031), a list choice and typed text are all dropped by Cancel. Neither the record nor
    // SettingsCommitted changes.
    const std::size_t gloss_at_720 = defaults_row(720, 17);
    EXPECT_EQ(run_paper_config("click 1031\nselect 1041 \"Wide\"\ntype 1033 \"2\"\npress CANCEL\n", gloss_at_720),
              IDCANCEL);
    EXPECT_TRUE(same(CurrentPaperRecord, kRecord));
    EXPECT_TRUE(SettingsCommitted);
}

TEST_F(PaperConfigDialog, ResetToDefaultsTakesTheSelectedPapersFactoryValues) {
    // "Photo Paper Gloss" of the photo-black list at 720 dpi.
    auto definition = make_definition(720, 256, printer_items({{L"CartrigeOpt", 1}, {L"PaperKindMode_pk", 8}}));
    // Button 1031 resets. The two "click 1" lines press IDOK, first in Paper Config and then in
    // Custom Properties, which is how the values reach the _720 items.
    EXPECT_TRUE(run(definition, "click 1032\nclick 1031\nclick 1\nclick 1\n"));
    EXPECT_EQ(control_state(1033).text, L"3");
    EXPECT_EQ(selected_text(1032, kPaperConfigCaption), L"Standard");
    EXPECT_EQ(selected_text(1041, kPaperConfigCaption), L"Auto");
    for (const wchar_t* zero : {L"InkDensity_720", L"PathDelayTime_720", L"FeedOffset_720", L"VacuumIndex_720",
                                L"CutAdjustMode_720", L"PlatenGapMode_720"})
        EXPECT_EQ(item_value(*definition, zero), 0) << zero;
    EXPECT_EQ(item_value(*definition, L"PaperThick_720"), 3);
    // Gamma and bidirectional printing stay those of the Custom Properties dialog.
    EXPECT_EQ(item_value(*definition, L"GammaMode_720"), 0);
    EXPECT_EQ(item_value(*definition, L"BothSideProcess_720"), 1);
}

TEST_F(PaperConfigDialog, ItsOkReachesTheItemsThroughTheCustomPropertiesOk) {
    auto definition = make_definition(360, 256, printer_items());
    // At 360 dpi, the typed -7 reaches InkDensity_360 and "Thin Paper" reaches CutAdjustMode_360
    // as 1. SettingsCommitted ends true after both OKs.
    EXPECT_TRUE(run(definition, "click 1032\nclear 1036\ntype 1036 \"-7\"\nselect 1032 \"Thin Paper\"\nclick 1\n"
                                "click 1\n"));
    EXPECT_EQ(item_value(*definition, L"InkDensity_360"), -7);
    EXPECT_EQ(item_value(*definition, L"CutAdjustMode_360"), 1);
    EXPECT_EQ(item_value(*definition, L"PaperThick_360"), 9);
    EXPECT_TRUE(SettingsCommitted);
}

}  // namespace
