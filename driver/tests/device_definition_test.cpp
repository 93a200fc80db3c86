// The device takes the plot's plotter definition and makes new ones, as the
// host drives it.
#include <gtest/gtest.h>

#include "description/custom_items.h"
#include "device_session.h"
#include "vexel/test_hooks.h"

namespace {


// Checks a VT_Error the way every failing-definition case in this file expects it: id 101, the
// first context naming the given method, the unit detail for this host generation, and the given
// revision text. ASSERT_FALSE stops the helper before contexts()[0] is read from an empty list.
void expect_null_pointer_error(const VT_Error& e, const wchar_t* context) {
    EXPECT_EQ(e.id(), 101);
    ASSERT_FALSE(e.contexts().empty());
    EXPECT_EQ(e.contexts()[0].str(), context);
    EXPECT_EQ(e.detail().str(), unit_detail());
    EXPECT_EQ(e.revision().str(), L"$Workfile: raster $ $Revision: 37 $");
}

// Each test gets a new DeviceSession, so the module, the device and the handler are made for that
// test alone and deleted after it.
class DeviceDefinition : public ::testing::Test {
protected:
    RASTER_Driver& device() { return session.device(); }
    // Reads the device's private definition pointer through RasterDriverTestAccess. It is null
    // while the device holds no definition.
    const VT_RASTER_Plotter_Definition* own_definition() { return RasterDriverTestAccess::definition(device()); }

    DeviceSession session;
};

// The definition returned must use the session's handler object itself, not a separate handler.
TEST_F(DeviceDefinition, GetPlotterDefinitionMakesADriverDefinitionBoundToTheErrorHandler) {
    const VT_Smart_Pointer<VT_Plotter_Definition> definition(device().get_plotter_definition());
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->get_error_handler().get(), session.handler().get());
    EXPECT_TRUE(definition->Custom_Config_UI_Available());
    EXPECT_EQ(definition->get_meta_capabilities()->get_driver_version().str(), L"1.00");
}

// Two separate failures are tested. Making a definition fails in get_plotter_definition, and
// taking one fails in set_plotter_definition. The second failure is reported with
// set_error_handler as its context.
TEST_F(DeviceDefinition, NoMemoryForADefinitionIsError101) {
    vexel_test::fail_allocation(1);
    try {
        const VT_Smart_Pointer<VT_Plotter_Definition> definition(device().get_plotter_definition());
        ADD_FAILURE() << "get_plotter_definition: no error";
    } catch (const VT_Error& e) {
        expect_null_pointer_error(e, L"RASTER_Driver::get_plotter_definition");
    }

    // A successful call comes first, so the final null check shows that the failed call dropped an
    // existing definition, not that none had been made.
    const auto host = session.host_definition();
    device().set_plotter_definition(host);
    ASSERT_NE(own_definition(), nullptr);
    vexel_test::fail_allocation(1);
    try {
        device().set_plotter_definition(host);
        ADD_FAILURE() << "set_plotter_definition: no error";
    } catch (const VT_Error& e) {
        expect_null_pointer_error(e, L"RASTER_Driver::set_error_handler");
    }
    vexel_test::fail_allocation(0);
    // After the failed second call the device holds no definition; the earlier one is not kept.
    EXPECT_EQ(own_definition(), nullptr);
}

TEST_F(DeviceDefinition, ADefinitionLackingAPartIsError101) {
    struct Case {
        const char* missing;
        void (*remove)(VT_Plotter_Definition&);
    };
    const Case cases[] = {
        {"meta capabilities", [](VT_Plotter_Definition& d) { d.set_meta_capabilities(nullptr); }},
        {"capabilities", [](VT_Plotter_Definition& d) { d.set_plotter_capabilities(nullptr); }},
        {"configuration", [](VT_Plotter_Definition& d) { d.set_plotter_configuration(nullptr); }},
    };
    for (const Case& c : cases) {
        // A new host definition is made on each pass, so only one part is ever missing at a time.
        const auto host = session.host_definition();
        c.remove(*host);
        try {
            device().set_plotter_definition(host);
            ADD_FAILURE() << "no error without " << c.missing;
        } catch (const VT_Error& e) {
            expect_null_pointer_error(e, L"RASTER_Driver::set_error_handler");
        }
    }
    try {
        // An empty smart pointer is rejected with the same error and context as a definition that
        // lacks a part.
        device().set_plotter_definition(VT_Smart_Pointer<VT_Plotter_Definition>());
        ADD_FAILURE() << "no error without a definition";
    } catch (const VT_Error& e) {
        expect_null_pointer_error(e, L"RASTER_Driver::set_error_handler");
    }
}

