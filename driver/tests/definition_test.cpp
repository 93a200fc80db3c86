// The driver's plotter definition and caps loader, made through the class
// factory of a loaded deliverable, as the host makes them.
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <algorithm>
#include <map>

#include "driver_session.h"
#include "module_layout.h"
#include "vcreg/language.h"
#include "win32_ui.h"

namespace fs = std::filesystem;

namespace {

struct Deliverable {
    std::string name;
    std::string language;
    std::wstring suffix;
    std::wstring locale;
};

// gtest calls this overload to print a parameter, so failure messages and listings show only the
// deliverable's name instead of the bytes of the whole struct.
void PrintTo(const Deliverable& deliverable, std::ostream* out) { *out << deliverable.name; }

// The list depends on TEST_GENERATION: three deliverables for generation 11 and two otherwise. It
// is a function-local static so the vector is built once and the returned reference stays valid
// while INSTANTIATE_TEST_SUITE_P reads it.
const std::vector<Deliverable>& deliverables() {
#if TEST_GENERATION == 11
    static const std::vector<Deliverable> list{
        {"varno_qm305164_en13_32_11", "en", L" - by VARNO", L"4B00409"},
        {"varno_QM305164_it13_32_11", "it", L" - by VARNO", L"4B00410"},
        {"varno_QM305164_sp13_32_11", "sp", L" - por VARNO", L"4B00C0A"},
    };
#else
    static const std::vector<Deliverable> list{
        {"varno_qm305164_en11_32_10", "en", L" - by VARNO", L"4B00409"},
        {"varno_QM305164_it11_32_10", "it", L" - by VARNO", L"4B00410"},
    };
#endif
    return list;
}

// Where this generation keeps the resource library and the model description.
std::string language_folder(const Deliverable& deliverable) {
    // For generation 11 the language code names the folder that holds these files. Otherwise the
    // empty string is used, which places them beside the module, as the test of the missing model
    // description relies on.
    return TEST_GENERATION == 11 ? deliverable.language : std::string();
}

// Each call makes a fresh error handler, so no two definitions share one.
VT_Smart_Pointer<VT_Error_Handler> handler() { return VT_Smart_Pointer<VT_Error_Handler>(new VT_Error_Handler); }

// The error the definition's constructor throws.
VT_Error definition_error(DriverSession& session) {
    try {
        VT_Smart_Pointer<VT_Plotter_Definition> definition(session.factory().VD_Create_Plotter_Definition(handler()));
        ADD_FAILURE() << "no error";
    } catch (const VT_Error& e) {
        return e;
    }
    return VT_Error(nullptr, 0, L"", L"", L"");
}

// Every TEST_P below runs once per entry of deliverables(), and gtest makes a new fixture, with
// its own layout, for each run.
class Definition : public ::testing::TestWithParam<Deliverable> {
protected:
    // Sets the language back to English after every run, whatever the session of that run chose,
    // so one deliverable's language cannot leak into the next.
    void TearDown() override { SetLanguage(L"en"); }

    // The deliverable installed in the layout as the build installs it.
    fs::path install(bool with_model_description = true) {
        const fs::path module = layout.add_module(GetParam().name);
        layout.add_resource_library(GetParam().name, language_folder(GetParam()));
        if (with_model_description) layout.add_model_description(GetParam().name, language_folder(GetParam()));
        return module;
    }

