/*
 * Runs the Custom Properties dialog over a CustomSettings model that OnInitDialog builds from the
 * plotter definition once the definitions file is loaded. The show methods fill the controls from
 * the model or from CurrentPaperRecord. Each control handler writes its change straight into the
 * model, then refreshes the controls that depend on it. The flag check boxes are mirrored in
 * m_flags, from which apply_enabling_rules works out which substitution controls can be used. OK
 * copies colours and flags into the model and commits it; Cancel asks the model to cancel.
 */
#include "properties/dlg_custom_settings.h"

#include <iterator>

#include "afxdlgs.h"
#include "description/tables.h"
#include "properties/definitions_file.h"
#include "properties/definitions_text.h"
#include "properties/dlg_detail_setting.h"
#include "properties/driver_palette.h"
#include "properties/import_export.h"
#include "properties/list_text_exchange.h"
#include "properties/settings_state.h"
#include "resources/dialog_ids.h"
#include "resources/module_texts.h"
#include "vcreg/help.h"

namespace {

// The check boxes of the flags, in the order of kFlagItems.
constexpr std::array<int, kFlagItemCount> kFlagChecks = {
    kApplyColorConversionCheck, kConvertAllToBlackCheck, kSubstitutionRows[0].apply, kSubstitutionRows[1].apply,
    kSubstitutionRows[2].apply,
};

// The colour boxes in the order of kColorItems: the screen colours of rows
// 1 to 3, then their print colours (which offer Other Colors).
constexpr std::size_t kRowCount = std::size(kSubstitutionRows);
// Box r and box kRowCount + r are the screen and print colour of row r, as enable_row relies on.
constexpr std::array<int, kColorItemCount> kColorBoxes = {
    kSubstitutionRows[0].screen_color, kSubstitutionRows[1].screen_color, kSubstitutionRows[2].screen_color,
    kSubstitutionRows[0].print_color,  kSubstitutionRows[1].print_color,  kSubstitutionRows[2].print_color,
};
// Only boxes from index kRowCount on, the print colours, get the Other Colors entry when filled.
constexpr bool offers_other_colors(std::size_t box) { return box >= kRowCount; }

constexpr const wchar_t* kHelpTopic = L"html/menu02";
constexpr const wchar_t* kDefinitionsExtension = L"px_";
constexpr const wchar_t* kImportFileName = L"*.px_";
constexpr const wchar_t* kFileDialogFolder = L"c:\\";

}  // namespace

CDlgCustomSettings::CDlgCustomSettings(const VT_Smart_Pointer<VT_Plotter_Definition>& definition, CWnd* parent)
    : CDialog(kCustomPropertiesDialog, parent), m_definition(definition) {}

INT_PTR CDlgCustomSettings::DoModal() { return CDialog::DoModal(); }

// CDialog::OnInitDialog calls this before m_settings is emplaced, hence the check before restoring
// a custom swatch.
void CDlgCustomSettings::DoDataExchange(CDataExchange* exchange) {
    for (std::size_t flag = 0; flag < kFlagItemCount; ++flag) DDX_Check(exchange, kFlagChecks[flag], m_flags[flag]);
    for (std::size_t box = 0; box < kColorItemCount; ++box) {
        DDX_Control(exchange, kColorBoxes[box], m_color_boxes[box]);
        DDX_ListText(exchange, kColorBoxes[box], m_color_names[box]);
        // A stored colour of the host colour dialog is the swatch of Other Colors.
        if (m_settings)
            if (const auto custom = custom_color_of(m_settings->values.colors[box]))
                m_color_boxes[box].set_custom_color(*custom);
    }
    DDX_Control(exchange, kQualityList, m_quality_list);
    DDX_Control(exchange, kGammaList, m_gamma_list);
    DDX_Control(exchange, kPaperTypeList, m_paper_list);
    DDX_ListText(exchange, kQualityList, m_quality_text);
    DDX_ListText(exchange, kGammaList, m_gamma_text);
    DDX_ListText(exchange, kPaperTypeList, m_paper_text);
}

BOOL CDlgCustomSettings::OnInitDialog() {
    load_definitions(m_hWnd);
    CDialog::OnInitDialog();
    // A display DC is borrowed only to build the driver palette and is released right after.
    CDC* const display = GetDC();
    create_driver_palette(*display);
    ReleaseDC(display);

    // Every handler below dereferences m_settings, so the model must exist before the first show
    // call.
    m_settings.emplace(*m_definition);
    show_colors();
    // Flags are held as BST_ values, so DDX_Check and the toggle handlers work on the same ints;
    // OnOK turns them back into bools.
    for (std::size_t flag = 0; flag < kFlagItemCount; ++flag) {
        m_flags[flag] = m_settings->values.flags[flag] ? BST_CHECKED : BST_UNCHECKED;
        CheckDlgButton(kFlagChecks[flag], static_cast<UINT>(m_flags[flag]));
    }
    apply_enabling_rules();
    show_quality();
    // The label is chosen once, when the dialog opens.
    SetDlgItemText(kQualityLabel, m_settings->fast_quality() ? kModuleTexts.quality_fast : kModuleTexts.quality_high);
    show_cartridge();
    show_paper_list();
    show_record();
    // Pushes the list texts and check states gathered by the show methods into the controls.
    UpdateData(FALSE);
    return TRUE;
}