// The device's own definition is a separate object. Its configuration, capabilities and meta
// capabilities are copies, with different pointers but the same driver path. The shoebox is the
// host's own object, which is how the output path set here reaches the plot output.
TEST_F(DeviceDefinition, TheOwnDefinitionHoldsCopiesAndSharesTheShoeboxWithThePlotOutput) {
    const auto host = session.host_definition();
    const VT_String output_file(L"/tmp/varno_intake_output.prn");
    host->get_shoebox()->get_plot_info()->set_output_file_path(output_file);
    device().set_plotter_definition(host);

    const VT_RASTER_Plotter_Definition* own = own_definition();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, host.get());
    EXPECT_EQ(own->get_error_handler().get(), session.handler().get());
    // The copy's configuration is held here, so that it can be read after the host's configuration
    // changes.
    const auto own_configuration = own->get_plotter_configuration();
    EXPECT_NE(own_configuration.get(), host->get_plotter_configuration().get());
    EXPECT_NE(own->get_plotter_capabilities().get(), host->get_plotter_capabilities().get());
    EXPECT_NE(own->get_meta_capabilities().get(), host->get_meta_capabilities().get());
    EXPECT_EQ(own->get_meta_capabilities()->get_driver_path().str(),
              host->get_meta_capabilities()->get_driver_path().str());
    EXPECT_EQ(own->get_shoebox().get(), host->get_shoebox().get());

    // Later changes of the host's configuration do not reach the device's copy.
    host->get_plotter_configuration()->get_media_configuration()->set_media_size(L"A1_Manual_Feed");
    // The expected size is the one from the default configuration, not the A1 size given to the
    // host afterwards.
    EXPECT_EQ(own_configuration->get_media_configuration()->get_media_size().str(), L"A4_Roll_Paper_Portrait");

    // The plot output was told the device's definition: it writes where its shoebox says.
    EXPECT_EQ(device().plotter_io()->output_path().str(), output_file.str());
}

TEST_F(DeviceDefinition, ASecondDefinitionReplacesAndDeletesTheFirst) {
    const auto host = session.host_definition();
    device().set_plotter_definition(host);
    const VT_RASTER_Plotter_Definition* first = own_definition();
    // The counts are taken after the first set, so they already include one definition of the
    // device's own.
    const std::size_t handler_references = SPMP().references(session.handler().get());
    const std::size_t live_objects = SPMP().live_objects();

    // The same host is given again. A new own definition still replaces the first one rather than
    // reusing it.
    device().set_plotter_definition(host);
    EXPECT_NE(own_definition(), first);
    EXPECT_EQ(SPMP().references(first), 0u);
    // The first definition released its reference to the error handler and
    // everything it held: nothing more lives than after the first call.
    EXPECT_EQ(SPMP().references(session.handler().get()), handler_references);
    // Equal counts show the exchange is balanced: one definition released and one made, with no
    // leftovers.
    EXPECT_EQ(SPMP().live_objects(), live_objects);
}

