/*
 * Runs the Paper Config dialog over working copies of CurrentPaperRecord's values. Three of those
 * values have both a track bar and an edit box that are kept in step. follow_bar copies a bar's
 * position into the value and its text. check_typed filters each typed change, clamps it and moves
 * the bar. m_writing is set while the dialog writes its own controls, so the edit notifications
 * this raises are ignored. OK writes the values into a copy of CurrentPaperRecord and passes it to
 * take_paper_config_values; Reset reloads a defaults row when there is one.
 */
#include "properties/dlg_detail_setting.h"

#include <algorithm>
#include <utility>

#include "properties/list_text_exchange.h"
#include "properties/settings_state.h"
#include "resources/dialog_ids.h"

namespace {

struct BarSetup {
    int low;
    int high;
    int tick_frequency;
};
// Colour density spans -50..50, with ticks every 50 from the low end: -50, 0 and 50.
constexpr BarSetup kColorDensityBar{-50, 50, 50};
constexpr BarSetup kDryingTimeBar{0, 50, 1};
constexpr BarSetup kPaperFeedBar{-70, 70, 70};
constexpr BarSetup kSuctionBar{0, 4, 1};
constexpr int kBarPageSize = 1;

constexpr int kColorDensityChars = 3;
constexpr int kDryingTimeChars = 2;
constexpr int kPaperFeedChars = 3;
constexpr int kPaperThicknessChars = 2;
constexpr int kThinnestPaper = 1;
constexpr int kThickestPaper = 15;

// The range is set before the position, so the control clamps an out-of-range value to the range.
void set_up(CSliderCtrl& bar, const BarSetup& setup, int value) {
    bar.SetRange(setup.low, setup.high);
    bar.SetTicFreq(setup.tick_frequency);
    bar.SetPageSize(kBarPageSize);
    bar.SetPos(value);
}

CString decimal(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The value of a checked text (an optional sign, then digits), held far
// beyond any range the dialog clamps to.
int value_of(const CString& text) {
    // kFar caps the running value so a long digit string cannot overflow int: "12345678" reaches
    // 1234567, then 12345678 is capped to 1000000, and callers clamp that to their range.
    constexpr int kFar = 1000000;
    const std::wstring& digits = text.str();
    std::size_t at = 0;
    // The text must be non-empty, since digits[0] is read unconditionally; callers return early on
    // empty text.
    const bool negative = digits[0] == L'-';
    if (digits[0] == L'-' || digits[0] == L'+') at = 1;
    int value = 0;
    for (; at < digits.size(); ++at) value = std::min(value * 10 + (digits[at] - L'0'), kFar);
    return negative ? -value : value;
}

}  // namespace

CDlgDetailSetting::CDlgDetailSetting(std::optional<std::size_t> defaults_row)
    : CDialog(kPaperConfigDialog), m_defaults_row(defaults_row) {}

INT_PTR CDlgDetailSetting::DoModal() { return CDialog::DoModal(); }

void CDlgDetailSetting::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, kColorDensityTrackBar, m_color_density_bar);
    DDX_Control(exchange, kDryingTimeTrackBar, m_drying_time_bar);
    DDX_Control(exchange, kPaperFeedTrackBar, m_paper_feed_bar);
    DDX_Control(exchange, kPaperSuctionTrackBar, m_suction_bar);
    DDX_Control(exchange, kCutMethodList, m_cut_method_list);
    DDX_Control(exchange, kPlatenGapList, m_platen_gap_list);
    DDX_Text(exchange, kPaperFeedEdit, m_paper_feed_text);
    DDV_MaxChars(exchange, m_paper_feed_text, kPaperFeedChars);
    DDX_Text(exchange, kDryingTimeEdit, m_drying_time_text);
    DDV_MaxChars(exchange, m_drying_time_text, kDryingTimeChars);
    DDX_Text(exchange, kPaperThicknessEdit, m_paper_thickness_text);
    DDV_MaxChars(exchange, m_paper_thickness_text, kPaperThicknessChars);
    DDX_Text(exchange, kColorDensityEdit, m_color_density_text);
    DDV_MaxChars(exchange, m_color_density_text, kColorDensityChars);
    DDX_ListText(exchange, kCutMethodList, m_cut_method_text);
    DDX_ListText(exchange, kPlatenGapList, m_platen_gap_text);
}

