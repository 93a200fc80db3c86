// Import and Export through the buttons of the Custom Properties dialog:
// the file dialogs they show, their refusals, and what reaches the driver's
// definitions file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>

#include "dialog_fixture.h"
#include "commdlg.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The refusal shown while settings are not committed, compared verbatim.
constexpr const wchar_t* kNotYetSet =
    L"You cannot export until the Custom Properties settings have been set.\n\n"
    L"Push the OK button to close Custom Properties,\nthen re-open Custom Properties to export.";

// A script line that answers the next file dialog with path, in quotes.
std::string answer(const fs::path& path) { return "answer \"" + path.string() + "\"\n"; }

class ImportExport : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        definition = make_definition(360, 256, printer_items());
    }
    // Every box recorded in any test must be an OK-only error box with this caption, so the tests
    // themselves check only texts. The definition is dropped before the base teardown.
    void TearDown() override {
        for (const win32ui::RecordedMessageBox& box : win32ui::recorded_message_boxes()) {
            EXPECT_EQ(box.caption, L"Custom Properties Error");
            EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONERROR));
        }
        definition = {};
        DialogTest::TearDown();
    }

    VT_Smart_Pointer<VT_Plotter_Definition> definition;
    TempFolder elsewhere{"varno_import_export"};
};

TEST_F(ImportExport, ExportNeedsSettingsCommittedByOk) {
    // run answers false when the script ends with CANCEL and true with OK. Clicking 1034 asks for
    // an export.
    EXPECT_FALSE(run(definition, "click 1034\npress CANCEL\n"));
    EXPECT_EQ(message_texts(), std::vector<std::wstring>{kNotYetSet});
    EXPECT_TRUE(win32ui::recorded_file_dialogs().empty());

    // After OK, reopening and exporting succeeds; a change since refuses again.
    EXPECT_TRUE(run(definition, "press OK\n"));
    win32ui::clear_recorded();
    // The name typed in the file dialog is ignored: the export lands under the standard name in
    // the chosen folder.
    EXPECT_FALSE(run(definition, "click 1034\n" + answer(elsewhere / "typed.px_") + "press CANCEL\n"));
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(file_text(elsewhere / "varno305164.px_"), file_text(definitions_file()));
    EXPECT_FALSE(fs::exists(elsewhere / "typed.px_"));
    const auto dialogs = win32ui::recorded_file_dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_EQ(dialogs[0].title, L"Select Folder");
    EXPECT_EQ(dialogs[0].initial_folder, L"c:\\");
    EXPECT_EQ(dialogs[0].file_name, L"varno305164.px_");
    EXPECT_EQ(dialogs[0].filter, L"Advanced Definitions (varno305164.px_)|*.px_");
    EXPECT_EQ(dialogs[0].default_extension, L"px_");
    EXPECT_EQ(dialogs[0].flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER));

    // Cancel ended the committed state, so the next export is refused too.
    win32ui::clear_recorded();
    EXPECT_FALSE(run(definition, "click 1034\npress CANCEL\n"));
    EXPECT_EQ(message_texts(), std::vector<std::wstring>{kNotYetSet});

    EXPECT_TRUE(run(definition, "press OK\n"));
    win32ui::clear_recorded();
    // Changing a selection after OK also refuses export until the next OK.
    EXPECT_FALSE(run(definition, "select 1002 \"Translucent Paper\"\nclick 1034\npress CANCEL\n"));
    EXPECT_EQ(message_texts(), std::vector<std::wstring>{kNotYetSet});
}

TEST_F(ImportExport, ExportRefusesTheDriversFolderHoweverItIsCapitalised) {
    EXPECT_TRUE(run(definition, "press OK\n"));
    std::wstring folder = driver_folder().wstring();
    // Upper-casing the whole path shows that the folder comparison ignores case.
    std::transform(folder.begin(), folder.end(), folder.begin(), [](wchar_t c) { return std::towupper(c); });
    win32ui::clear_recorded();
    EXPECT_FALSE(run(definition, "click 1034\n" + answer(fs::path(folder) / "copy.px_") + "press CANCEL\n"));
    EXPECT_EQ(message_texts(), std::vector<std::wstring>{L"The selected folder cannot be used for export."});
}