TEST_F(DeviceDefinition, WithoutBackgroundColourTheBackgroundIsOpaqueBlack) {
    struct Case {
        const char* name;
        bool with_item;
        long item;
        uint32_t back_color;
    };
    // For example, with the item 0x12345678 the top byte 0x12 is dropped and alpha becomes 0xFF.
    // The low byte 0x78 moves to byte 2, 0x56 stays in byte 1 and 0x34 moves to byte 0, giving
    // 0xFF785634. Without the item the colour is 0xFF000000.
    const Case cases[] = {
        {"no item", false, 0, 0xFF000000u},
        {"white", true, 0xFFFFFF, 0xFFFFFFFFu},
        // Items hold red in their low byte; the device colour holds it in byte 2.
        {"red", true, 0x0000FF, 0xFFFF0000u},
        {"blue", true, 0xFF0000, 0xFF0000FFu},
        {"alpha given", true, 0x12345678, 0xFF785634u},
    };
    for (const Case& c : cases) {
        const auto host = session.host_definition();
        host->get_plotter_configuration()->get_res_color_mem_configuration()->set_current_entry(0);  // indexed
        // set_custom_items replaces every item, so the "no item" case has no background item at
        // all, not even the default one.
        if (c.with_item)
            set_custom_items(*host, {{Item_RASTER_RGB_Back_Color, c.item}});
        else
            set_custom_items(*host, {});
        device().set_plotter_definition(host);
        EXPECT_EQ(RasterDriverTestAccess::back_color(device()), c.back_color) << c.name;
        // The background is palette entry 0 of an indexed plot.
        EXPECT_EQ(RasterDriverTestAccess::palette_entry(device(), 0), c.back_color) << c.name;
    }
}

TEST_F(DeviceDefinition, PrinterValuesAndPaperSettingsOfBothResolutionsComeFromTheirItems) {
    const auto host = session.host_definition();
    set_custom_items(*host, {{L"Device_ID", 0}, {L"PaperKindMode_mk", 5}, {L"PaperKindMode_pk", 9},
                             {L"ColorCorrectMode", 1}, {L"CartrigeOpt", 0}, {L"Color8Mode", 1}});
    auto custom = host->get_plotter_configuration()->get_custom_configuration();
    // Each paper-setting item gets 100 times (setting + 1) plus the resolution. Setting 2 at 720
    // dpi gets 1020, so every slot has its own value, and a swapped setting or resolution would
    // show up.
    for (std::size_t setting = 0; setting < kPaperSettingItemCount; ++setting) {
        for (int32_t resolution : {360, 720}) {
            const auto item = static_cast<PaperSettingItem>(setting);
            custom->add_item(paper_setting_item_name(item, resolution), VT_CUSTOM_LONG)
                .set_data(VT_Custom_Data::make_long(static_cast<long>(100 * (setting + 1) + resolution)));
        }
    }
    device().set_plotter_definition(host);

    EXPECT_EQ(RasterDriverTestAccess::printer_values(device()), (std::array<int32_t, 6>{0, 5, 9, 1, 0, 1}));
    const auto& settings = RasterDriverTestAccess::settings_by_resolution(device());
    for (std::size_t setting = 0; setting < kPaperSettingItemCount; ++setting) {
        // Column 0 holds the 360 dpi values and column 1 the 720 dpi values.
        EXPECT_EQ(settings[setting][0], static_cast<int32_t>(100 * (setting + 1) + 360)) << setting;
        EXPECT_EQ(settings[setting][1], static_cast<int32_t>(100 * (setting + 1) + 720)) << setting;
    }
}

