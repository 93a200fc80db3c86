// The driver's capabilities, configuration and class factory, built inside
// the test program.
#include <gtest/gtest.h>

#include "description/capabilities.h"
#include "varno/class_factory.h"
#include "description/configuration.h"
#include "description/plotter_definition.h"
#include "vexel/generation.h"
#include "vexel/test_hooks.h"

namespace {

// Constructs T with the Nth host allocation failing; answers the error.
template <class T>
VT_Error construction_error(int failing_allocation) {
    // Makes the Nth host allocation fail. Passing 0 is used in both paths afterwards to switch the
    // failure off, so that the rest of the test allocates normally.
    vexel_test::fail_allocation(failing_allocation);
    try {
        // The object is built and destroyed inside the try; only the error thrown from its
        // constructor is wanted.
        T object;
    } catch (const VT_Error& e) {
        vexel_test::fail_allocation(0);
        return e;
    }
    vexel_test::fail_allocation(0);
    ADD_FAILURE() << "no error with allocation " << failing_allocation << " failing";
    return VT_Error(nullptr, 0, L"", L"", L"");
}

// One row per failing allocation: which allocation fails, the expected first context and the
// expected detail.
struct Case {
    int allocation;
    const wchar_t* context;
    const wchar_t* detail;
};

constexpr const wchar_t* kCapabilities = L"VT_RASTER_Plotter_Capabilities::VT_RASTER_Plotter_Capabilities";
constexpr const wchar_t* kConfiguration = L"VT_RASTER_Plotter_Configuration::VT_RASTER_Plotter_Configuration";
// Source-unit names as contexts of creation errors; interface 10 builds write them with ".\".
const wchar_t* const kConfigurationUnit = host_generation() == 10 ? L".\\rasterplcfg" : L"rasterplcfg";
const wchar_t* const kDefinitionUnit = host_generation() == 10 ? L".\\rasterpldef" : L"rasterpldef";

TEST(Capabilities, EachMissingPartHasItsOwnDetailAndNothingLeaks) {
    const Case cases[] = {
        {1, kCapabilities, L"pCF"},           {2, kCapabilities, L"pMediaCaps"},   {3, kCapabilities, L"pIOCaps"},
        {4, kCapabilities, L"pPhysPenCaps"},  {5, kCapabilities, L"pRasterCaps"},  {6, kCapabilities, L"pLinetypeCaps"},
        {7, kCapabilities, L"pRCMCaps"},      {8, kCapabilities, L"pInitTermCaps"}, {9, kCapabilities, L"pCustomCaps"},
    };
    for (const Case& c : cases) {
        // Equal live-allocation counts before and after show that the constructor freed every part
        // it had made before the failing one.
        const std::size_t live = vexel_test::live_allocations();
        const VT_Error e = construction_error<VT_RASTER_Plotter_Capabilities>(c.allocation);
        EXPECT_EQ(vexel_test::live_allocations(), live) << c.allocation;
        EXPECT_EQ(e.id(), 100);
        ASSERT_EQ(e.contexts().size(), 1u);
        EXPECT_EQ(e.contexts()[0].str(), c.context);
        EXPECT_EQ(e.detail().str(), c.detail);
        EXPECT_EQ(e.revision().str(), L"$Workfile: rasterplcaps $ $Revision: 5 $");
    }
}

TEST(Configuration, EachMissingPartHasItsOwnDetailAndNothingLeaks) {
    const Case cases[] = {
        {1, kConfigurationUnit, L"pCF"},          {2, kConfiguration, L"pMediaCfg"},  {3, kConfiguration, L"pIOCfg"},
        {4, kConfiguration, L"pPhysPenCfg"},  {5, kConfiguration, L"pRCMCfg"},    {6, kConfiguration, L"pInitTermCfg"},
        {7, kConfiguration, L"pCustomCfg"},
    };
    for (const Case& c : cases) {
        const std::size_t live = vexel_test::live_allocations();
        const VT_Error e = construction_error<VT_RASTER_Plotter_Configuration>(c.allocation);
        EXPECT_EQ(vexel_test::live_allocations(), live) << c.allocation;
        EXPECT_EQ(e.id(), 100);
        ASSERT_EQ(e.contexts().size(), 1u);
        EXPECT_EQ(e.contexts()[0].str(), c.context);
        EXPECT_EQ(e.detail().str(), c.detail);
        EXPECT_EQ(e.revision().str(), L"$Workfile: rasterplcfg $ $Revision: 5 $");
    }
}

TEST(Capabilities, AFailingSetterGetsTheConstructorsContextAppended) {
    // Allocations 1 to 9 make the factory and the parts; the 10th is the
    // copy that set_media_capabilities keeps.
    const std::size_t live = vexel_test::live_allocations();
    const VT_Error e = construction_error<VT_RASTER_Plotter_Capabilities>(10);
    EXPECT_EQ(vexel_test::live_allocations(), live);
    ASSERT_EQ(e.contexts().size(), 2u);
    EXPECT_EQ(e.contexts()[0].str(), L"VT_Std_Plotter_Capabilities::set_media_capabilities");
    EXPECT_EQ(e.contexts()[1].str(), kCapabilities);

    // Allocation 8 comes after the seven allocations in the configuration's table above. Its error
    // likewise carries the constructor's context second.
    const VT_Error f = construction_error<VT_RASTER_Plotter_Configuration>(8);
    ASSERT_EQ(f.contexts().size(), 2u);
    EXPECT_EQ(f.contexts()[1].str(), kConfiguration);
}

TEST(Capabilities, AFreshObjectAnswersEveryPartInItsDefaultState) {
    VT_RASTER_Plotter_Capabilities capabilities;
    EXPECT_TRUE(capabilities.get_media_capabilities());
    EXPECT_TRUE(capabilities.get_io_capabilities());
    EXPECT_TRUE(capabilities.get_phys_pen_capabilities());
    EXPECT_TRUE(capabilities.get_raster_capabilities());
    EXPECT_TRUE(capabilities.get_linetype_capabilities());
    EXPECT_TRUE(capabilities.get_res_color_mem_capabilities());
    EXPECT_TRUE(capabilities.get_init_term_capabilities());
    ASSERT_TRUE(capabilities.get_custom_capabilities());
    EXPECT_TRUE(capabilities.get_custom_capabilities()->items().empty());
    EXPECT_TRUE(capabilities.get_media_capabilities()->sizes().empty());

    VT_RASTER_Plotter_Configuration configuration;
    EXPECT_TRUE(configuration.get_media_configuration());
    ASSERT_TRUE(configuration.get_custom_configuration());
    EXPECT_TRUE(configuration.get_custom_configuration()->items().empty());
}

// When a creation's first allocation fails, it answers null instead of throwing. The failure is
// set again before each call so that each creation meets it.
TEST(ClassFactory, CreationsAnswerNullWhenMemoryIsExhausted) {
    VT_RASTER_Plotter_Class_Factory factory;
    const VT_Smart_Pointer<VT_Error_Handler> handler(new VT_Error_Handler);
    const std::size_t live = vexel_test::live_allocations();
    vexel_test::fail_allocation(1);
    EXPECT_EQ(factory.VD_Create_Caps_Loader(handler), nullptr);
    vexel_test::fail_allocation(1);
    EXPECT_EQ(factory.VD_Create_Plotter_Capabilities(L"", L"", L""), nullptr);
    vexel_test::fail_allocation(1);
    EXPECT_EQ(factory.VD_Create_Plotter_Configuration(L"", L"", L""), nullptr);
    vexel_test::fail_allocation(1);
    EXPECT_EQ(factory.VD_Create_Plotter_Definition(handler), nullptr);
    // Nothing stays allocated from the four failed creations.
    EXPECT_EQ(vexel_test::live_allocations(), live);
}

TEST(ClassFactory, MakesTheDriversOwnObjects) {
    VT_RASTER_Plotter_Class_Factory factory;
    // The caller owns what the factory creates, so unique_ptr deletes it. dynamic_cast proves the
    // concrete raster type behind the standard interface.
    const std::unique_ptr<VT_Std_Plotter_Capabilities> capabilities(factory.VD_Create_Plotter_Capabilities(L"", L"", L""));
    EXPECT_NE(dynamic_cast<VT_RASTER_Plotter_Capabilities*>(capabilities.get()), nullptr);
    const std::unique_ptr<VT_Std_Plotter_Configuration> configuration(
        factory.VD_Create_Plotter_Configuration(L"", L"", L""));
    EXPECT_NE(dynamic_cast<VT_RASTER_Plotter_Configuration*>(configuration.get()), nullptr);
}

// Outside a loaded module there is no module handle to find the driver's path by.
TEST(Definition, WithoutAModuleHandleTheDefinitionFailsAndReleasesWhatItMade) {
    const VT_Smart_Pointer<VT_Error_Handler> handler(new VT_Error_Handler);
    const std::size_t live = vexel_test::live_allocations();
    try {
        VT_RASTER_Plotter_Definition definition(handler);
        ADD_FAILURE() << "no error";
    } catch (const VT_Error& e) {
        EXPECT_EQ(e.id(), 100);
        EXPECT_EQ(e.contexts()[0].str(), kDefinitionUnit);
        // The detail "procmodule" names the module handle that could not be found. The equal
        // allocation counts afterwards show that the parts built before it were freed.
        EXPECT_EQ(e.detail().str(), L"procmodule");
        EXPECT_EQ(e.revision().str(), L"$Workfile: rasterpldef $ $Revision: 24 $");
    }
    EXPECT_EQ(vexel_test::live_allocations(), live);
}

TEST(Definition, AMissingFactoryIsACreationError) {
    const VT_Smart_Pointer<VT_Error_Handler> handler(new VT_Error_Handler);
    // The first allocation fails, which is the factory member m_cf.
    vexel_test::fail_allocation(1);
    try {
        VT_RASTER_Plotter_Definition definition(handler);
        ADD_FAILURE() << "no error";
    } catch (const VT_Error& e) {
        EXPECT_EQ(e.contexts()[0].str(), kDefinitionUnit);
        EXPECT_EQ(e.detail().str(), L"m_cf");
    }
    // Switches allocation failures off again, after either outcome of the try.
    vexel_test::fail_allocation(0);
}

}  // namespace