    ModuleLayout layout;
};

// Reads the meta capabilities, help hints, parts and shoebox from a definition made with the full
// installation in place.
TEST_P(Definition, ReadsTheDriversIdentityAndTheModelDescription) {
    const fs::path module = install();
    DriverSession session(module, "");
    const VT_Smart_Pointer<VT_Plotter_Definition> definition(session.factory().VD_Create_Plotter_Definition(handler()));
    ASSERT_TRUE(definition);

    const auto meta = definition->get_meta_capabilities();
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->get_driver_version().str(), L"1.00");
    EXPECT_EQ(meta->get_driver_flags(), 0);
    EXPECT_EQ(meta->get_driver_path().str(), module.wstring());
    EXPECT_EQ(meta->get_description_suffix().str(), GetParam().suffix);
    const auto family = meta->get_family();
    const auto model = meta->get_model();
    ASSERT_TRUE(family && model);
    EXPECT_EQ(family->get_family_id(), 0);
    EXPECT_EQ(family->get_name().str(), L"VARNO");
    EXPECT_FALSE(family->get_info().is_empty());
    // rfind with start position 0 is a starts-with test: only a model name that begins with this
    // text gives 0.
    EXPECT_EQ(model->get_name().str().rfind(L"QM305164", 0), 0u);
    EXPECT_FALSE(model->get_info().is_empty());
    EXPECT_EQ(model->get_model_id(), 0);
    EXPECT_EQ(model->get_model_class(), 0);
    EXPECT_EQ(model->get_driver_locale().str(), GetParam().locale);
    EXPECT_TRUE(model->get_localized());
    EXPECT_EQ(model->get_locale_index(), 0);
    EXPECT_EQ(model->features(), (std::vector<std::pair<int, int>>{{5, 3}, {5, 4}, {5, 7}, {5, 8}}));
    // The expected OS version starts with "2,", then the kernel release's major number, then a
    // comma. For example, the release "6.8.0-45" gives the major "6" and the prefix "2,6,".
    utsname system{};
    uname(&system);
    const std::string release = system.release;
    const std::string major = release.substr(0, release.find('.'));
    EXPECT_EQ(VT_narrow(model->get_os_version().view()).rfind("2," + major + ",", 0), 0u);

    EXPECT_TRUE(definition->Custom_Config_UI_Available());
    VT_String file, topic;
    EXPECT_TRUE(definition->get_driver_hints_helpfile(file, topic));
    // The help file name carries the deliverable's language code; for "it" it is
    // drv_varno_qm305164_it.chm.
    EXPECT_EQ(file.str(), L"drv_varno_qm305164_" + VT_widen(GetParam().language) + L".chm");
    EXPECT_EQ(topic.str(), L"html/menu01");

    ASSERT_TRUE(definition->get_plotter_capabilities());
    ASSERT_TRUE(definition->get_plotter_configuration());
    const auto shoebox = definition->get_shoebox();
    ASSERT_TRUE(shoebox);
    ASSERT_EQ(shoebox->shoeboxes().size(), 1u);
    EXPECT_EQ(shoebox->shoeboxes()[0]->get_directory().str(), L"c:\\");
}

// The description is put only where the other generation looks for it. The definition's
// initMetaCaps then finds no description and throws id 103 with the detail "DRC File".
TEST_P(Definition, WithoutTheModelDescriptionWhereTheGenerationLooksItFails) {
    const fs::path module = install(false);
    // Interface 11 looks in the language folder, interface 10 beside the module.
    layout.add_model_description(GetParam().name, TEST_GENERATION == 11 ? "" : GetParam().language);
    DriverSession session(module, "");
    const VT_Error e = definition_error(session);
    EXPECT_EQ(e.id(), 103);
    ASSERT_FALSE(e.contexts().empty());
    EXPECT_EQ(e.contexts()[0].str(), L"VT_RASTER_Plotter_Definition::initMetaCaps");
    EXPECT_EQ(e.detail().str(), L"DRC File");
    EXPECT_EQ(e.revision().str(), L"$Workfile: rasterpldef $ $Revision: 24 $");
}

TEST_P(Definition, AModelDirectoryWithoutModelNodeFails) {
    const fs::path module = install(false);
    // There are two directory nodes without a model node, one empty and one holding only a text
    // entry. Each overwrites the same .DRC file and must give the detail "node_name".
    for (const char* contents : {"node DPIA_directory\nend\n", "node DPIA_directory\n  text note = \"x\"\nend\n"}) {
        layout.write_file(GetParam().name, language_folder(GetParam()), GetParam().name + ".DRC", contents);
        // A new session in every pass, so that each definition reads the file just written.
        DriverSession session(module, "");
        const VT_Error e = definition_error(session);
        EXPECT_EQ(e.id(), 103) << contents;
        EXPECT_EQ(e.detail().str(), L"node_name") << contents;
    }
}

