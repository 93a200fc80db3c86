// The palette set-up of a raster device made by a loaded deliverable and
// given a plotter definition the way the host gives it: the definition is
// built by the module's class factory and caps loader, the plot's
// resolution/colour entry and background colour are chosen in its
// configuration, and set_plotter_definition runs the set-up.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "device_session.h"
#include "vexel/test_hooks.h"

namespace {

// Resolution/colour entries of the model description at 360 dpi.
constexpr int kIndexedEntry = 0;
// Entry indices in that description: entry 1 is the RGB plot (colour system 1) and entry 3 the
// bitonal plot (colour system 2), as the tests read them back.
constexpr int kRGBEntry = 1;
constexpr int kBitonalEntry = 3;

// Action-table indices of the image routines. The tests expect the RGB plot to install 97, the
// indexed plot 101 and the bitonal plot 105.
constexpr int kRGB32Action = 97;
constexpr int kIndex8Action = 101;
constexpr int kBitonalAction = 105;

// Palette colours are 0xAARRGGBB, with alpha in the top byte.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// The level is repeated in the red, green and blue bytes under full alpha; for example, 7 gives
// 0xFF070707. A level above 255 would spill into the next byte.
uint32_t opaque_gray(uint32_t level) { return 0xFF000000u | level << 16 | level << 8 | level; }

class PaletteSetup : public ::testing::Test {
protected:
    // An install failure armed by a test is disarmed here, so it cannot fail a later test.
    void TearDown() override { vexel_test::fail_palette_install(0); }

    // Chooses the plot's resolution/colour entry and, when given, the custom
    // item of the background colour (0x00BBGGRR), then hands the definition
    // to the device.
    void plot_with(int entry, std::optional<long> back_color = std::nullopt) {
        // The background goes in as a VT_CUSTOM_LONG item. set_plotter_definition is the call that
        // runs the palette set-up, so its result can be read straight afterwards.
        const auto configuration = definition->get_plotter_configuration();
        configuration->get_res_color_mem_configuration()->set_current_entry(entry);
        if (back_color)
            configuration->get_custom_configuration()
                ->add_item(L"RASTER_RGB_Back_Color", VT_CUSTOM_LONG)
                .set_data(VT_Custom_Data::make_long(*back_color));
        device->set_plotter_definition(definition);
    }

    // The error with which handing the definition to the device fails.
    VT_Severe_Error definition_error() {
        try {
            device->set_plotter_definition(definition);
            ADD_FAILURE() << "no error";
        } catch (const VT_Severe_Error& e) {
            return e;
        }
        return VT_Severe_Error(nullptr, 0, L"", L"", L"");
    }

    // An entry offered by the capabilities with an unknown colour system.
    int add_entry_with_color_system(int color_system) {
        // The first offered entry is copied and only its colour system is changed, so that colour
        // system is the one thing wrong with the new entry. The returned index is that of the
        // appended entry.
        const auto offered = definition->get_plotter_capabilities()->get_res_color_mem_capabilities();
        VT_ResColorMem_Entry entry = offered->entries().front();
        entry.color_system = color_system;
        offered->add_entry(entry);
        return static_cast<int>(offered->entries().size()) - 1;
    }

    const VT_Palette& palette() const { return device->working_renderer_options().palette(); }

    // An installed action has the device as its owner, a routine, argument 0 and enabled set to 1.
    void expect_installed(int index) const {
        const VT_Action_Entry& entry = device->action(index);
        EXPECT_EQ(entry.owner, device) << index;
        EXPECT_NE(entry.routine, nullptr) << index;
        EXPECT_EQ(entry.argument, 0.0f) << index;
        EXPECT_EQ(entry.enabled, 1) << index;
    }
    void expect_empty(int index) const { EXPECT_EQ(device->action(index).routine, nullptr) << index; }

    // Entries 217..255 are 39 grays of level 7*i capped at 255. For example, i=0 gives black at
    // 217, i=36 gives 252 at 253, and i=37 gives 259, which is capped to white at 254.
    void expect_grays() const {
        for (uint32_t i = 0; i < 39; ++i)
            EXPECT_EQ(palette().entry(217 + static_cast<int>(i)), opaque_gray(std::min(7 * i, 255u))) << 217 + i;
    }