void CDlgCustomSettings::show_colors() {
    for (std::size_t box = 0; box < kColorItemCount; ++box) {
        CColorComboBox& combo = m_color_boxes[box];
        // The swatch is cleared first, and DoDataExchange sets it again for a stored colour from
        // the host dialog. A box whose item the model does not hold stays unfilled, and its name
        // is read from whatever the combo shows.
        combo.set_custom_color(kNoCustomColor);
        if (m_settings->holds_color_item(box)) combo.fill(m_settings->values.colors[box], offers_other_colors(box));
        m_color_names[box] = combo.selected_name();
    }
}

void CDlgCustomSettings::show_quality() {
    // Without colour output the list is emptied and its text cleared, so DDX_ListText has nothing
    // to select.
    if (m_settings->color_output()) {
        m_quality_text = fill_list(m_quality_list, ColorCorrectModeList, m_settings->values.color_correct_mode);
        m_quality_list.EnableWindow(TRUE);
    } else {
        m_quality_list.ResetContent();
        m_quality_text.Empty();
        m_quality_list.EnableWindow(FALSE);
    }
}

void CDlgCustomSettings::show_cartridge() {
    // A hidden Photo Black radio is still checked or cleared. Any cartridge other than PhotoBlack
    // marks Matte Black.
    if (!m_settings->photo_black_offered()) GetDlgItem(kPhotoBlackRadio)->ShowWindow(SW_HIDE);
    const bool photo_black = m_settings->values.cartridge == CartridgeList::PhotoBlack;
    CheckDlgButton(kPhotoBlackRadio, photo_black ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kMatteBlackRadio, photo_black ? BST_UNCHECKED : BST_CHECKED);
}

void CDlgCustomSettings::show_paper_list() {
    // Both the list and the model field follow the cartridge: the _pk list and selection for photo
    // black, the _mk ones otherwise.
    m_paper_text = m_settings->values.cartridge == CartridgeList::PhotoBlack
                       ? fill_list(m_paper_list, PaperKindList_pk, m_settings->values.paper_kind_pk)
                       : fill_list(m_paper_list, PaperKindList_mk, m_settings->values.paper_kind_mk);
}

void CDlgCustomSettings::show_record() {
    // Reads CurrentPaperRecord, not the model, so every change of paper or cartridge calls this
    // afterwards.
    m_gamma_text = fill_list(m_gamma_list, GammaModeList, CurrentPaperRecord.gamma);
    // Other values leave the mark as it is.
    if (CurrentPaperRecord.bidirectional == 0) CheckDlgButton(kBidirectionalCheck, BST_UNCHECKED);
    if (CurrentPaperRecord.bidirectional == 1) CheckDlgButton(kBidirectionalCheck, BST_CHECKED);
}

void CDlgCustomSettings::enable_row(std::size_t row, bool enable) {
    m_color_boxes[row].EnableWindow(enable);
    m_color_boxes[kRowCount + row].EnableWindow(enable);
}

// With conversion off, everything under it is disabled. The row flags are kept, so turning
// conversion back on restores each row as it was.
void CDlgCustomSettings::apply_enabling_rules() {
    if (m_flags[ChangeColorFlag] != 0) {
        enable_substitution();
        return;
    }
    GetDlgItem(kConvertAllToBlackCheck)->EnableWindow(FALSE);
    for (std::size_t row = 0; row < kRowCount; ++row) {
        GetDlgItem(kSubstitutionRows[row].apply)->EnableWindow(FALSE);
        enable_row(row, false);
    }
}

void CDlgCustomSettings::enable_substitution() {
    GetDlgItem(kConvertAllToBlackCheck)->EnableWindow(TRUE);
    // Convert All To Black overrides the rows. When it is checked, row 1's Apply box and both of
    // its colours are disabled even if row 1's flag is set. When it is clear, a row's colours
    // follow only that row's flag.
    const bool all_black = m_flags[Draw2BlackFlag] != 0;
    for (std::size_t row = 0; row < kRowCount; ++row) {
        GetDlgItem(kSubstitutionRows[row].apply)->EnableWindow(!all_black);
        enable_row(row, !all_black && m_flags[ConvertColor1Flag + row] != 0);
    }
}