TEST_F(DeviceDefinition, AbsentItemsKeepTheValuesAnEarlierDefinitionGave) {
    const auto host = session.host_definition();
    // change_custom_items only alters items that exist in the default configuration, so the first
    // definition is the default one with these values changed.
    change_custom_items(*host, {{L"GammaMode_360", 0}, {L"GammaMode_720", 0}, {L"InkDensity_720", 30},
                                {L"Device_ID", 1}, {L"PaperKindMode_pk", 11}, {L"RASTER_RGB_Back_Color", 0xFFFFFF},
                                {L"RASTER_ChangeColor", 1}, {L"RASTER_ConvertColor1", 1}});
    device().set_plotter_definition(host);
    const auto values = RasterDriverTestAccess::printer_values(device());
    auto settings = RasterDriverTestAccess::settings_by_resolution(device());
    ASSERT_TRUE(RasterDriverTestAccess::substitution(device()).change_color);

    // The second definition has GammaMode_720 as its only custom item. Every other item is absent
    // from it.
    set_custom_items(*host, {{L"GammaMode_720", 2}});
    device().set_plotter_definition(host);
    // The expected table is the one read after the first definition, with only the 720 dpi gamma
    // slot changed to 2.
    settings[static_cast<std::size_t>(PaperSettingItem::GammaMode)][1] = 2;
    EXPECT_EQ(RasterDriverTestAccess::settings_by_resolution(device()), settings);
    EXPECT_EQ(RasterDriverTestAccess::printer_values(device()), values);
    // The background and the colour rules are not kept: absent, they are black and off.
    EXPECT_EQ(RasterDriverTestAccess::back_color(device()), 0xFF000000u);
    EXPECT_FALSE(RasterDriverTestAccess::substitution(device()).change_color);
    EXPECT_FALSE(RasterDriverTestAccess::substitution(device()).rule_enabled[0]);
}

// ---- Colour rules ----------------------------------------------------------

struct RuleState {
    // The master colour-change switch as the device reads it.
    bool change_color;
    // Set by Draw2Black when the master switch is on, and it leaves every rule off.
    bool draw_to_black;
    // One flag for each of the three rules, in rule order.
    std::array<bool, 3> enabled;
};

struct RuleCase {
    const char* name;
    CustomItems items;
    RuleState expected;
};

// gtest prints a case by its name instead of dumping its bytes.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

// first is taken by value and then extended, so items keep their order and a later item with the
// same name comes after the earlier one.
CustomItems operator+(CustomItems first, const CustomItems& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Only the low byte of the master switch counts, as the master_low_byte_zero case shows.
const CustomItems kMasterOn = {{Item_RASTER_ChangeColor, 1}};
// Complete rules: red to blue, and two more.
const CustomItems kRule1 = {{Item_RASTER_ConvertColor1, 1},
                            {Item_RASTER_RGB_Compare1_IndexColor, 0x0000FF},
                            {Item_RASTER_RGB_Swap1_IndexColor, 0xFF0000}};
const CustomItems kRule2 = {{Item_RASTER_ConvertColor2, 1},
                            {Item_RASTER_RGB_Compare2_IndexColor, 3},
                            {Item_RASTER_RGB_Swap2_IndexColor, 4}};
const CustomItems kRule3 = {{Item_RASTER_ConvertColor3, 1},
                            {Item_RASTER_RGB_Compare3_IndexColor, 5},
                            {Item_RASTER_RGB_Swap3_IndexColor, 6}};

// Inherits the session of DeviceDefinition, so each case runs on a new device.
class ColorRules : public DeviceDefinition, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ColorRules, AreReadAsTheSwitchesAndColoursAllow) {
    const auto host = session.host_definition();
    // Each case sets exactly its own items, so any item it does not list is absent.
    set_custom_items(*host, GetParam().items);
    device().set_plotter_definition(host);
    const ColorSubstitution& rules = RasterDriverTestAccess::substitution(device());
    EXPECT_EQ(rules.change_color, GetParam().expected.change_color);
    EXPECT_EQ(rules.draw_to_black, GetParam().expected.draw_to_black);
    EXPECT_EQ(rules.rule_enabled, GetParam().expected.enabled);
}

