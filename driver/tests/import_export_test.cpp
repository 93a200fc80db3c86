// Import and Export of the definitions file once the user has chosen a path:
// every refusal with its text in the module's language, the standard name,
// and what an import replaces.
#include <gtest/gtest.h>

#include <cctype>
#include <cwctype>
#include <map>

#include "properties/custom_settings.h"
#include "properties/definitions_file.h"
#include "properties/definitions_text.h"
#include "properties/import_export.h"
#include "properties/settings_state.h"
#include "properties_fixture.h"
#include "texts_language.h"
#include "win32_ui.h"

namespace fs = std::filesystem;

namespace {

// One set of refusal texts per language. caption titles every box.
struct Texts {
    const wchar_t* caption;
    const wchar_t* not_committed;
    const wchar_t* folder_refused;
    const wchar_t* own_file;
    const wchar_t* other_kind;
    const wchar_t* incorrect;
    const wchar_t* unreadable;
};

const std::map<std::string, Texts> kTexts{
    {"en",
     {L"Custom Properties Error",
      L"You cannot export until the Custom Properties settings have been set.\n\nPush the OK button to close Custom "
      L"Properties,\nthen re-open Custom Properties to export.",
      L"The selected folder cannot be used for export.", L"You cannot import the selected file.",
      L"You cannot import this kind of file.", L"Contents of the selected file are incorrect.",
      L"The selected file cannot be read."}},
    {"it",
     {L"Errore nelle impostazioni personalizzate",
      L"Impossibile esportare finch\u00e9 l\u2019Impostazione Personalizzata delle Propriet\u00e0 non sono state "
      L"impostate.\n\nPremere OK per chiudere le Propriet\u00e0 Personalizzate,\npoi riaprirle per esportare.",
      L"La cartella selezionata non pu\u00f2 essere usata per epsortazioni.",
      L"Impossibile importare il file selezionato.", L"Impossibile importare questo tipo di file.",
      L"I contenuti del file selezionato sono errati.", L"Impossibile leggere il file selezionato."}},
    {"sp",
     {L"Error Propiedades personalizadas",
      L"No puede exportar hasta que no se hayan establecido los ajustes de Propiedades Personalizadas.\n\nPulse el "
      L"bot\u00f3n Aceptar para cerrar Propiedades Personalizadas,\ndespu\u00e9s vuelva a abrir Propiedades "
      L"Personalizadas para exportar.",
      L"La carpeta seleccionada no se puede utilizar para exportar.", L"No puede importar el archivo seleccionado.",
      L"No puede importar este tipo de archivo.", L"Los contenidos del archivo seleccionado no son correctos.",
      L"No se puede leer el archivo seleccionado."}},
};

// at() throws for a language without texts, so such a build fails instead of comparing against
// nothing.
const Texts& texts() { return kTexts.at(texts_language()); }

// A fake owner handle. It is only compared with the owner recorded for each box.
const HWND kOwner = reinterpret_cast<HWND>(0x101);

// Exactly one error box with this text, owned by the dialog.
void expect_refusal(const wchar_t* text) {
    // ASSERT_EQ in a helper returns from the helper only, so the caller's checks still run.
    const auto& boxes = win32ui::recorded_message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].caption, texts().caption);
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(boxes[0].owner, kOwner);
}