BOOL CDlgDetailSetting::OnInitDialog() {
    {
        // The base class's first data exchange fills the edit boxes and raises their update
        // notifications; the flag keeps check_typed out of them.
        const bool was_writing = std::exchange(m_writing, true);
        CDialog::OnInitDialog();
        m_writing = was_writing;
    }
    show_record(CurrentPaperRecord);
    return TRUE;
}

// Each BarValue bundles one field's bar, edit id, text, working value and bounds, so follow_bar
// and check_typed serve all three bar fields.
CDlgDetailSetting::BarValue CDlgDetailSetting::color_density() {
    return {m_color_density_bar, kColorDensityEdit, m_color_density_text, inkdensity, kColorDensityBar.low,
            kColorDensityBar.high};
}
CDlgDetailSetting::BarValue CDlgDetailSetting::drying_time() {
    return {m_drying_time_bar, kDryingTimeEdit, m_drying_time_text, delaytime, kDryingTimeBar.low,
            kDryingTimeBar.high};
}
CDlgDetailSetting::BarValue CDlgDetailSetting::paper_feed() {
    return {m_paper_feed_bar, kPaperFeedEdit, m_paper_feed_text, feedoffset, kPaperFeedBar.low, kPaperFeedBar.high};
}

void CDlgDetailSetting::show_values() {
    set_up(m_color_density_bar, kColorDensityBar, inkdensity);
    set_up(m_drying_time_bar, kDryingTimeBar, delaytime);
    set_up(m_paper_feed_bar, kPaperFeedBar, feedoffset);
    set_up(m_suction_bar, kSuctionBar, vacuum);
    m_color_density_text = decimal(inkdensity);
    m_drying_time_text = decimal(delaytime);
    m_paper_feed_text = decimal(feedoffset);
    m_paper_thickness_text = decimal(paperthick);
    m_cut_method_text = fill_list(m_cut_method_list, CutAdjustModeList, adjustmode);
    m_platen_gap_text = fill_list(m_platen_gap_list, PlatenGapModeList, gap);
    refresh_controls();
}

void CDlgDetailSetting::refresh_controls() {
    // UpdateData(FALSE) rewrites the edit texts, which raises EN_UPDATE. The previous flag is
    // restored rather than cleared, so a call nested in another write ends still flagged.
    const bool was_writing = std::exchange(m_writing, true);
    UpdateData(FALSE);
    m_writing = was_writing;
}

void CDlgDetailSetting::follow_bar(const BarValue& setting) {
    const int position = setting.bar.GetPos();
    // NM_CUSTOMDRAW comes on every repaint, so the bar is followed only when its position differs
    // from the value as the bar would hold it. A value of 80 on the -70..70 bar at 70 is left as
    // it is.
    if (position == std::clamp(setting.value, setting.low, setting.high)) return;
    setting.value = position;
    setting.text = decimal(position);
    // This raises EN_UPDATE, and check_typed then reads back the same in-range number.
    SetDlgItemText(setting.edit, setting.text);
}

void CDlgDetailSetting::clear_text(CString& text) {
    // Emptying the box is how a wrong first character is removed.
    text.Empty();
    refresh_controls();
}

// Starts at index 1, since the caller checked the first character. At the first non-digit the text
// is cut there: "4x7" becomes "4".
bool CDlgDetailSetting::rest_are_digits(int edit, const CString& text) {
    for (int at = 1; at < text.GetLength(); ++at) {
        if (!is_digit(text.GetAt(at))) {
            // Writing the shorter text checks it again.
            SetDlgItemText(edit, text.Left(at));
            return false;
        }
    }
    return true;
}

