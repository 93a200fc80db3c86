/*
 * Tests the raster device on its own: the action table its constructor fills, its default renderer
 * options and initial state, the plot output made from an error handler, writes to that output,
 * cancellation, teardown, messages that cannot be loaded, and the mapping of host points to raster
 * rows. RasterDriverTestAccess reads and writes the device's members directly, in place of later
 * plot steps. The program also supplies its own string table, so a message module that lacks
 * message 116 can be chosen. Devices are held by a unique_ptr whose deleter calls delete.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>

#include "frame/message_ids.h"
#include "frame/message_module.h"
#include "plotcfg/error.h"
#include "plotcfg/plotter_io.h"
#include "raster/actions.h"
#include "raster/raster_driver.h"
#include "temp_folder.h"
#include "vexel/test_hooks.h"
#include "win32_resources.h"

// Reaches the device's state where the host would set it through later plot steps.
class RasterDriverTestAccess {
public:
    // The device stores the bare pointer, so the monitor must stay alive while the device may use
    // it; WriteOutput resets the device in TearDown for this reason.
    static void set_abort_monitor(RASTER_Driver& device, VT_Abort_Monitor* monitor) {
        device.m_abort_monitor = monitor;
    }
    static void set_max_y(RASTER_Driver& device, int32_t max_y) { device.m_max_y = max_y; }
    static void set_color_system(RASTER_Driver& device, int32_t system) { device.m_color_system = system; }
    static int32_t picture_counter(const RASTER_Driver& device) { return device.m_picture_counter; }
    static const ColorSubstitution& substitution(const RASTER_Driver& device) { return device.m_substitution; }
};

namespace {
// The test program's own string table: a message module that holds the
// palette message but lacks message 116.
const STRING_RESOURCE kMessages[] = {{IDS_PALETTE_INSTALL, L"Vexel palette install failure"}};
// A table with the palette message only, so loading any other message from this module fails.
const RESOURCE_TABLE kProgramResources{.strings = kMessages, .string_count = std::size(kMessages)};
}  // namespace

WIN32_RESOURCES(kProgramResources)

namespace {

struct DeviceDeleter {
    void operator()(RASTER_Driver* device) const { delete device; }
};
using Device = std::unique_ptr<RASTER_Driver, DeviceDeleter>;

Device make_device() { return Device(new RASTER_Driver); }

VT_Smart_Pointer<VT_Error_Handler> make_handler() { return VT_Smart_Pointer<VT_Error_Handler>(new VT_Error_Handler); }

TEST(RasterDriver, ConstructorInstallsTheFiveActionsAndSwitchesStandardActionsOff) {
    Device device = make_device();
    EXPECT_FALSE(device->standard_actions());
    struct Case {
        int index;
        VT_Action_Routine routine;
    };
    const Case cases[] = {
        {13, reinterpret_cast<VT_Action_Routine>(raster_plotter_draw_dci_polytriangle)},
        {87, reinterpret_cast<VT_Action_Routine>(raster_plotter_draw_dci_dot)},
        {89, reinterpret_cast<VT_Action_Routine>(raster_plotter_draw_dc_image)},
        {91, reinterpret_cast<VT_Action_Routine>(raster_plotter_draw_dci_image)},
        {114, reinterpret_cast<VT_Action_Routine>(raster_plotter_clear_drawing_buffer)},
    };
    int installed = 0;
    for (const Case& c : cases) {
        const VT_Action_Entry& entry = device->action(c.index);
        EXPECT_EQ(entry.owner, device.get()) << c.index;
        EXPECT_EQ(entry.routine, c.routine) << c.index;
        EXPECT_EQ(entry.argument, 0.0f) << c.index;
        EXPECT_EQ(entry.enabled, 1) << c.index;
    }
    // Counts every entry that has a routine, so exactly the five listed, and no other, may be set.
    for (int i = 0; i < VT_Renderer_Data::action_count; ++i) installed += device->action(i).routine != nullptr;
    EXPECT_EQ(installed, 5);
}

TEST(RasterDriver, DefaultRendererOptionsAndInitialState) {
    Device device = make_device();
    const VT_Renderer_Options& options = device->get_renderer_options();
    EXPECT_EQ(&options, &device->get_current_renderer_options());
    EXPECT_EQ(options.buffer_depth(), 8);
    EXPECT_EQ(options.pixel_aspect(), 1.0f);
    EXPECT_EQ(options.window_origin(), (std::array<int32_t, 2>{0, 0}));
    EXPECT_EQ(options.window_size(), (std::array<int32_t, 2>{32767, 32767}));
    EXPECT_EQ(device->host_query(), 0);
    EXPECT_EQ(device->color_system(), 0);
    EXPECT_EQ(RasterDriverTestAccess::picture_counter(*device), 1);
    EXPECT_EQ(device->plotter_io(), nullptr);
    EXPECT_EQ(device->raster().image(), nullptr);
    EXPECT_EQ(RasterDriverTestAccess::substitution(*device).source_index[0], -1);
}

TEST(RasterDriver, SetErrorHandlerCreatesThePlotOutput) {
    Device device = make_device();
    auto handler = make_handler();
    device->set_error_handler(handler);
    ASSERT_NE(device->plotter_io(), nullptr);
    // Three references: one held by the test, one by the device and one by the plot output.
    EXPECT_EQ(SPMP().references(handler.get()), 3u);  // the test, the device, the plot output

    // A second call replaces the output; the first one is released with its reference.
    device->set_error_handler(handler);
    // A second call releases the old output with its reference, so the count stays at 3 instead of
    // rising to 4.
    EXPECT_NE(device->plotter_io(), nullptr);
    EXPECT_EQ(SPMP().references(handler.get()), 3u);
}

TEST(RasterDriver, SetErrorHandlerFailuresAreCreationErrors) {
    struct Case {
        int failing_allocation;
        const wchar_t* detail;
    };
    // Failing allocation 1 reports "pCF" and failing allocation 2 reports "m_plotter_io". Both are
    // creation error 100 in context "raster", and both leave the device without a plot output.
    for (const Case c : {Case{1, L"pCF"}, Case{2, L"m_plotter_io"}}) {
        Device device = make_device();
        const auto handler = make_handler();
        vexel_test::fail_allocation(c.failing_allocation);
        try {
            device->set_error_handler(handler);
            ADD_FAILURE() << "no error for " << c.failing_allocation;
        } catch (const VT_Error& e) {
            EXPECT_EQ(e.id(), 100);
            EXPECT_EQ(e.contexts()[0].str(), L"raster");
            EXPECT_EQ(e.detail().str(), c.detail);
            EXPECT_EQ(e.revision().str(), L"$Workfile: raster $ $Revision: 37 $");
        }
        // Turns injection off before the next case, so the failure does not hit later allocations.
        vexel_test::fail_allocation(0);
        EXPECT_EQ(device->plotter_io(), nullptr);
    }
}

class WriteOutput : public ::testing::Test {
protected:
    // The error handler makes the output; its destination is a file in the test's folder, opened
    // before any write.
    void SetUp() override {
        device->set_error_handler(make_handler());
        device->plotter_io()->set_destination(VT_String(VT_widen(path.string())));
        ASSERT_TRUE(device->plotter_io()->open(VT_Document_Info{}));
        RasterDriverTestAccess::set_abort_monitor(*device, &monitor);
    }
    void TearDown() override {
        // -1 removes the output limit so that later tests write in full.
        vexel_test::limit_plot_output(-1);
        device.reset();
    }

    const TempFolder folder{"raster_write_output"};
    const std::filesystem::path path = folder / "output.prn";
    Device device = make_device();
    VT_Abort_Monitor monitor;
};

TEST_F(WriteOutput, AFullWriteAnswers0) {
    const uint8_t data[] = {1, 2, 3};
    EXPECT_EQ(device->write_output(data, 3), 0);
    EXPECT_FALSE(device->output_failed());
    EXPECT_FALSE(monitor.output_failed());
}

TEST_F(WriteOutput, AShortWriteLatchesAndLaterWritesDoNotReachTheOutput) {
    const uint8_t data[] = {1, 2, 3, 4};
    // With 2 bytes allowed, the 4-byte write comes up short: it answers 1 and latches the failure
    // on both the device and the monitor. After that, writes answer 0 without reaching the file,
    // which keeps just 2 bytes.
    vexel_test::limit_plot_output(2);
    EXPECT_EQ(device->write_output(data, 4), 1);
    EXPECT_TRUE(device->output_failed());
    EXPECT_TRUE(monitor.output_failed());

    vexel_test::limit_plot_output(-1);
    EXPECT_EQ(device->write_output(data, 4), 0);  // skipped, not written
    device->plotter_io()->close();
    EXPECT_EQ(std::filesystem::file_size(path), 2u);
}

TEST(RasterDriver, IsCancelledFollowsTheAbortMonitor) {
    Device device = make_device();
    // Without an abort monitor the device reports no cancellation.
    EXPECT_FALSE(device->is_cancelled());
    VT_Abort_Monitor monitor;
    RasterDriverTestAccess::set_abort_monitor(*device, &monitor);
    EXPECT_FALSE(device->is_cancelled());
    monitor.cancel();
    EXPECT_TRUE(device->is_cancelled());
}

TEST(RasterDriver, DeletingAFreshDeviceReleasesNothing) {
    // A host object alive around the device must be neither released nor deleted.
    auto handler = make_handler();
    const std::size_t pooled = SPMP().live_objects();
    const std::size_t allocations = vexel_test::live_allocations();
    auto* device = new RASTER_Driver;
    delete device;
    EXPECT_EQ(SPMP().live_objects(), pooled);
    EXPECT_EQ(vexel_test::live_allocations(), allocations);
    EXPECT_EQ(SPMP().foreign_releases(), 0u);
}

// A message the message module cannot load leaves the detail empty, and
// the error is thrown all the same: here the clear routine's message 116,
// with the test program as a message module that lacks it.
TEST(RasterDriver, AMessageThatCannotBeLoadedLeavesTheDetailEmpty) {
    HMODULE program = nullptr;
    // Finds the module holding kMessages, which is this program, by address and without raising
    // its reference count.
    constexpr DWORD kByAddress = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    ASSERT_TRUE(GetModuleHandleExW(kByAddress, reinterpret_cast<LPCWSTR>(&kMessages), &program));
    const HINSTANCE previous = message_module();
    set_message_module(program);
    EXPECT_EQ(load_message(IDS_PALETTE_INSTALL).str(), L"Vexel palette install failure");

    Device device = make_device();
    // With colour system 3, the clear routine throws a severe error whose message, 116, this
    // module lacks.
    RasterDriverTestAccess::set_color_system(*device, 3);
    std::optional<VT_Severe_Error> error;
    try {
        raster_plotter_clear_drawing_buffer(device.get());
    } catch (const VT_Severe_Error& e) {
        error = e;
    }
    // The routine made the device the engine's output target; it goes now.
    device->bind_output(nullptr);
    // Restores the previous message module only after the error has been caught, so later tests
    // load messages as before.
    set_message_module(previous);

    ASSERT_TRUE(error) << "no error";
    EXPECT_EQ(error->id(), 102);
    ASSERT_EQ(error->contexts().size(), 1u);
    EXPECT_EQ(error->contexts()[0].str(), L"raster_plotter_clear_drawing_buffer");
    EXPECT_EQ(error->detail().str(), L"");
    EXPECT_EQ(error->revision().str(), L"$Workfile: rasterdraw $ $Revision: 33 $");
}

TEST(RasterDriver, HostPointOriginLandsOnTheBottomLeftOfTheRaster) {
    Device device = make_device();
    // With max_y 99, host point (x, y) maps to column x and row 99 - y: (0,0) becomes row 99 and
    // (7,99) becomes row 0.
    RasterDriverTestAccess::set_max_y(*device, 99);
    int32_t column = -1, row = -1;
    device->to_raster_point(0, 0, column, row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 99);
    device->to_raster_point(7, 99, column, row);
    EXPECT_EQ(column, 7);
    EXPECT_EQ(row, 0);
}

}  // namespace
