/*
 * Holds the shared state and helpers for the dialog tests. SetUp and TearDown clear the
 * definitions file, the colour library link, the paper records, the help requests and the recorded
 * windows, so that no test sees another test's leftovers. run installs a script, shows the Custom
 * Properties dialog for a definition and checks that the script was fully used. The query helpers
 * then read the controls from the windows recorded while the dialog was open.
 */
#include "dialog_fixture.h"

#include <algorithm>

#include "description/custom_properties_ui.h"
#include "properties/settings_state.h"
#include "vcreg/help.h"

namespace fs = std::filesystem;

namespace {

constexpr TestItem kPrinterItems[] = {
    {L"RASTER_ChangeColor", 1, true},
    {L"RASTER_Draw2Black", 0, true},
    {L"RASTER_ConvertColor1", 1, true},
    {L"RASTER_ConvertColor2", 0, true},
    {L"RASTER_ConvertColor3", 1, true},
    {L"RASTER_RGB_Compare1_IndexColor", 0x0000FF},
    {L"RASTER_RGB_Compare2_IndexColor", 0x00FF00},
    {L"RASTER_RGB_Compare3_IndexColor", 0xFF0000},
    {L"RASTER_RGB_Swap1_IndexColor", 0x000000},
    {L"RASTER_RGB_Swap2_IndexColor", 0xFFFFFF},
    {L"RASTER_RGB_Swap3_IndexColor", 0x0101FF},
    {L"Device_ID", 7},
    {L"PaperKindMode_mk", 0},
    {L"PaperKindMode_pk", 0},
    {L"ColorCorrectMode", 1},
    {L"CartrigeOpt", 0},
    {L"Color8Mode", 1},
    {L"GammaMode_360", 2},
    {L"BothSideProcess_360", 0},
    {L"CutAdjustMode_360", 3},
    {L"FeedOffset_360", -60},
    {L"InkDensity_360", 40},
    {L"PathDelayTime_360", 20},
    {L"PaperThick_360", 9},
    {L"VacuumIndex_360", 4},
    {L"PlatenGapMode_360", 3},
    {L"GammaMode_720", 0},
    {L"BothSideProcess_720", 1},
    {L"CutAdjustMode_720", 1},
    {L"FeedOffset_720", 70},
    {L"InkDensity_720", -50},
    {L"PathDelayTime_720", 50},
    {L"PaperThick_720", 12},
    {L"VacuumIndex_720", 2},
    {L"PlatenGapMode_720", 1},
};

// Help requests are recorded rather than shown, so tests can compare the file and topic that were
// asked for.
void view_help(const VT_String& file, const VT_String& topic) { help_requests().push_back({file.str(), topic.str()}); }

// Where the dialog finds "color.dll" when the test installed it.
fs::path color_library_link() { return DialogTest::driver_folder() / "color.dll"; }

}  // namespace

std::vector<TestItem> printer_items() { return {std::begin(kPrinterItems), std::end(kPrinterItems)}; }

// Each replacement overwrites the default item that has the same name, or is appended if no item
// has that name. If the same name is listed twice, the later entry wins.
std::vector<TestItem> printer_items(std::initializer_list<TestItem> replaced) {
    std::vector<TestItem> items = printer_items();
    for (const TestItem& change : replaced) {
        const auto found = std::find_if(items.begin(), items.end(), [&](const TestItem& item) {
            return std::wstring_view(item.name) == change.name;
        });
        if (found == items.end())
            items.push_back(change);
        else
            *found = change;
    }
    return items;
}

std::vector<HelpRequest>& help_requests() {
    // This function-local static outlives each test, which is why SetUp clears it.
    static std::vector<HelpRequest> requests;
    return requests;
}

void DialogTest::SetUp() {
    std::error_code ignored;
    // The error_code overload makes removing a file that does not exist a no-op instead of a
    // throw.
    fs::remove(definitions_file(), ignored);
    fs::remove(color_library_link(), ignored);
    paper_record_store() = PaperRecordStore{};
    CurrentPaperRecord = {};
    SettingsCommitted = false;
    help_requests().clear();
    SetHelpViewer(&view_help);
    win32ui::set_palette_display(false);
    win32ui::clear_recorded();
}

void DialogTest::TearDown() {
    // A window still open here means a dialog was not closed by its script.
    EXPECT_TRUE(win32ui::windows().empty());
    win32ui::set_script("");
    win32ui::clear_recorded();
    SetHelpViewer(nullptr);
    std::error_code ignored;
    fs::remove(definitions_file(), ignored);
    fs::remove(color_library_link(), ignored);
}

void DialogTest::script(std::string_view text) { ASSERT_EQ(win32ui::set_script(text), ""); }

bool DialogTest::run(const VT_Smart_Pointer<VT_Plotter_Definition>& definition, std::string_view text) {
    script(text);
    // The dialog has no parent window, and the definition is passed by reference, so the caller's
    // definition is the one that gets edited.
    const bool ok = run_custom_properties(*definition, nullptr);
    EXPECT_EQ(win32ui::script_errors(), std::vector<std::string>{});
    EXPECT_EQ(win32ui::script_lines_left(), 0u);
    return ok;
}

// The folder comes from the /proc/self/exe link, so it is always the folder of the running test
// program.
fs::path DialogTest::driver_folder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

void DialogTest::install_color_library() { fs::create_symlink(COLOR_LIBRARY, color_library_link()); }

win32ui::RecordedWindow DialogTest::control(int id, const wchar_t* caption) {
    const std::vector<win32ui::RecordedWindow> recorded = win32ui::recorded_windows();
    // The dialog is searched from the newest recorded window back, so the last dialog with this
    // caption is used when there are several.
    const auto dialog = std::find_if(recorded.rbegin(), recorded.rend(), [&](const win32ui::RecordedWindow& window) {
        return window.last.class_name == WC_DIALOG && window.last.text == caption;
    });
    if (dialog != recorded.rend()) {
        // dialog.base() points just past the found dialog, so the control search runs forward over
        // the windows recorded after it and matches on both parent handle and id.
        const auto found = std::find_if(dialog.base(), recorded.end(), [&](const win32ui::RecordedWindow& window) {
            return window.last.parent == dialog->last.handle && window.last.id == id;
        });
        if (found != recorded.end()) return *found;
    }
    ADD_FAILURE() << "no control " << id;
    // On failure the test is marked failed, and a default window is returned so that callers can
    // go on.
    return {};
}

std::wstring DialogTest::selected_text(int id, const wchar_t* caption) {
    const win32ui::WindowState shown = state(id, caption);
    const auto* box = std::get_if<win32ui::ComboBox>(&shown.control);
    // An empty string is returned when the control is not a combo box or nothing is selected. A
    // selection past the end of the list throws from at().
    if (box == nullptr || box->selection < 0) return L"";
    return box->items.at(static_cast<std::size_t>(box->selection)).text;
}

bool DialogTest::checked(int id, const wchar_t* caption) {
    const win32ui::WindowState shown = state(id, caption);
    const auto* button = std::get_if<win32ui::Button>(&shown.control);
    // A control that is not a button reads as unchecked.
    return button != nullptr && button->checked;
}

std::vector<std::wstring> DialogTest::message_texts() {
    std::vector<std::wstring> texts;
    for (const win32ui::RecordedMessageBox& box : win32ui::recorded_message_boxes()) texts.push_back(box.text);
    return texts;
}