void CDlgCustomSettings::OnApplyColorConversion() {
    // The flag is toggled here rather than read from the button, and the button is then set to
    // match.
    m_flags[ChangeColorFlag] = m_flags[ChangeColorFlag] != 0 ? BST_UNCHECKED : BST_CHECKED;
    CheckDlgButton(kApplyColorConversionCheck, static_cast<UINT>(m_flags[ChangeColorFlag]));
    apply_enabling_rules();
}

void CDlgCustomSettings::OnConvertAllToBlack() {
    m_flags[Draw2BlackFlag] = m_flags[Draw2BlackFlag] != 0 ? BST_UNCHECKED : BST_CHECKED;
    CheckDlgButton(kConvertAllToBlackCheck, static_cast<UINT>(m_flags[Draw2BlackFlag]));
    // Reachable only while "Apply Color Conversion" is on.
    enable_substitution();
}

// Row flags follow ConvertColor1Flag in order: row 2 (0-based) uses ConvertColor1Flag + 2.
void CDlgCustomSettings::apply_row(std::size_t row) {
    int& flag = m_flags[ConvertColor1Flag + row];
    flag = flag != 0 ? BST_UNCHECKED : BST_CHECKED;
    CheckDlgButton(kSubstitutionRows[row].apply, static_cast<UINT>(flag));
    enable_row(row, flag != 0);
}

void CDlgCustomSettings::choose_color(std::size_t box) {
    // Nothing happens until the model and the definition's capabilities and configuration exist,
    // or when the model does not hold this box. A list closed without a selection gives row < 0.
    if (!m_settings || !m_definition->get_plotter_capabilities() || !m_definition->get_plotter_configuration() ||
        !m_settings->holds_color_item(box))
        return;
    CColorComboBox& combo = m_color_boxes[box];
    const int row = combo.GetCurSel();
    if (row < 0) return;
    auto value = static_cast<ColorValue>(combo.GetItemData(row));
    // Only the Other Colors row opens the picker; an empty result keeps the colour stored on that
    // row.
    if (row == kOtherColorsRow) {
        if (const std::optional<ColorValue> picked = m_color_picker.pick(*this, value)) {
            value = *picked;
            combo.set_custom_color(value);
        }
    }
    // Other Colors holds the box's colour, whatever row chose it.
    if (combo.GetCount() > kOtherColorsRow) combo.SetItemData(kOtherColorsRow, static_cast<DWORD_PTR>(value));
    // The model takes the colour now; take_colors reads the selection again at OK.
    m_settings->values.colors[box] = value;
    combo.select_after_choice(value);
    m_color_names[box] = combo.selected_name();
}

// The list index is stored as the mode itself, so the list order must match the mode values; with
// no selection GetCurSel gives -1.
void CDlgCustomSettings::OnQualityChange() { m_settings->values.color_correct_mode = m_quality_list.GetCurSel(); }

void CDlgCustomSettings::OnGammaChange() { m_settings->select_gamma(m_gamma_list.GetCurSel()); }

void CDlgCustomSettings::OnPaperChange() {
    // A new paper means a new record, so gamma and the bidirectional mark are shown again.
    m_settings->select_paper(m_paper_list.GetCurSel());
    show_record();
}

void CDlgCustomSettings::select_cartridge(CartridgeList list) {
    // The paper list is refilled from the new cartridge's list before that paper's record is
    // shown.
    m_settings->select_cartridge(list);
    show_paper_list();
    show_record();
}

void CDlgCustomSettings::OnPhotoBlack() { select_cartridge(CartridgeList::PhotoBlack); }
void CDlgCustomSettings::OnMatteBlack() { select_cartridge(CartridgeList::MatteBlack); }

void CDlgCustomSettings::OnBidirectional() {
    // Reads the button's state after the click rather than toggling a stored flag.
    m_settings->set_bidirectional(IsDlgButtonChecked(kBidirectionalCheck) == BST_CHECKED);
}

void CDlgCustomSettings::OnPaperConfig() {
    // Its OK hands the values to CurrentPaperRecord and clears SettingsCommitted.
    CDlgDetailSetting dialog(m_settings->paper_defaults_row());
    dialog.DoModal();
}

void CDlgCustomSettings::OnImport() {
    CFileDialog dialog(TRUE, kDefinitionsExtension, kImportFileName, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       kModuleTexts.file_filter, this);
    dialog.m_ofn.lpstrInitialDir = kFileDialogFolder;
    dialog.m_ofn.lpstrTitle = kModuleTexts.select_import_file;
    if (dialog.DoModal() != IDOK) return;
    // The record is shown again only when the import reports success.
    if (import_definitions(m_hWnd, dialog.GetPathName().str(), *m_settings)) show_record();
}

