// The spool-status templates and their bitmaps in each deliverable of this
// host generation: in the module and in its language resource library.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "module_layout.h"
#include "vexel/generation.h"
#include "win32_ui.h"
#include "wingdi.h"

namespace fs = std::filesystem;

namespace {

// Expected texts for one deliverable. The name is the base name that SetUp gives to the layout,
// and it also names the test instance.
struct Deliverable {
    std::string name;
    std::wstring caption;
    std::wstring number_of_copies;
    std::wstring current_page;
    std::wstring custom_properties_caption;
    std::wstring paper_config_caption;
};

// googletest prints a parameter that fails by its name alone, not by its raw bytes.
void PrintTo(const Deliverable& deliverable, std::ostream* out) { *out << deliverable.name; }

// The texts for each language have no deliverable name of their own; named() adds one for each
// deliverable that uses these texts.
const Deliverable english{"", L"Print Spool Status", L"Number of Copies", L"Current Page", L"VARNO Custom Properties",
                          L"Paper Config"};
// The caption has two spaces before "Spool". It is compared exactly, so the template must keep
// both spaces.
const Deliverable italian{"", L"Stampa stato dello  Spool", L"Numero di copie", L"Pagina corrente",
                          L"Propriet\u00e0 Personalizzate VARNO", L"Configurazione carta"};
const Deliverable spanish{"", L"Estado Cola de Impresi\u00f3n", L"N\u00famero de copias", L"P\u00e1gina Actual",
                          L"Propiedades Personalizadas VARNO", L"Config Papel"};

// Copies the texts of the language and replaces only the name, so deliverables in the same
// language expect the same texts.
Deliverable named(std::string name, const Deliverable& texts) {
    Deliverable deliverable = texts;
    deliverable.name = std::move(name);
    return deliverable;
}

// The set depends on the host generation. Generation 11 has English, Italian and Spanish builds;
// any other generation has only English and Italian.
std::vector<Deliverable> deliverables() {
    if (host_generation() == 11)
        return {named("varno_qm305164_en13_32_11", english), named("varno_QM305164_it13_32_11", italian),
                named("varno_QM305164_sp13_32_11", spanish)};
    return {named("varno_qm305164_en11_32_10", english), named("varno_QM305164_it11_32_10", italian)};
}

// The three templates and the picture that tells each apart.
const struct {
    // id is the template's resource id. picture is the bitmap that only this template shows beside
    // bitmap 138.
    UINT id;
    UINT picture;
} spool_status_templates[] = {{112, 139}, {116, 140}, {117, 141}};

// Each instance loads one deliverable's module and its resource library, and every test checks
// both handles.
class DialogResources : public testing::TestWithParam<Deliverable> {
protected:
    void SetUp() override {
        // Clears the windows recorded by earlier tests, so that windows() and the check in
        // TearDown see only what this test creates.
        win32ui::clear_recorded();
        // The module refuses to load without its resource library in place.
        const fs::path module = m_layout.add_module(GetParam().name);
        const fs::path library = m_layout.add_resource_library(GetParam().name, "");
        // Both files are placed by the layout before either is loaded.
        m_module = LoadLibraryW(module.wstring().c_str());
        m_library = LoadLibraryW(library.wstring().c_str());
        // An ASSERT in SetUp skips the test body, but TearDown still runs and frees whichever
        // handle did load.
        ASSERT_NE(m_module, nullptr);
        ASSERT_NE(m_library, nullptr);
    }
    void TearDown() override {
        // Frees the library and the module in the reverse order of loading.
        if (m_library != nullptr) FreeLibrary(m_library);
        if (m_module != nullptr) FreeLibrary(m_module);
        // Each test must destroy every dialog it creates; a window still recorded fails here.
        EXPECT_TRUE(win32ui::windows().empty());
    }