std::string upper(std::string text) {
    // toupper takes an unsigned char value, and a negative char would be undefined.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The factory file with one paper's 360 dpi values changed.
std::string imported_file() {
    // Every (resolution, number) gets its default row except paper 2 at 360 dpi, whose record is
    // replaced with nine fixed values.
    return compose_definitions([](int resolution, int number) {
        PaperSettingRecord record = PaperSettingDefaults.at(defaults_row(resolution, number));
        if (resolution == 360 && number == 2) record = {2, 0, -20, 30, 40, 2, 1, 6, 3};
        return record;
    });
}

class ImportExport : public PropertiesTest {
protected:
    void SetUp() override {
        PropertiesTest::SetUp();
        // Definitions are read before the definition is made, with GammaMode_360 at 0 and
        // PaperKindMode_mk at 1.
        read_definitions(nullptr);
        m_definition = make_definition(360, 256, {{L"PaperKindMode_mk", 1}, {L"GammaMode_360", 0}});
    }
    void TearDown() override {
        m_definition.reset();
        PropertiesTest::TearDown();
    }

    // The driver's file, the store and the current record, to show that a refusal changed nothing.
    struct Snapshot {
        std::string file;
        std::vector<std::string> slots;
        std::string current;
        // The defaulted == compares the file, every slot and the current record, so any change
        // shows.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        // The store is read slot by slot over all kRecordSlotCount slots.
        Snapshot shot{file_text(definitions_file()), {}, format_paper_record(CurrentPaperRecord)};
        for (std::size_t slot = 0; slot < kRecordSlotCount; ++slot)
            shot.slots.push_back(paper_record_store().slot(slot));
        return shot;
    }

    VT_Smart_Pointer<VT_Plotter_Definition> m_definition;
};

TEST_F(ImportExport, ExportWaitsForSettingsCommittedByOk) {
    EXPECT_FALSE(export_allowed(kOwner));
    expect_refusal(texts().not_committed);

    // commit() and a fresh read of the definitions let a reopened settings object export. A later
    // select_paper makes it refuse again.
    CustomSettings opened(*m_definition);
    opened.commit();
    win32ui::clear_recorded();
    read_definitions(nullptr);
    CustomSettings reopened(*m_definition);
    EXPECT_TRUE(export_allowed(kOwner));
    EXPECT_TRUE(win32ui::recorded_message_boxes().empty());
    reopened.select_paper(3);
    EXPECT_FALSE(export_allowed(kOwner));
    expect_refusal(texts().not_committed);
}

TEST_F(ImportExport, ExportIntoTheDriversFolderIsRefusedHoweverCapitalised) {
    const std::wstring driver_folder = folder().wstring();
    std::wstring capitalised = driver_folder;
    for (wchar_t& c : capitalised) c = static_cast<wchar_t>(std::towupper(c));
    // The exact folder with the standard name and the upper-cased folder with another name are
    // both refused.
    for (const std::wstring& chosen : {driver_folder + L"/varno305164.px_", capitalised + L"/other.px_"}) {
        win32ui::clear_recorded();
        const auto before = snapshot();
        export_definitions(kOwner, chosen);
        expect_refusal(texts().folder_refused);
        // A refusal must leave the file, the store and the current record as they were.
        EXPECT_EQ(snapshot(), before);
    }
}

// An older export under the standard name is overwritten, and the typed name is never created.
TEST_F(ImportExport, ExportWritesTheStandardNameWhateverNameWasTyped) {
    write_text(other_folder() / "varno305164.px_", "an older export");
    export_definitions(kOwner, (other_folder() / "my settings.txt").wstring());
    EXPECT_TRUE(win32ui::recorded_message_boxes().empty());
    // The target's text equals the driver's file.
    EXPECT_EQ(file_text(other_folder() / "varno305164.px_"), file_text(definitions_file()));
    EXPECT_FALSE(fs::exists(other_folder() / "my settings.txt"));
}

// The first call targets a missing folder and the second has no source file. No box is cleared
// between them, so neither may show one, and the existing target keeps its text.
TEST_F(ImportExport, AFailingExportIsSilentAndLeavesTheTargetAlone) {
    export_definitions(kOwner, (other_folder() / "missing" / "varno305164.px_").wstring());
    fs::remove(definitions_file());
    write_text(other_folder() / "varno305164.px_", "kept");
    export_definitions(kOwner, (other_folder() / "varno305164.px_").wstring());
    EXPECT_TRUE(win32ui::recorded_message_boxes().empty());
    EXPECT_EQ(file_text(other_folder() / "varno305164.px_"), "kept");
}

// Each case hits one refusal: the driver's own file in any capitalisation, a name other than the
// standard one (a .bak suffix included), a path that cannot be read, and a correctly named file
// without its vacuum element.
TEST_F(ImportExport, ImportRefusalsChangeNothing) {
    const std::string upper_own = upper(definitions_file().string());
    write_text(other_folder() / "settings.px_", imported_file());
    write_text(other_folder() / "varno305164.px_", replaced_in(imported_file(), "<vacuum>2</vacuum>", ""));
    fs::create_directories(other_folder() / "sub" / "varno305164.px_");  // a folder cannot be read as a file
    struct Case {
        std::wstring chosen;
        const wchar_t* text;
    };
    const Case cases[] = {
        {definitions_file().wstring(), texts().own_file},
        {VT_widen(upper_own), texts().own_file},
        {(other_folder() / "settings.px_").wstring(), texts().other_kind},
        {(other_folder() / "varno305164.px_.bak").wstring(), texts().other_kind},
        {(other_folder() / "missing" / "varno305164.px_").wstring(), texts().unreadable},
        {(other_folder() / "sub" / "varno305164.px_").wstring(), texts().unreadable},
        {(other_folder() / "varno305164.px_").wstring(), texts().incorrect},
    };
    // One settings object serves all cases, and each case compares against a snapshot taken just
    // before it.
    CustomSettings settings(*m_definition);
    for (const Case& c : cases) {
        SCOPED_TRACE(VT_narrow(c.chosen));
        win32ui::clear_recorded();
        const auto before = snapshot();
        // Every refusal answers false and shows exactly one box.
        EXPECT_FALSE(import_definitions(kOwner, c.chosen, settings));
        expect_refusal(c.text);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(ImportExport, ACorrectFileOfTheStandardNameInCapitalsIsImported) {
    CustomSettings settings(*m_definition);
    // An unsaved gamma edit, with the committed flag set directly.
    settings.select_gamma(2);
    SettingsCommitted = true;
    const fs::path chosen = other_folder() / "VARNO305164.PX_";
    write_text(chosen, imported_file());
    // Capitals in the standard name are accepted.
    EXPECT_TRUE(import_definitions(kOwner, chosen.wstring(), settings));
    EXPECT_TRUE(win32ui::recorded_message_boxes().empty());
    EXPECT_EQ(file_text(definitions_file()), imported_file());
    // Paper 2 lands in store slot 1.
    EXPECT_EQ(paper_record_store().slot(1), *extract_paper_element(imported_file(), 2, 360));
    // The selected paper's record replaces the unsaved gamma edit.
    EXPECT_EQ(format_paper_record(CurrentPaperRecord), format_paper_record({2, 0, -20, 30, 40, 2, 1, 6, 3}));
    // The committed flag stays set, and GammaMode_360 keeps the 0 given in SetUp.
    EXPECT_TRUE(SettingsCommitted);
    EXPECT_EQ(item_value(*m_definition, L"GammaMode_360"), 0);
}

}  // namespace