// One import attempt: the file to choose, whether its gap element is removed, and the refusal text
// expected.
struct ImportCase {
    const char* name;
    const char* file_name;  // empty: the driver's own file
    bool damaged;
    const wchar_t* message;  // none: imported
};

const ImportCase kImportCases[] = {
    {"the driver's own file", "", false, L"You cannot import the selected file."},
    {"another name", "other.px_", false, L"You cannot import this kind of file."},
    {"a value element missing", "varno305164.px_", true, L"Contents of the selected file are incorrect."},
    {"the standard name in capitals", "VARNO305164.PX_", false, nullptr},
};

TEST_F(ImportExport, ImportChecksTheChosenFile) {
    // The factory text is read after one cancelled run of the dialog.
    EXPECT_FALSE(run(definition, "press CANCEL\n"));
    const std::string factory = file_text(definitions_file());
    // Paper 01 at 360 dpi with gamma "1.5".
    const std::string edited = replaced_in(factory, "<gamma>1</gamma>", "<gamma>0</gamma>");
    for (const ImportCase& test : kImportCases) {
        SCOPED_TRACE(test.name);
        // Restores the factory text so that an import in an earlier case does not carry over.
        write_text(definitions_file(), factory);
        // An empty file name chooses the driver's own file, which is not rewritten with the edited
        // text.
        const fs::path chosen = *test.file_name == '\0' ? definitions_file() : elsewhere / test.file_name;
        if (*test.file_name != '\0')
            write_text(chosen, test.damaged ? replaced_in(edited, "<gap>0</gap>", "") : edited);
        win32ui::clear_recorded();

        // 1033 starts an import. Control 1 is IDOK, so run answers true.
        EXPECT_TRUE(run(definition, "click 1033\n" + answer(chosen) + "click 1\n"));
        // A refusal leaves gamma at 2.2 and GammaMode_360 at 2. The accepted edit shows 1.5 and 0.
        if (test.message != nullptr) {
            EXPECT_EQ(message_texts(), std::vector<std::wstring>{test.message});
            EXPECT_EQ(selected_text(1012), L"2.2");
            EXPECT_EQ(item_value(*definition, L"GammaMode_360"), 2);
        } else {
            EXPECT_TRUE(message_texts().empty());
            EXPECT_EQ(selected_text(1012), L"1.5");
            EXPECT_EQ(item_value(*definition, L"GammaMode_360"), 0);
        }
        const auto dialogs = win32ui::recorded_file_dialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        // The import dialog is an open dialog that accepts only an existing file.
        EXPECT_FALSE(dialogs[0].save);
        EXPECT_EQ(dialogs[0].title, L"Select Advanced Definitions File to Import");
        EXPECT_EQ(dialogs[0].file_name, L"*.px_");
        EXPECT_EQ(dialogs[0].flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER));
        // Each case starts from the printer's items.
        definition = make_definition(360, 256, printer_items());
    }
}

// The import rewrites the file at once, and Cancel does not restore it. GammaMode_360 keeps 2, the
// value that refused imports also leave.
TEST_F(ImportExport, CancelDoesNotUndoAnImport) {
    EXPECT_FALSE(run(definition, "press CANCEL\n"));
    const std::string edited = replaced_in(file_text(definitions_file()), "<gamma>1</gamma>", "<gamma>0</gamma>");
    write_text(elsewhere / "varno305164.px_", edited);
    EXPECT_FALSE(run(definition, "click 1033\n" + answer(elsewhere / "varno305164.px_") + "press CANCEL\n"));
    EXPECT_EQ(file_text(definitions_file()), edited);
    EXPECT_EQ(item_value(*definition, L"GammaMode_360"), 2);
}

TEST_F(ImportExport, ACancelledFileDialogDoesNothing) {
    EXPECT_TRUE(run(definition, "press OK\n"));
    const std::string written = file_text(definitions_file());
    win32ui::clear_recorded();
    // cancel closes a file dialog without an answer. One import and one export dialog are shown,
    // and nothing is written.
    EXPECT_FALSE(run(definition, "click 1033\ncancel\nclick 1034\ncancel\npress CANCEL\n"));
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(win32ui::recorded_file_dialogs().size(), 2u);
    EXPECT_EQ(file_text(definitions_file()), written);
    EXPECT_FALSE(fs::exists(elsewhere / "varno305164.px_"));
}

}  // namespace