void CDlgDetailSetting::check_typed(const BarValue& setting, bool is_signed) {
    if (m_writing) return;
    UpdateData(TRUE);
    const CString text = setting.text;
    // An empty box, or a lone sign in a signed field, leaves the value and the bar unchanged while
    // typing goes on.
    if (text.IsEmpty()) return;
    const wchar_t first = text.GetAt(0);
    const bool sign = is_signed && (first == L'-' || first == L'+');
    if (sign && text.GetLength() == 1) return;
    // A first character that is neither a digit nor an allowed sign empties the box: "-5" in the
    // unsigned drying-time box is cleared.
    if (!sign && !is_digit(first)) {
        clear_text(setting.text);
        return;
    }
    if (!rest_are_digits(setting.edit, text)) return;
    const int typed = value_of(text);
    // Out-of-range input is replaced in the box: "-80" in colour density becomes "-50", and the
    // bar moves to -50.
    const int value = std::clamp(typed, setting.low, setting.high);
    if (value != typed) SetDlgItemText(setting.edit, decimal(value));
    setting.value = value;
    setting.bar.SetPos(value);
    // Puts the caret at the end of the text, so typing goes on after a rewrite.
    const int end = GetDlgItem(setting.edit)->GetWindowTextLength();
    GetDlgItem(setting.edit)->SendMessage(EM_SETSEL, static_cast<WPARAM>(end), end);
}

void CDlgDetailSetting::check_paper_thickness() {
    if (m_writing) return;
    UpdateData(TRUE);
    const CString text = m_paper_thickness_text;
    if (text.IsEmpty()) return;
    if (!is_digit(text.GetAt(0))) {
        clear_text(m_paper_thickness_text);
        return;
    }
    if (!rest_are_digits(kPaperThicknessEdit, text)) return;
    const int typed = value_of(text);
    // Zero becomes the thinnest paper and anything above 15 becomes 15: "0" gives 1 and "20" gives
    // 15. Thickness has no bar.
    const int value = typed == 0 ? kThinnestPaper : std::min(typed, kThickestPaper);
    if (value != typed) SetDlgItemText(kPaperThicknessEdit, decimal(value));
    paperthick = value;
}

// Each bar handler serves both custom-draw and release notifications; a result of 0 keeps the
// default drawing.
void CDlgDetailSetting::OnColorDensityBar(NMHDR*, LRESULT* result) {
    follow_bar(color_density());
    *result = 0;
}
void CDlgDetailSetting::OnDryingTimeBar(NMHDR*, LRESULT* result) {
    follow_bar(drying_time());
    *result = 0;
}
void CDlgDetailSetting::OnPaperFeedBar(NMHDR*, LRESULT* result) {
    follow_bar(paper_feed());
    *result = 0;
}
void CDlgDetailSetting::OnSuctionReleased(NMHDR*, LRESULT* result) {
    // Suction has no edit box; its value is taken only when the bar is released.
    vacuum = m_suction_bar.GetPos();
    *result = 0;
}
void CDlgDetailSetting::OnBarOutOfMemory(NMHDR*, LRESULT* result) { *result = 0; }

void CDlgDetailSetting::OnColorDensityUpdate() { check_typed(color_density(), true); }
void CDlgDetailSetting::OnDryingTimeUpdate() { check_typed(drying_time(), false); }
void CDlgDetailSetting::OnPaperFeedUpdate() { check_typed(paper_feed(), true); }
void CDlgDetailSetting::OnPaperThicknessUpdate() { check_paper_thickness(); }
// List indexes are stored as the mode values themselves.
void CDlgDetailSetting::OnCutMethodChange() { adjustmode = m_cut_method_list.GetCurSel(); }
void CDlgDetailSetting::OnPlatenGapChange() { gap = m_platen_gap_list.GetCurSel(); }