TEST_P(Definition, AMalformedModelDescriptionIsReportedWithTheFileAndLine) {
    const fs::path module = install(false);
    layout.write_file(GetParam().name, language_folder(GetParam()), GetParam().name + ".DRC",
                      "node DPIA_directory\n  bogus line\nend\n");
    DriverSession session(module, "");
    try {
        VT_Smart_Pointer<VT_Plotter_Definition> definition(session.factory().VD_Create_Plotter_Definition(handler()));
        ADD_FAILURE() << "no error";
    } catch (VT_Exception* e) {
        const std::unique_ptr<VT_Exception> owned(e);
        // Two contexts: the one at index 1 is initMetaCaps, which the parser's error passed
        // through on its way out.
        ASSERT_EQ(e->contexts().size(), 2u);
        EXPECT_EQ(e->contexts()[1].str(), L"VT_RASTER_Plotter_Definition::initMetaCaps");
        EXPECT_NE(e->detail().str().find(L".DRC, line 2"), std::wstring::npos) << VT_narrow(e->detail().view());
    }
}

// VT_LOAD_REPLACE loads the capabilities and configuration from the model description into the
// definition made just before.
TEST_P(Definition, TheCapsLoaderFillsCapabilitiesAndConfigurationFromTheModelDescription) {
    DriverSession session(install(), "");
    const VT_Smart_Pointer<VT_Plotter_Definition> definition(session.factory().VD_Create_Plotter_Definition(handler()));
    const VT_Smart_Pointer<VT_Caps_Loader> loader(session.factory().VD_Create_Caps_Loader(handler()));
    ASSERT_TRUE(loader);
    ASSERT_TRUE(loader->Load(definition, VT_LOAD_REPLACE));

    const auto capabilities = definition->get_plotter_capabilities();
    const auto media = capabilities->get_media_capabilities();
    // Four media sources, named P0 to P3 in order.
    ASSERT_EQ(media->sources().size(), 4u);
    for (int source = 0; source < 4; ++source)
        EXPECT_EQ(media->sources()[static_cast<std::size_t>(source)].first.str(), L"P" + std::to_wstring(source));
    // Every size of the wide model (26 + 14 + 9 + 14) and one user-defined size per source.
    EXPECT_EQ(media->sizes().size(), 67u);
    // Sizes are named in the deliverable's language, so that its own media mapping finds them.
    const std::map<std::string, std::wstring> first_size{
        {"en", L"A4_Roll_Paper_Portrait"}, {"it", L"A4_Rotolo_lunghezza"}, {"sp", L"A4_Vertical_Rollo_Papel"}};
    EXPECT_EQ(media->sizes().front().second.name.str(), first_size.at(GetParam().language));
    // Counts the sizes whose names start with "User-". The expected 4 is one per source, and the
    // other 63 of the 67 are the model's own sizes.
    const auto user_sizes = std::count_if(media->sizes().begin(), media->sizes().end(),
                                          [](const auto& size) { return size.second.name.str().rfind(L"User-", 0) == 0; });
    EXPECT_EQ(user_sizes, 4);

    const auto resolutions = capabilities->get_res_color_mem_capabilities();
    // There are eight entries: four colour kinds at 360 dpi followed by the same four at 720 dpi.
    // This is why per_resolution is compared with both kinds.begin() and kinds.begin() + 4.
    ASSERT_EQ(resolutions->entries().size(), 8u);
    std::vector<std::pair<int, int>> kinds;
    for (const VT_ResColorMem_Entry& entry : resolutions->entries()) kinds.emplace_back(entry.color_depth, entry.color_system);
    const std::vector<std::pair<int, int>> per_resolution{{256, 0}, {4, 1}, {-256, 0}, {2, 2}};
    EXPECT_TRUE(std::equal(per_resolution.begin(), per_resolution.end(), kinds.begin()));
    EXPECT_TRUE(std::equal(per_resolution.begin(), per_resolution.end(), kinds.begin() + 4));
    EXPECT_EQ(resolutions->entries()[0].x_resolution, 360.0f);
    EXPECT_EQ(resolutions->entries()[4].x_resolution, 720.0f);

    // The driver's loader adds this ability to what the model description declares.
    EXPECT_TRUE(capabilities->get_io_capabilities()->is_enabled(5, 4));
    EXPECT_TRUE(capabilities->get_io_capabilities()->is_enabled(1, 1));
    const auto custom = capabilities->get_custom_capabilities();
    // 36 custom capabilities, and the loaded configuration at the end of this test holds the same
    // number of custom items.
    EXPECT_EQ(custom->items().size(), 36u);
    ASSERT_NE(custom->find(L"Device_ID"), nullptr);
    EXPECT_EQ(custom->find(L"Device_ID")->get_data()->get_long(), 1);
    ASSERT_NE(custom->find(L"RASTER_ChangeColor"), nullptr);
    EXPECT_EQ(custom->find(L"RASTER_ChangeColor")->type(), VT_CUSTOM_BOOLEAN);

    const auto configuration = definition->get_plotter_configuration();
    // The configured media source after loading is the first of the four sources.
    EXPECT_EQ(configuration->get_media_configuration()->get_media_source().str(), L"P0");
    EXPECT_EQ(configuration->get_custom_configuration()->items().size(), 36u);
    EXPECT_EQ(configuration->get_custom_configuration()->find(L"PaperThick_720")->get_data()->get_long(), 1);
}