    DeviceSession session;
    RASTER_Driver* device = &session.device();
    // Both pointers are taken from session, which is declared before them and so already built.
    VT_Smart_Pointer<VT_Plotter_Definition> definition = session.host_definition();
};

TEST_F(PaletteSetup, IndexedPlotWithAWhiteBackground) {
    // Entry 0 holds the background colour.
    plot_with(kIndexedEntry, 0xFFFFFF);

    EXPECT_EQ(device->working_renderer_options().color_system(), 0);
    ASSERT_EQ(palette().size(), 256);
    EXPECT_EQ(palette().entry(0), kWhite);
    // Entries 1..216 hold the 216 colours of six levels per channel.
    const std::set<uint32_t> levels{0, 51, 102, 153, 204, 255};
    std::set<uint32_t> cube;
    for (int index = 1; index <= 216; ++index) {
        const uint32_t color = palette().entry(index);
        EXPECT_EQ(color >> 24, 0xFFu) << index;
        for (const int shift : {0, 8, 16}) EXPECT_TRUE(levels.count(color >> shift & 0xFFu)) << index;
        cube.insert(color);
    }
    EXPECT_EQ(cube.size(), 216u);
    EXPECT_EQ(palette().entry(217), kBlack);
    EXPECT_EQ(palette().entry(253), opaque_gray(252));
    EXPECT_EQ(palette().entry(254), kWhite);
    EXPECT_EQ(palette().entry(255), kWhite);
    expect_grays();

    expect_installed(kIndex8Action);
    expect_empty(kRGB32Action);
    expect_empty(kBitonalAction);
}

TEST_F(PaletteSetup, BitonalPlotHasTheBackgroundAndTheGraysButNoCube) {
    // A bitonal plot keeps entry 0 and the grays but leaves the cube entries zero. Only the
    // bitonal action is installed.
    plot_with(kBitonalEntry, 0xFFFFFF);

    EXPECT_EQ(device->working_renderer_options().color_system(), 2);
    EXPECT_EQ(palette().entry(0), kWhite);
    for (int index = 1; index <= 216; ++index) ASSERT_EQ(palette().entry(index), 0u) << index;
    expect_grays();

    expect_installed(kBitonalAction);
    expect_empty(kRGB32Action);
    expect_empty(kIndex8Action);
}

TEST_F(PaletteSetup, BackgroundEntryIsTheCustomItemsColourMadeOpaque) {
    struct Case {
        int entry;
        long item;  // 0x00BBGGRR
        uint32_t expected;
    };
    // The item is 0x00BBGGRR and the entry 0xAARRGGBB, so the bytes swap. For example, 0x336699
    // gives red 0x99, green 0x66 and blue 0x33, which is 0xFF996633.
    const Case cases[] = {
        {kIndexedEntry, 0x000000, kBlack},
        {kIndexedEntry, 0x336699, 0xFF996633u},
        {kBitonalEntry, 0x000000, kBlack},
        {kBitonalEntry, 0x0000FF, 0xFFFF0000u},
    };
    for (const Case& c : cases) {
        plot_with(c.entry, c.item);
        EXPECT_EQ(palette().entry(0), c.expected) << "entry " << c.entry << ", item " << std::hex << c.item;
    }
}

TEST_F(PaletteSetup, RGBPlotPreparesNoPaletteAndKeepsThePreviousOne) {
    // The first RGB plot has an empty palette. After an indexed plot, an RGB plot leaves that
    // indexed palette in place, sharing its block and keeping its background 0xFF996633.
    plot_with(kRGBEntry, 0xFFFFFF);
    EXPECT_EQ(device->working_renderer_options().color_system(), 1);
    EXPECT_EQ(palette().size(), 0);
    expect_installed(kRGB32Action);
    expect_empty(kIndex8Action);

    plot_with(kIndexedEntry, 0x336699);
    const VT_Palette indexed = palette();
    plot_with(kRGBEntry, 0xFFFFFF);
    EXPECT_EQ(device->working_renderer_options().color_system(), 1);
    EXPECT_TRUE(palette().shares_block_with(indexed));
    EXPECT_EQ(palette().entry(0), 0xFF996633u);
}

TEST_F(PaletteSetup, ImageActionsOfEarlierColourSystemsStayInstalled) {
    // After the three colour systems are plotted in turn, all three actions are installed, and
    // each has its own routine.
    for (const int entry : {kIndexedEntry, kRGBEntry, kBitonalEntry}) plot_with(entry);
    std::set<VT_Action_Routine> routines;
    for (const int index : {kRGB32Action, kIndex8Action, kBitonalAction}) {
        expect_installed(index);
        routines.insert(device->action(index).routine);
    }
    EXPECT_EQ(routines.size(), 3u);
}

TEST_F(PaletteSetup, FailuresAreSevereErrorsOfThePaletteSetUp) {
    struct Case {
        const char* what;
        int entry;
        bool fail_install;
        int id;
        std::wstring detail;
    };
    // The two bad-colour-system entries are appended while this array is built, before the loop
    // runs. Entry 99 is not offered and gives 101 with the unit detail. Every failure names
    // spd_initialize_palette and leaves no image action installed.
    const Case cases[] = {
        {"install failure", kIndexedEntry, true, 102, L"Vexel palette install failure"},
        {"colour system 3", add_entry_with_color_system(3), false, 102, L"Invalid color system or palette depth"},
        {"colour system -1", add_entry_with_color_system(-1), false, 102, L"Invalid color system or palette depth"},
        {"entry the capabilities do not offer", 99, false, 101, unit_detail()},
    };
    for (const Case& c : cases) {
        definition->get_plotter_configuration()->get_res_color_mem_configuration()->set_current_entry(c.entry);
        if (c.fail_install) vexel_test::fail_palette_install(1);
        const VT_Severe_Error e = definition_error();
        EXPECT_EQ(e.id(), c.id) << c.what;
        ASSERT_FALSE(e.contexts().empty()) << c.what;
        EXPECT_EQ(e.contexts()[0].str(), L"RASTER_Driver::spd_initialize_palette") << c.what;
        EXPECT_EQ(e.detail().str(), c.detail) << c.what;
        EXPECT_EQ(e.revision().str(), L"$Workfile: raster $ $Revision: 37 $") << c.what;
        for (const int index : {kRGB32Action, kIndex8Action, kBitonalAction}) expect_empty(index);
    }
}

}  // namespace
