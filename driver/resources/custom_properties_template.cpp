// Template 101, the Custom Properties dialog: 323 x 275 units of 9 points.
// The colour substitution at the top, the print settings below it, the
// dialog's buttons along the bottom.
#include <array>

#include "dialog_texts.h"
#include "resources/control_styles.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_templates.h"

namespace {

// Takes the Custom Properties part of the kDialogTexts defined by whichever language folder's
// dialog_texts.h the build includes, so every control text below follows that language.
constexpr CustomPropertiesTexts kTexts = kDialogTexts.custom_properties;

// The same in every language.
constexpr wchar_t kPhotoBlack[] = L"Photo Black";
constexpr wchar_t kMatteBlack[] = L"Matte Black";
// The label placed between the screen-colour list and the print-colour list of each substitution
// row.
constexpr wchar_t kArrow[] = L"->";

// A substitution row: its "Apply" box, the screen colour, the arrow and the
// print colour, `y` units down. The colour lists drop 100 units.
constexpr std::array<DIALOG_ITEM, 4> substitution_row(const SubstitutionRowIds& ids, short y) {
    // The x positions are fixed. The screen list at 68 and the print list at 198 sit under the
    // column headings at the same x, with the same widths of 108 and 102. The check box and the
    // arrow are moved 2 and 3 units below `y` to line up with the text of the lists beside them.
    return {{
        {ids.apply, L"BUTTON", kTexts.apply, 22, static_cast<short>(y + 2), 42, 10, kAutoCheckBoxStyle},
        {ids.screen_color, L"COMBOBOX", L"", 68, y, 108, 100, kOwnerDrawnListStyle},
        {-1, L"STATIC", kArrow, 182, static_cast<short>(y + 3), 12, 8, kLabelStyle},
        {ids.print_color, L"COMBOBOX", L"", 198, y, 102, 100, kOwnerDrawnListStyle},
    }};
}

// The rows start at 56, just under the column headings at 45, and are 20 units apart. Indexes 0 to
// 2 of kSubstitutionRows give each row its own control ids.
constexpr auto kRow1 = substitution_row(kSubstitutionRows[0], 56);
constexpr auto kRow2 = substitution_row(kSubstitutionRows[1], 76);
constexpr auto kRow3 = substitution_row(kSubstitutionRows[2], 96);

// The order of this array is the order of the controls in the template, which sets the tab order
// and where each WS_GROUP starts and ends. The Photo Black radio button opens a group and the
// Paper Type label opens the next one, so the two radio buttons form one group. The boxes stack
// from 7 to 125 and from 131 to 243, and the buttons run from 252 to 267, inside the height of
// 275.
constexpr DIALOG_ITEM kItems[] = {
    {-1, L"BUTTON", kTexts.print_color_conversion, 7, 7, 309, 118, kGroupBoxStyle},
    {kApplyColorConversionCheck, L"BUTTON", kTexts.apply_color_conversion, 15, 19, 140, 10, kAutoCheckBoxStyle},
    {kConvertAllToBlackCheck, L"BUTTON", kTexts.convert_all_to_black, 165, 19, 140, 10, kAutoCheckBoxStyle},
    {-1, L"BUTTON", kTexts.substitution, 15, 33, 293, 86, kGroupBoxStyle},
    {-1, L"STATIC", kTexts.original_screen_color, 68, 45, 108, 8, kLabelStyle},
    {-1, L"STATIC", kTexts.print_converted_color, 198, 45, 102, 8, kLabelStyle},
    kRow1[0], kRow1[1], kRow1[2], kRow1[3],
    kRow2[0], kRow2[1], kRow2[2], kRow2[3],
    kRow3[0], kRow3[1], kRow3[2], kRow3[3],
    {-1, L"BUTTON", kTexts.print_settings, 7, 131, 309, 112, kGroupBoxStyle},
    {kCartridgeOptionGroup, L"BUTTON", kTexts.cartridge_option, 15, 143, 140, 38, kGroupBoxStyle},
    {kPhotoBlackRadio, L"BUTTON", kPhotoBlack, 23, 155, 124, 10, kAutoRadioButtonStyle | WS_GROUP | WS_TABSTOP},
    {kMatteBlackRadio, L"BUTTON", kMatteBlack, 23, 167, 124, 10, kAutoRadioButtonStyle},
    {kPaperTypeLabel, L"STATIC", kTexts.paper_type, 15, 187, 140, 8, kLabelStyle | WS_GROUP},
    {kPaperTypeList, L"COMBOBOX", L"", 15, 198, 140, 100, kDropDownListStyle},
    {kBidirectionalCheck, L"BUTTON", kTexts.bidirectional_printing, 15, 222, 140, 10, kAutoCheckBoxStyle},
    {kModeSettingsGroup, L"BUTTON", kTexts.mode_settings, 165, 143, 143, 58, kGroupBoxStyle},
    {kQualityLabel, L"STATIC", kTexts.quality_selection, 173, 155, 127, 8, kLabelStyle},
    {kQualityList, L"COMBOBOX", L"", 173, 166, 127, 40, kDropDownListStyle},
    {kPaperConfigButton, L"BUTTON", kTexts.paper_config, 173, 183, 127, 14, kPushButtonStyle},
    {kGammaLabel, L"STATIC", kTexts.gamma, 165, 208, 40, 8, kLabelStyle},
    {kGammaList, L"COMBOBOX", L"", 210, 206, 98, 50, kDropDownListStyle},
    {kImportButton, L"BUTTON", kTexts.import_button, 165, 224, 68, 14, kPushButtonStyle},
    {kExportButton, L"BUTTON", kTexts.export_button, 240, 224, 68, 14, kPushButtonStyle},
    {IDOK, L"BUTTON", kTexts.ok, 148, 252, 52, 15, kDefaultPushButtonStyle},
    {IDCANCEL, L"BUTTON", kTexts.cancel, 206, 252, 52, 15, kPushButtonStyle},
    {kHelpButton, L"BUTTON", kTexts.help, 264, 252, 52, 15, kPushButtonStyle},
};

}  // namespace

// Used by the dialogs table in dialog_resources.cpp. The item count comes from kItems, so adding
// or removing a control needs no other change here.
constexpr DIALOG_RESOURCE kCustomPropertiesTemplate{
    kCustomPropertiesDialog, kTexts.caption, kModalDialogFont, kModalDialogFontSize, kModalDialogStyle,
    0, 0, 323, 275, kItems, std::size(kItems)};