    ModuleLayout m_layout;
    HMODULE m_module = nullptr;
    HMODULE m_library = nullptr;
};

TEST_P(DialogResources, SpoolStatusTemplatesHoldTheTextsAndPicturesOfTheLanguage) {
    // The library is checked first and then the module, and both must give the same texts and
    // pictures.
    for (HMODULE resources : {m_library, m_module}) {
        for (const auto& expected : spool_status_templates) {
            SCOPED_TRACE(testing::Message() << "template " << expected.id
                                            << (resources == m_module ? " of the module" : " of the library"));
            // There is no owner and no dialog procedure, so what is recorded comes from the
            // template alone.
            const HWND dialog = CreateDialogParamW(resources, MAKEINTRESOURCEW(expected.id), nullptr, nullptr, 0);
            ASSERT_NE(dialog, nullptr);
            const win32ui::WindowState shown = *win32ui::window(dialog);
            EXPECT_EQ(shown.text, GetParam().caption);
            // Nothing here calls ShowWindow, so the dialog is visible only if its template asks
            // for it.
            EXPECT_TRUE(shown.visible);
            EXPECT_EQ(win32ui::find_control(dialog, 1041)->text, GetParam().number_of_copies);
            EXPECT_EQ(win32ui::find_control(dialog, 1042)->text, GetParam().current_page);

            std::vector<UINT> pictures;
            // Scans every recorded window. This relies on each earlier dialog having been
            // destroyed before this one was made.
            for (const win32ui::WindowState& control : win32ui::windows()) {
                if (const auto* picture = std::get_if<win32ui::Picture>(&control.control)) {
                    pictures.push_back(picture->image);
                    // Pictures stay clear of the first bar, which the window procedure puts 25 pixels down.
                    EXPECT_LE(control.rect.bottom, 25);
                }
            }
            // The pictures are compared in the order they were recorded; for example, template 116
            // must give {138, 140}.
            EXPECT_EQ(pictures, (std::vector<UINT>{138, expected.picture}));

            // Room for the bars of the window procedure: (15, 25) and (15, 75), 300 x 20
            // pixels, each with its text above it and below the bar before.
            EXPECT_GE(shown.rect.right - shown.rect.left, 315 + 15);
            // The second bar ends at x 315 and y 75 + 20 = 95. The extra 15 and 10 pixels leave a
            // margin to the right and below.
            EXPECT_GE(shown.rect.bottom - shown.rect.top, 95 + 10);
            // The copies label must end above the first bar at 25. The page label must sit between
            // that bar's bottom at 45 and the second bar's top at 75.
            const RECT copies = win32ui::find_control(dialog, 1041)->rect;
            const RECT page = win32ui::find_control(dialog, 1042)->rect;
            EXPECT_LE(copies.bottom, 25);
            EXPECT_GE(page.top, 45);
            EXPECT_LE(page.bottom, 75);
            // Each dialog is destroyed inside the loop, so the next template's scan finds none of
            // its controls.
            EXPECT_TRUE(DestroyWindow(dialog));
        }
    }
}

TEST_P(DialogResources, TheFourBitmapsAreDistinctPictures) {
    for (HMODULE resources : {m_library, m_module}) {
        // Equal pixel vectors collapse into one entry, so a final size of 4 means bitmaps 138 to
        // 141 all differ.
        std::set<std::vector<DWORD>> pictures;
        for (UINT id = 138; id <= 141; ++id) {
            SCOPED_TRACE(testing::Message() << "bitmap " << id);
            const HBITMAP bitmap = LoadBitmapW(resources, MAKEINTRESOURCEW(id));
            ASSERT_NE(bitmap, nullptr);
            BITMAP info{};
            ASSERT_EQ(GetObjectW(bitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
            EXPECT_GT(info.bmWidth, 0);
            EXPECT_GT(info.bmHeight, 0);
            // GetBitmapBits must return exactly width × height values of four bytes; for example,
            // 16 × 16 pixels gives 1024 bytes.
            std::vector<DWORD> pixels(static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight));
            const LONG bytes = static_cast<LONG>(pixels.size() * sizeof(DWORD));
            EXPECT_EQ(GetBitmapBits(bitmap, bytes, pixels.data()), bytes);
            // A picture, not a plain area.
            EXPECT_FALSE(std::ranges::all_of(pixels, [&](DWORD pixel) { return pixel == pixels[0]; }));
            pictures.insert(pixels);
            EXPECT_TRUE(DeleteObject(bitmap));
        }
        EXPECT_EQ(pictures.size(), 4u);
    }
}

// Templates 101 and 133 are loaded only from the module, and their captions must match the
// deliverable's language.
TEST_P(DialogResources, TheCustomPropertiesDialogsAreTheModulesOwnInItsLanguage) {
    const struct {
        UINT id;
        std::wstring caption;
        std::vector<int> controls;
    } templates[] = {
        {101, GetParam().custom_properties_caption,
         {1, 2, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1021, 1022, 1023, 1026, 1027,
          1028, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038}},
        {133, GetParam().paper_config_caption,
         {1, 2, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041}},
    };
    for (const auto& expected : templates) {
        SCOPED_TRACE(testing::Message() << "template " << expected.id);
        const HWND dialog = CreateDialogParamW(m_module, MAKEINTRESOURCEW(expected.id), nullptr, nullptr, 0);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(win32ui::window(dialog)->text, expected.caption);
        // Only that each id is present is checked, not the control's text or where it sits.
        for (const int id : expected.controls) EXPECT_TRUE(win32ui::find_control(dialog, id)) << "control " << id;
        EXPECT_TRUE(DestroyWindow(dialog));
    }
}

// Each instance is named after its module, which works because googletest accepts the letters,
// digits and underscores these names use.
INSTANTIATE_TEST_SUITE_P(Deliverables, DialogResources, testing::ValuesIn(deliverables()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