void CDlgCustomSettings::OnExport() {
    // export_allowed can refuse before any file dialog opens.
    if (!export_allowed(m_hWnd)) return;
    CFileDialog dialog(FALSE, kDefinitionsExtension, kDefinitionsFileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       kModuleTexts.file_filter, this);
    dialog.m_ofn.lpstrInitialDir = kFileDialogFolder;
    dialog.m_ofn.lpstrTitle = kModuleTexts.select_folder;
    if (dialog.DoModal() != IDOK) return;
    export_definitions(m_hWnd, dialog.GetPathName().str());
}

void CDlgCustomSettings::OnHelp() { _DoHtmlHelp(m_hWnd, VT_String(kModuleTexts.help_file), VT_String(kHelpTopic)); }

// Returning TRUE swallows the help request here; help opens only through the Help button.
BOOL CDlgCustomSettings::OnHelpInfo(HELPINFO*) { return TRUE; }

void CDlgCustomSettings::take_colors() {
    for (std::size_t box = 0; box < kColorItemCount; ++box) {
        const int row = m_color_boxes[box].GetCurSel();
        if (row >= 0) m_settings->values.colors[box] = static_cast<ColorValue>(m_color_boxes[box].GetItemData(row));
    }
}

void CDlgCustomSettings::OnOK() {
    // A failed exchange keeps the dialog open with nothing committed.
    if (!UpdateData(TRUE)) return;
    take_colors();
    // Any nonzero BST_ state counts as set.
    for (std::size_t flag = 0; flag < kFlagItemCount; ++flag) m_settings->values.flags[flag] = m_flags[flag] != 0;
    m_settings->commit();
    EndDialog(IDOK);
}

void CDlgCustomSettings::OnCancel() {
    // The model may not exist if the dialog closes before OnInitDialog built it.
    if (m_settings) m_settings->cancel();
    EndDialog(IDCANCEL);
}

BEGIN_MESSAGE_MAP(CDlgCustomSettings, CDialog)
    ON_BN_CLICKED(kApplyColorConversionCheck, &CDlgCustomSettings::OnApplyColorConversion)
    ON_BN_CLICKED(kConvertAllToBlackCheck, &CDlgCustomSettings::OnConvertAllToBlack)
    ON_BN_CLICKED(kSubstitutionRows[0].apply, &CDlgCustomSettings::OnApplyRow1)
    ON_BN_CLICKED(kSubstitutionRows[1].apply, &CDlgCustomSettings::OnApplyRow2)
    ON_BN_CLICKED(kSubstitutionRows[2].apply, &CDlgCustomSettings::OnApplyRow3)
    ON_CBN_CLOSEUP(kSubstitutionRows[0].screen_color, &CDlgCustomSettings::OnScreenColor1)
    ON_CBN_CLOSEUP(kSubstitutionRows[1].screen_color, &CDlgCustomSettings::OnScreenColor2)
    ON_CBN_CLOSEUP(kSubstitutionRows[2].screen_color, &CDlgCustomSettings::OnScreenColor3)
    ON_CBN_CLOSEUP(kSubstitutionRows[0].print_color, &CDlgCustomSettings::OnPrintColor1)
    ON_CBN_CLOSEUP(kSubstitutionRows[1].print_color, &CDlgCustomSettings::OnPrintColor2)
    ON_CBN_CLOSEUP(kSubstitutionRows[2].print_color, &CDlgCustomSettings::OnPrintColor3)
    ON_CBN_SELCHANGE(kQualityList, &CDlgCustomSettings::OnQualityChange)
    ON_CBN_SELCHANGE(kGammaList, &CDlgCustomSettings::OnGammaChange)
    ON_CBN_SELCHANGE(kPaperTypeList, &CDlgCustomSettings::OnPaperChange)
    ON_BN_CLICKED(kPhotoBlackRadio, &CDlgCustomSettings::OnPhotoBlack)
    ON_BN_CLICKED(kMatteBlackRadio, &CDlgCustomSettings::OnMatteBlack)
    ON_BN_CLICKED(kBidirectionalCheck, &CDlgCustomSettings::OnBidirectional)
    ON_BN_CLICKED(kPaperConfigButton, &CDlgCustomSettings::OnPaperConfig)
    ON_BN_CLICKED(kImportButton, &CDlgCustomSettings::OnImport)
    ON_BN_CLICKED(kExportButton, &CDlgCustomSettings::OnExport)
    ON_BN_CLICKED(kHelpButton, &CDlgCustomSettings::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()
