// The Custom Properties dialog: colour substitution, cartridge option, paper
// type, quality, gamma and bidirectional printing of a plotter definition,
// with the Paper Config dialog for the paper's advanced values and Import
// and Export of the definitions file. OK commits everything to the custom
// items and the definitions file; Cancel writes nothing.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "afxwin.h"
#include "plotcfg/plotter_definition.h"
#include "properties/color_combo_box.h"
#include "properties/color_picker_library.h"
#include "properties/custom_settings.h"

class CDlgCustomSettings : public CDialog {
public:
    CDlgCustomSettings(const VT_Smart_Pointer<VT_Plotter_Definition>& definition, CWnd* parent);

    INT_PTR DoModal() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnApplyColorConversion();
    afx_msg void OnConvertAllToBlack();
    // "Apply" of substitution rows 1 to 3.
    afx_msg void OnApplyRow1() { apply_row(0); }
    afx_msg void OnApplyRow2() { apply_row(1); }
    afx_msg void OnApplyRow3() { apply_row(2); }
    // A colour list closed: the screen colours of rows 1 to 3, then their print colours.
    afx_msg void OnScreenColor1() { choose_color(0); }
    afx_msg void OnScreenColor2() { choose_color(1); }
    afx_msg void OnScreenColor3() { choose_color(2); }
    afx_msg void OnPrintColor1() { choose_color(3); }
    afx_msg void OnPrintColor2() { choose_color(4); }
    afx_msg void OnPrintColor3() { choose_color(5); }
    afx_msg void OnQualityChange();
    afx_msg void OnGammaChange();
    afx_msg void OnPaperChange();
    afx_msg void OnPhotoBlack();
    afx_msg void OnMatteBlack();
    afx_msg void OnBidirectional();
    afx_msg void OnPaperConfig();
    afx_msg void OnImport();
    afx_msg void OnExport();
    afx_msg void OnHelp();
    afx_msg BOOL OnHelpInfo(HELPINFO* help);

    DECLARE_MESSAGE_MAP()

private:
    void show_colors();
    void show_quality();
    void show_cartridge();
    void show_paper_list();
    // The gamma row and the "Bidirectional Printing" mark of CurrentPaperRecord.
    void show_record();
    // The substitution controls as the two flags above them allow.
    void apply_enabling_rules();
    void enable_substitution();
    void enable_row(std::size_t row, bool enable);
    void apply_row(std::size_t row);
    void choose_color(std::size_t box);
    void select_cartridge(CartridgeList list);
    // The colour of each box's selected entry; a box without a selection
    // keeps the value it opened with.
    void take_colors();

    VT_Smart_Pointer<VT_Plotter_Definition> m_definition;
    // The model, read when the dialog opens (after the definitions file).
    std::optional<CustomSettings> m_settings;
    std::array<CColorComboBox, kColorItemCount> m_color_boxes;
    std::array<CString, kColorItemCount> m_color_names;
    std::array<int, kFlagItemCount> m_flags{};
    CComboBox m_paper_list;
    CComboBox m_quality_list;
    CComboBox m_gamma_list;
    CString m_paper_text;
    CString m_quality_text;
    CString m_gamma_text;
    ColorPickerLibrary m_color_picker;
};
