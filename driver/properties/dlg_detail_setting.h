// The Paper Config dialog: the advanced values of the paper selected in the
// Custom Properties dialog at the current resolution (colour density, drying
// time, paper feed, paper thickness, suction, cut method, platen gap). It
// edits its own copy of them and hands them back on OK only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "afxcmn.h"
#include "afxwin.h"
#include "description/tables.h"

class CDlgDetailSetting : public CDialog {
public:
    // `defaults_row`: the row of PaperSettingDefaults that "Reset To
    // Defaults" takes; without one the button changes nothing.
    explicit CDlgDetailSetting(std::optional<std::size_t> defaults_row);

    INT_PTR DoModal() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnColorDensityBar(NMHDR* header, LRESULT* result);
    afx_msg void OnDryingTimeBar(NMHDR* header, LRESULT* result);
    afx_msg void OnPaperFeedBar(NMHDR* header, LRESULT* result);
    afx_msg void OnSuctionReleased(NMHDR* header, LRESULT* result);
    afx_msg void OnBarOutOfMemory(NMHDR* header, LRESULT* result);
    afx_msg void OnColorDensityUpdate();
    afx_msg void OnDryingTimeUpdate();
    afx_msg void OnPaperFeedUpdate();
    afx_msg void OnPaperThicknessUpdate();
    afx_msg void OnCutMethodChange();
    afx_msg void OnPlatenGapChange();
    afx_msg void OnResetToDefaults();

    DECLARE_MESSAGE_MAP()

private:
    // A value edited with a track bar and an edit box beside it.
    struct BarValue {
        CSliderCtrl& bar;
        int edit;
        CString& text;
        std::int32_t& value;
        int low;
        int high;
    };
    BarValue color_density();
    BarValue drying_time();
    BarValue paper_feed();

    // The members into every control: track bars set up and moved, edit
    // boxes written, lists filled and selected.
    // The seven values of a record (the current one, or a defaults row), shown.
    void show_record(const PaperSettingRecord& record);
    void show_values();
    // Track bar moved: its position becomes the value, shown in the edit box.
    // A value beyond the bar's range that the bar shows at its end stays.
    void follow_bar(const BarValue& setting);
    // The check of a typed value, after the dialog read every control text.
    void check_typed(const BarValue& setting, bool is_signed);
    void check_paper_thickness();
    // The digits after the first character: false (having cut the text back
    // before the first other character) when there is one.
    bool rest_are_digits(int edit, const CString& text);
    // Empties a text whose first character is wrong and refreshes the controls.
    void clear_text(CString& text);
    // The members into the controls without checking the texts again.
    void refresh_controls();

    std::optional<std::size_t> m_defaults_row;
    bool m_writing = false;  // the dialog itself writes the edit boxes

    CSliderCtrl m_color_density_bar;
    CSliderCtrl m_drying_time_bar;
    CSliderCtrl m_paper_feed_bar;
    CSliderCtrl m_suction_bar;
    CComboBox m_cut_method_list;
    CComboBox m_platen_gap_list;
    CString m_paper_feed_text;
    CString m_drying_time_text;
    CString m_paper_thickness_text;
    CString m_color_density_text;
    CString m_cut_method_text;
    CString m_platen_gap_text;

    std::int32_t inkdensity = 0;
    std::int32_t delaytime = 0;
    std::int32_t feedoffset = 0;
    std::int32_t vacuum = 0;
    std::int32_t adjustmode = 0;
    std::int32_t paperthick = 0;
    std::int32_t gap = 0;
};