void CDlgDetailSetting::OnResetToDefaults() {
    // Without a defaults row Reset does nothing; .at throws for a row beyond the defaults table.
    if (!m_defaults_row) return;
    show_record(PaperSettingDefaults.at(*m_defaults_row));
}

void CDlgDetailSetting::show_record(const PaperSettingRecord& record) {
    inkdensity = record.color_density;
    delaytime = record.drying_time;
    feedoffset = record.feed_adjustment;
    vacuum = record.suction;
    adjustmode = record.cut_method;
    paperthick = record.paper_thickness;
    gap = record.platen_gap;
    show_values();
}

void CDlgDetailSetting::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Starts from a copy, so fields this dialog does not edit keep their current values.
    PaperSettingRecord edited = CurrentPaperRecord;
    edited.color_density = inkdensity;
    edited.drying_time = delaytime;
    edited.feed_adjustment = feedoffset;
    edited.suction = vacuum;
    edited.cut_method = adjustmode;
    edited.paper_thickness = paperthick;
    edited.platen_gap = gap;
    take_paper_config_values(edited);
    EndDialog(IDOK);
}

void CDlgDetailSetting::OnCancel() { EndDialog(IDCANCEL); }

BEGIN_MESSAGE_MAP(CDlgDetailSetting, CDialog)
    ON_NOTIFY(NM_CUSTOMDRAW, kColorDensityTrackBar, &CDlgDetailSetting::OnColorDensityBar)
    ON_NOTIFY(NM_CUSTOMDRAW, kDryingTimeTrackBar, &CDlgDetailSetting::OnDryingTimeBar)
    ON_NOTIFY(NM_CUSTOMDRAW, kPaperFeedTrackBar, &CDlgDetailSetting::OnPaperFeedBar)
    ON_NOTIFY(NM_RELEASEDCAPTURE, kColorDensityTrackBar, &CDlgDetailSetting::OnColorDensityBar)
    ON_NOTIFY(NM_RELEASEDCAPTURE, kDryingTimeTrackBar, &CDlgDetailSetting::OnDryingTimeBar)
    ON_NOTIFY(NM_RELEASEDCAPTURE, kPaperFeedTrackBar, &CDlgDetailSetting::OnPaperFeedBar)
    ON_NOTIFY(NM_RELEASEDCAPTURE, kPaperSuctionTrackBar, &CDlgDetailSetting::OnSuctionReleased)
    ON_NOTIFY(NM_OUTOFMEMORY, kColorDensityTrackBar, &CDlgDetailSetting::OnBarOutOfMemory)
    ON_NOTIFY(NM_OUTOFMEMORY, kDryingTimeTrackBar, &CDlgDetailSetting::OnBarOutOfMemory)
    ON_NOTIFY(NM_OUTOFMEMORY, kPaperFeedTrackBar, &CDlgDetailSetting::OnBarOutOfMemory)
    ON_NOTIFY(NM_OUTOFMEMORY, kPaperSuctionTrackBar, &CDlgDetailSetting::OnBarOutOfMemory)
    ON_EN_UPDATE(kColorDensityEdit, &CDlgDetailSetting::OnColorDensityUpdate)
    ON_EN_UPDATE(kDryingTimeEdit, &CDlgDetailSetting::OnDryingTimeUpdate)
    ON_EN_UPDATE(kPaperFeedEdit, &CDlgDetailSetting::OnPaperFeedUpdate)
    ON_EN_UPDATE(kPaperThicknessEdit, &CDlgDetailSetting::OnPaperThicknessUpdate)
    ON_CBN_SELCHANGE(kCutMethodList, &CDlgDetailSetting::OnCutMethodChange)
    ON_CBN_SELCHANGE(kPlatenGapList, &CDlgDetailSetting::OnPlatenGapChange)
    ON_BN_CLICKED(kResetToDefaultsButton, &CDlgDetailSetting::OnResetToDefaults)
END_MESSAGE_MAP()
