// Template 133, the Paper Config dialog: 219 x 362 units of 9 points. One
// group box per setting, one above the other, the dialog's buttons below.
#include <array>

#include "dialog_texts.h"
#include "resources/control_styles.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_templates.h"

namespace {

// The Paper Config part of the kDialogTexts for the build's language.
constexpr PaperConfigTexts kTexts = kDialogTexts.paper_config;

// A track bar carries this text in the template; nobody shows it.
constexpr wchar_t kTrackBarText[] = L"Slider1";

// A setting with a track bar, its two end labels under it and an edit box
// with its unit beside it, in a group box `y` units down.
struct SliderSetting {
    // The group box caption. low and high are the labels under the two ends of the track bar, and
    // unit stands beside the edit box.
    const wchar_t* group;
    int track_bar;
    // Lets colour density and paper feed show ticks while drying time shows none.
    DWORD track_bar_style;
    const wchar_t* low;
    const wchar_t* high;
    int edit_box;
    const wchar_t* unit;
};

// Builds six items from `y`: a group box 48 units tall, the track bar 12 units down, the end
// labels 34 units down, the edit box 15 units down and its unit 17 units down, in line with the
// edit text. The high label is right-aligned, so its text ends at x 143, close to the end of the
// bar at 147.
constexpr std::array<DIALOG_ITEM, 6> slider_group(const SliderSetting& setting, short y) {
    // Converts each sum back to short, because y + offset is promoted to int and the braced item
    // initializers reject that narrowing.
    const auto at = [y](int offset) { return static_cast<short>(y + offset); };
    return {{
        {-1, L"BUTTON", setting.group, 7, y, 205, 48, kGroupBoxStyle},
        {setting.track_bar, TRACKBAR_CLASSW, kTrackBarText, 13, at(12), 134, 20, setting.track_bar_style},
        {-1, L"STATIC", setting.low, 17, at(34), 20, 8, kLabelStyle},
        {-1, L"STATIC", setting.high, 123, at(34), 20, 8, kRightLabelStyle},
        {setting.edit_box, L"EDIT", L"", 152, at(15), 24, 13, kEditBoxStyle},
        {-1, L"STATIC", setting.unit, 180, at(17), 30, 8, kLabelStyle},
    }};
}

// The three groups start 53 units apart, at 7, 60 and 113: a 48-unit group box plus a 5-unit gap.
constexpr auto kColorDensityGroup = slider_group(
    {kTexts.color_density, kColorDensityTrackBar, kTickedTrackBarStyle, L"-50", L"50", kColorDensityEdit, L"(%)"}, 7);
constexpr auto kDryingTimeGroup = slider_group(
    {kTexts.drying_time, kDryingTimeTrackBar, kTrackBarStyle, L"0", L"50", kDryingTimeEdit, kTexts.drying_time_unit},
    60);
constexpr auto kPaperFeedGroup = slider_group({kTexts.paper_feed_adjustment, kPaperFeedTrackBar, kTickedTrackBarStyle,
                                          L"-70", L"70", kPaperFeedEdit, L"(0.01%)"},
                                         113);

// The thickness, suction, cut and platen boxes follow at 166, 201, 250 and 287. Each starts 5
// units below the bottom of the box above, for example 113 + 48 + 5 = 166. The suction setting has
// no edit box, so its steps text spans 150 units. The buttons at 336 end at 351, inside the height
// of 362.
constexpr DIALOG_ITEM kItems[] = {
    kColorDensityGroup[0], kColorDensityGroup[1], kColorDensityGroup[2],
    kColorDensityGroup[3], kColorDensityGroup[4], kColorDensityGroup[5],
    kDryingTimeGroup[0], kDryingTimeGroup[1], kDryingTimeGroup[2],
    kDryingTimeGroup[3], kDryingTimeGroup[4], kDryingTimeGroup[5],
    kPaperFeedGroup[0], kPaperFeedGroup[1], kPaperFeedGroup[2],
    kPaperFeedGroup[3], kPaperFeedGroup[4], kPaperFeedGroup[5],
    {-1, L"BUTTON", kTexts.paper_thickness, 7, 166, 205, 30, kGroupBoxStyle},
    {kPaperThicknessEdit, L"EDIT", L"", 17, 178, 24, 13, kEditBoxStyle},
    {-1, L"STATIC", L"(0.1mm)", 45, 180, 40, 8, kLabelStyle},
    {-1, L"BUTTON", kTexts.paper_suction, 7, 201, 205, 44, kGroupBoxStyle},
    {kPaperSuctionTrackBar, TRACKBAR_CLASSW, kTrackBarText, 13, 213, 134, 20, kTickedTrackBarStyle},
    {-1, L"STATIC", kTexts.suction_steps, 17, 234, 150, 8, kLabelStyle},
    {-1, L"BUTTON", kTexts.cut_method, 7, 250, 205, 32, kGroupBoxStyle},
    {kCutMethodList, L"COMBOBOX", L"", 17, 263, 140, 60, kDropDownListStyle},
    {-1, L"BUTTON", kTexts.platen_gap, 7, 287, 205, 32, kGroupBoxStyle},
    {kPlatenGapList, L"COMBOBOX", L"", 17, 300, 140, 70, kDropDownListStyle},
    {kResetToDefaultsButton, L"BUTTON", kTexts.reset_to_defaults, 7, 336, 100, 15, kPushButtonStyle},
    {IDOK, L"BUTTON", kTexts.ok, 113, 336, 47, 15, kDefaultPushButtonStyle},
    {IDCANCEL, L"BUTTON", kTexts.cancel, 165, 336, 47, 15, kPushButtonStyle},
};

}  // namespace

// Used by the dialogs table in dialog_resources.cpp. The item count comes from kItems.
constexpr DIALOG_RESOURCE kPaperConfigTemplate{
    kPaperConfigDialog, kTexts.caption, kModalDialogFont, kModalDialogFontSize, kModalDialogStyle,
    0, 0, 219, 362, kItems, std::size(kItems)};