// Only entry 3, the one with colour depth 2, has true device colours. For entry 0 the palette must
// come back unchanged, with size 0 and the same stamp, which shows it was not written to at all.
TEST_P(Definition, TrueDeviceColorsForAMonochromeEntryOnly) {
    DriverSession session(install(), "");
    const VT_Smart_Pointer<VT_Plotter_Definition> definition(session.factory().VD_Create_Plotter_Definition(handler()));
    const VT_Smart_Pointer<VT_Caps_Loader> loader(session.factory().VD_Create_Caps_Loader(handler()));
    ASSERT_TRUE(loader->Load(definition, VT_LOAD_REPLACE));
    const auto configuration = definition->get_plotter_configuration();
    // One configuration object is set twice, once with entry 0 and then with entry 3, to switch
    // the definition's current resolution and colour entry.
    VT_ResColorMem_Configuration entry;

    entry.set_current_entry(0);  // 360 dpi, 256 colours
    configuration->set_res_color_mem_configuration(&entry);
    const VT_Smart_Pointer<VT_Palette> untouched(new VT_Palette);
    const uint32_t stamp = untouched->stamp();
    EXPECT_FALSE(definition->get_true_device_colors(untouched));
    EXPECT_EQ(untouched->size(), 0);
    EXPECT_EQ(untouched->stamp(), stamp);

    entry.set_current_entry(3);  // 360 dpi, colour depth 2: two colours
    configuration->set_res_color_mem_configuration(&entry);
    const VT_Smart_Pointer<VT_Palette> palette(new VT_Palette);
    EXPECT_TRUE(definition->get_true_device_colors(palette));
    EXPECT_EQ(palette->entry(0), 0xFF000000u);
    EXPECT_EQ(palette->size(), 1);
    // A null palette gives false even with the entry that has device colours.
    EXPECT_FALSE(definition->get_true_device_colors(VT_Smart_Pointer<VT_Palette>()));
}