// A rule is enabled only if the master switch is on and the rule has its switch, a source colour
// and a target colour. The master switch stays off if no rule is enabled, unless Draw2Black is
// set. Draw2Black sets draw_to_black and switches every rule off. Case names are used as test
// names, so each must be a valid gtest name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorRules,
    ::testing::Values(
        RuleCase{"no_items", {}, {false, false, {}}},
        RuleCase{"master_on_nothing_chosen", kMasterOn, {false, false, {}}},
        RuleCase{"master_on_rule_switched_off",
                 kMasterOn + CustomItems{{Item_RASTER_ConvertColor1, 0},
                                         {Item_RASTER_RGB_Compare1_IndexColor, 1},
                                         {Item_RASTER_RGB_Swap1_IndexColor, 2}},
                 {false, false, {}}},
        RuleCase{"rule_without_target",
                 kMasterOn + CustomItems{{Item_RASTER_ConvertColor1, 1}, {Item_RASTER_RGB_Compare1_IndexColor, 1}},
                 {false, false, {}}},
        RuleCase{"rule_without_source",
                 kMasterOn + CustomItems{{Item_RASTER_ConvertColor2, 1}, {Item_RASTER_RGB_Swap2_IndexColor, 1}},
                 {false, false, {}}},
        RuleCase{"one_rule", kMasterOn + kRule1, {true, false, {true, false, false}}},
        RuleCase{"three_rules", kMasterOn + kRule1 + kRule2 + kRule3, {true, false, {true, true, true}}},
        RuleCase{"master_off", CustomItems{{Item_RASTER_ChangeColor, 0}, {Item_RASTER_Draw2Black, 1}} + kRule1,
                 {false, false, {}}},
        RuleCase{"master_low_byte_zero", CustomItems{{Item_RASTER_ChangeColor, 0x100}} + kRule1, {false, false, {}}},
        RuleCase{"rule_low_byte_zero", kMasterOn + kRule1 + kRule3 + CustomItems{{Item_RASTER_ConvertColor3, 0x200}},
                 {true, false, {true, false, false}}},
        RuleCase{"all_to_black_switches_the_rules_off",
                 kMasterOn + CustomItems{{Item_RASTER_Draw2Black, 1}} + kRule1 + kRule2, {true, true, {}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceDefinition, RuleColoursAreReadRedFirstAndAWhiteTargetIsHeldAsBlack) {
    const auto host = session.host_definition();
    // The colours are read with red in the low byte: 0x332211 gives red 0x11, green 0x22 and blue
    // 0x33.
    set_custom_items(*host, {{Item_RASTER_ChangeColor, 1},
                             {Item_RASTER_ConvertColor1, 1},
                             {Item_RASTER_RGB_Compare1_IndexColor, 0x332211},
                             {Item_RASTER_RGB_Swap1_IndexColor, 0xFFFFFF},
                             {Item_RASTER_ConvertColor2, 0},
                             {Item_RASTER_RGB_Compare2_IndexColor, 0x000000},
                             {Item_RASTER_RGB_Swap2_IndexColor, 0x0A0B0C}});
    device().set_plotter_definition(host);
    // This is a reference to the device's own member, so after the second set it shows the new
    // state.
    const ColorSubstitution& rules = RasterDriverTestAccess::substitution(device());
    const auto rgb = [](const RGBTriple& c) { return std::array<int, 3>{c.red, c.green, c.blue}; };
    EXPECT_EQ(rgb(rules.source[0]), (std::array<int, 3>{0x11, 0x22, 0x33}));
    // A white target, 0xFFFFFF, is stored as 0, 0, 0.
    EXPECT_EQ(rgb(rules.target[0]), (std::array<int, 3>{0, 0, 0}));
    // A rule switched off still has its colours read.
    EXPECT_EQ(rgb(rules.target[1]), (std::array<int, 3>{0x0C, 0x0B, 0x0A}));

    // Without its switch item a rule's colours are not read: they stay.
    set_custom_items(*host, {{Item_RASTER_ChangeColor, 1},
                             {Item_RASTER_RGB_Compare1_IndexColor, 0x445566},
                             {Item_RASTER_RGB_Swap1_IndexColor, 0x778899}});
    // There is no ConvertColor1 item here, so rule 1 keeps its old source colour and stays off.
    // The master switch is off too, because no rule is enabled, even though ChangeColor is 1.
    device().set_plotter_definition(host);
    EXPECT_EQ(rgb(rules.source[0]), (std::array<int, 3>{0x11, 0x22, 0x33}));
    EXPECT_FALSE(rules.rule_enabled[0]);
    EXPECT_FALSE(rules.change_color);
}

}  // namespace
