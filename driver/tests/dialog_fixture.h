// What the tests of the custom-properties dialogs share: a printer's
// plotter definition with every custom item, scripted runs of the Custom
// Properties dialog, the controls as they were when a dialog closed, and
// the module-wide state as after loading the module.
//
// The dialogs keep the definitions file beside the driver module, which for
// these tests is the test program: its folder is theirs alone, and its tests
// run one at a time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "plotcfg/plotter_definition.h"
#include "properties_fixture.h"
#include "win32_ui.h"

// The items of a printer with both cartridges, each declared and configured:
// colour conversion on with rows 1 and 3 applied, screen colours Red, Green,
// Blue, print colours White, Black and index 10 (0x0101FF); quality
// "Vivid"; matte black; the first paper of each list; at 360 dpi gamma
// "2.2", bidirectional off; at 720 dpi gamma "1.5", bidirectional on; both
// with other advanced values.
std::vector<TestItem> printer_items();
// The same with some values replaced (by name).
std::vector<TestItem> printer_items(std::initializer_list<TestItem> replaced);

inline constexpr const wchar_t* kCustomPropertiesCaption = L"VARNO Custom Properties";
inline constexpr const wchar_t* kPaperConfigCaption = L"Paper Config";

// One help request as the host's viewer received it.
struct HelpRequest {
    std::wstring file;
    std::wstring topic;
};
// The requests the viewer received during the test.
std::vector<HelpRequest>& help_requests();

class DialogTest : public testing::Test {
public:
    // The driver module's folder (the test program's) and its definitions file.
    static std::filesystem::path driver_folder();
    static std::filesystem::path definitions_file() { return driver_folder() / "varno305164.px_"; }

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the Custom Properties dialog of `definition` as the plotter
    // definition does; true when it was closed with OK. Every line of the
    // script has to be carried out.
    static bool run(const VT_Smart_Pointer<VT_Plotter_Definition>& definition, std::string_view script);
    // Installs the script alone, for a dialog the test runs itself.
    static void script(std::string_view script);

    // Puts "color.dll" beside the test program, where the dialog looks for it first.
    static void install_color_library();

    // Control `id` of the last dialog captioned `caption`, as it was last.
    static win32ui::RecordedWindow control(int id, const wchar_t* caption = kCustomPropertiesCaption);
    static win32ui::WindowState state(int id, const wchar_t* caption = kCustomPropertiesCaption) {
        return control(id, caption).last;
    }
    // The text of a list's selected entry; empty without one.
    static std::wstring selected_text(int id, const wchar_t* caption = kCustomPropertiesCaption);
    static bool checked(int id, const wchar_t* caption = kCustomPropertiesCaption);
    // The texts of the message boxes shown.
    static std::vector<std::wstring> message_texts();
};