// The dialog is driven by a win32ui script. CANCEL must make CustomConfigure answer false and OK
// must make it answer true. The dialog's caption must be in the deliverable's language.
TEST_P(Definition, CustomConfigureRunsTheCustomPropertiesDialogOfTheLanguage) {
    const fs::path module = install();
    DriverSession session(module, "");
    const VT_Smart_Pointer<VT_Plotter_Definition> definition(session.factory().VD_Create_Plotter_Definition(handler()));
    const VT_Smart_Pointer<VT_Caps_Loader> loader(session.factory().VD_Create_Caps_Loader(handler()));
    ASSERT_TRUE(loader->Load(definition, VT_LOAD_REPLACE));
    const std::map<std::string, std::wstring> captions{{"en", L"VARNO Custom Properties"},
                                                       {"it", L"Propriet\u00e0 Personalizzate VARNO"},
                                                       {"sp", L"Propiedades Personalizadas VARNO"}};
    // Clears what earlier tests recorded, so that the window search below sees only this test's
    // dialog.
    win32ui::clear_recorded();

    // set_script answers an empty string when it accepts the script.
    ASSERT_EQ(win32ui::set_script("press CANCEL\n"), "");
    EXPECT_FALSE(definition->CustomConfigure(nullptr));
    ASSERT_EQ(win32ui::set_script("press OK\n"), "");
    EXPECT_TRUE(definition->CustomConfigure(nullptr));
    EXPECT_TRUE(win32ui::script_errors().empty());
    // The definitions file lies beside the module.
    EXPECT_TRUE(fs::is_regular_file(module.parent_path() / "varno305164.px_"));
    const auto windows = win32ui::recorded_windows();
    // The first recorded window whose final class is the standard dialog class is the dialog whose
    // caption is checked.
    const auto dialog = std::find_if(windows.begin(), windows.end(), [](const win32ui::RecordedWindow& window) {
        return window.last.class_name == WC_DIALOG;
    });
    ASSERT_NE(dialog, windows.end());
    EXPECT_EQ(dialog->last.text, captions.at(GetParam().language));
    // Clears the script and the recordings so that the next test starts with neither.
    win32ui::set_script("");
    win32ui::clear_recorded();
}

// Each instance is named after its deliverable, so test names carry the module name, such as
// Deliverables/Definition.X/varno_qm305164_en13_32_11.
INSTANTIATE_TEST_SUITE_P(Deliverables, Definition, ::testing::ValuesIn(deliverables()),
                         [](const auto& info) { return info.param.name; });

#if TEST_GENERATION == 11

// The English deliverable of interface 11, built with another version resource.
class VersionResource : public ::testing::Test {
protected:
    // Sets the language back to English after each test, as the Definition fixture does.
    void TearDown() override { SetLanguage(L"en"); }

    // The module comes from a specially built file in TEST_MODULES, while its resource library and
    // model description are those of the English generation-11 deliverable. Only the version
    // resource differs.
    fs::path install(const std::string& variant) {
        const std::string name = "varno_test_" + variant;
        const fs::path module = layout.add_module_file(fs::path(TEST_MODULES) / (name + ".vdi"), name);
        layout.add_resource_library(name, "en", "varno_qm305164_en13_32_11");
        layout.add_model_description(name, "en", "varno_qm305164_en13_32_11");
        return module;
    }

    ModuleLayout layout;
};

// A module without a version resource cannot give a driver locale, so construction fails with id
// 103 and the detail "driverlocale".
TEST_F(VersionResource, WithoutOneTheDriverLocaleFails) {
    DriverSession session(install("no_version"), "");
    const VT_Error e = definition_error(session);
    EXPECT_EQ(e.id(), 103);
    EXPECT_EQ(e.detail().str(), L"driverlocale");
}

// With two translations in the version resource, the driver locale is both values joined by a
// comma.
TEST_F(VersionResource, TwoTranslationsGiveACommaSeparatedLocale) {
    DriverSession session(install("two_translations"), "");
    const VT_Smart_Pointer<VT_Plotter_Definition> definition(session.factory().VD_Create_Plotter_Definition(handler()));
    EXPECT_EQ(definition->get_meta_capabilities()->get_model()->get_driver_locale().str(), L"4B00409,4E40410");
}

#endif

}  // namespace
