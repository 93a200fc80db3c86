// Establishing a plot and beginning its pages on a device of an installed
// deliverable, and the dot actions on the page it allocates.
#include <gtest/gtest.h>

#include <set>

#include "device_session.h"
#include "pximaging/row_reader.h"
#include "pximaging/test_hooks.h"
#include "temp_folder.h"
#include "vexel/rendition.h"
#include "win32_ui.h"

namespace {

constexpr int kDotAction = 87;

// Each test gets its own DeviceSession and drives its device with the session's host definition.
// TearDown resets the Pixmo test hooks and clears the win32ui recordings, so a failure armed in
// one test, or a recorded window, does not reach the next test.
class PageSetup : public ::testing::Test {
protected:
    void TearDown() override {
        Pixmo::test::reset();
        win32ui::clear_recorded();
    }

    // The session owns the device, and every helper and test reaches it through this accessor.
    RASTER_Driver& device() { return session.device(); }

    // Adds a resolution/colour entry, selects it with the printable area in
    // millimetres, and establishes the plot.
    void establish(float dpi, int color_system, VT_Printable_Area area, int depth = 4) {
        // Each call appends a new entry and makes it current by its index, size minus one. Earlier
        // calls' entries stay in the list, but the plot always uses the one just added, with the
        // same dpi on both axes.
        const auto entries = host->get_plotter_capabilities()->get_res_color_mem_capabilities();
        entries->add_entry(VT_ResColorMem_Entry{L"test", dpi, dpi, depth, color_system});
        host->get_plotter_configuration()->get_res_color_mem_configuration()->set_current_entry(
            static_cast<int>(entries->entries().size()) - 1);
        host->get_plotter_configuration()->get_media_configuration()->set_printable_area(area);
        // The definition is handed over before establishing, and establishing answers 0 on
        // success. EXPECT rather than ASSERT lets the calling test go on to its own checks.
        device().set_plotter_definition(host);
        EXPECT_EQ(device().establish_configuration(), 0);
    }

    // If begin_picture does not throw, the failure is recorded and a blank error comes back. Its
    // empty context list then stops the caller at its ASSERT_FALSE on contexts().
    VT_Severe_Error begin_picture_error() {
        try {
            device().begin_picture(VT_Document_Info{});
            ADD_FAILURE() << "no error";
        } catch (const VT_Severe_Error& e) {
            return e;
        }
        return VT_Severe_Error(nullptr, 0, L"", L"", L"");
    }

    // The raster pixels (column, row) that one dot at (x, y) writes.
    std::set<std::pair<int, int>> dot_pixels(int32_t x, int32_t y) {
        // Clearing the image first means that only the pixels written by this one dot are
        // collected.
        device().raster().image()->clear();
        VT_Rendition rendition;
        rendition.set_color(0xFF102030u, 5);
        const VT_DCI_Point point{x, y, 0};
        const VT_Action_Entry& entry = device().action(kDotAction);
        // The entry's routine is cast to the dot signature and called with its owner, the
        // rendition and the single point.
        reinterpret_cast<VT_Dot_Action>(entry.routine)(entry.owner, &rendition, &point, nullptr);
        std::set<std::pair<int, int>> written;
        // Rows and columns run from 0 up to max_y and max_x inclusive. One byte is read per pixel,
        // which matches the 256-deep indexed raster that the dot test establishes, and any nonzero
        // byte counts as written.
        const std::unique_ptr<Pixmo::RowReader> rows(device().raster().image()->makeRowReader(0));
        for (int row = 0; row <= device().max_y(); ++row) {
            const uint8_t* bytes = rows->nextRow();
            for (int column = 0; column <= device().max_x(); ++column)
                if (bytes[column]) written.emplace(column, row);
        }
        return written;
    }

    // The pages print to a file of the test's own folder.
    void SetUp() override {
        // SetUp runs after the members are built, so the folder already exists when its path is
        // used.
        host->get_shoebox()->get_plot_info()->set_output_file_path(VT_String((folder / "page.pwg").wstring()));
    }

    // Declaration order matters here: host is initialised from session, so session must be
    // constructed first.
    TempFolder folder{"page_setup"};
    DeviceSession session;
    VT_Smart_Pointer<VT_Plotter_Definition> host = session.host_definition();
};

TEST_F(PageSetup, TheRasterIsThePrintableAreaInDotsWithTenSpareColumns) {
    // The printable area is 254 mm by 25.4 mm, which is 10 by 1 inches. At 720 dpi that gives a
    // width of 7200 dots, and the ten spare columns make max_x 7209 (7200 + 10 - 1). The window
    // size repeats max_x and max_y, and the pattern scale is half of 720.
    establish(720, VT_COLOR_RGB, {0, 254, 0, 25.4f});
    EXPECT_EQ(RasterDriverTestAccess::print_width(device()), 7200);
    EXPECT_EQ(device().max_x(), 7209);
    EXPECT_EQ(device().max_y(), 720);
    EXPECT_EQ(device().dpi(), 720);
    EXPECT_EQ(device().working_renderer_options().window_size(), (std::array<int32_t, 2>{7209, 720}));
    EXPECT_FLOAT_EQ(device().working_renderer_options().pattern_scale(), 360.0f);
    EXPECT_FALSE(device().plotter_options().fat_dots_as_squares());

    // Halves round upwards: at 360 dpi 1.5 dots and 361.5 dots become 2 and
    // 362, so the width stays 360 dots.
    establish(360, VT_COLOR_RGB, {1.5f * 25.4f / 360, 361.5f * 25.4f / 360, 0, 10});
    // 362 - 2 = 360.
    EXPECT_EQ(RasterDriverTestAccess::print_width(device()), 360);
}

// settings_by_resolution is indexed as [setting][resolution], where column 0 is read at 360 dpi
// and column 1 at 720 dpi. Re-establishing at 720 must switch the current paper settings to column
// 1.
TEST_F(PageSetup, TheCurrentPaperSettingsAreThoseOfTheResolution) {
    establish(360, VT_COLOR_RGB, {0, 100, 0, 100});
    const auto& both = RasterDriverTestAccess::settings_by_resolution(device());
    const auto current = RasterDriverTestAccess::paper_settings(device());
    for (std::size_t i = 0; i < current.size(); ++i) EXPECT_EQ(current[i], both[i][0]) << i;
    establish(720, VT_COLOR_RGB, {0, 100, 0, 100});
    const auto at_720 = RasterDriverTestAccess::paper_settings(device());
    for (std::size_t i = 0; i < at_720.size(); ++i) EXPECT_EQ(at_720[i], both[i][1]) << i;
}

TEST_F(PageSetup, BitonalFormatFollowsTheBackground) {
    // The custom item is changed before each establish because the bitonal format is checked only
    // after establishing. A background of 0 gives format 1, and 0xFFFFFF gives format 3.
    change_custom_items(*host, {{L"RASTER_RGB_Back_Color", 0}});
    establish(360, VT_COLOR_BITONAL, {0, 10, 0, 10}, 2);
    EXPECT_EQ(device().working_renderer_options().bitonal_format(), 1);  // black background
    change_custom_items(*host, {{L"RASTER_RGB_Back_Color", 0xFFFFFF}});
    establish(360, VT_COLOR_BITONAL, {0, 10, 0, 10}, 2);
    EXPECT_EQ(device().working_renderer_options().bitonal_format(), 3);
}

// The print engine prints 360 and 720 dpi only: the pages at 400 and 401
// dpi are drawn, not printed.
TEST_F(PageSetup, DotsUpTo400DpiAreOnePixelAbove400ASquarePulledInside) {
    // The raster is one inch square. At 400 dpi the dot at (3, 4) lands on the single pixel at
    // column 3 and row max_y - 4, so y counts up from the bottom row. An x one past max_x writes
    // nothing at all.
    establish(400, VT_COLOR_INDEXED, {0, 25.4f, 0, 25.4f}, 256);
    device().begin_picture(VT_Document_Info{});
    const int max_x = device().max_x(), max_y = device().max_y();
    EXPECT_EQ(dot_pixels(3, 4), (std::set<std::pair<int, int>>{{3, max_y - 4}}));
    EXPECT_TRUE(dot_pixels(max_x + 1, 4).empty());

    establish(401, VT_COLOR_INDEXED, {0, 25.4f, 0, 25.4f}, 256);
    device().begin_picture(VT_Document_Info{});
    EXPECT_EQ(dot_pixels(3, 4).size(), 4u);

    // At 720 dpi a dot covers columns x-1..x+2 and rows (my-y)-2..(my-y)+1, and the whole square
    // is shifted inside when it crosses an edge. For example, (0, 0) would span columns -1..2 and
    // rows my-2..my+1, and it is pulled in to columns 0..3 and rows my-3..my.
    establish(720, VT_COLOR_INDEXED, {0, 25.4f, 0, 25.4f}, 256);
    device().begin_picture(VT_Document_Info{});
    const int mx = device().max_x(), my = device().max_y();
    std::set<std::pair<int, int>> corner, top, right;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            corner.emplace(c, my - 3 + r);
            top.emplace(4 + c, r);
            right.emplace(mx - 3 + c, my - 6 + r);
        }
    EXPECT_EQ(dot_pixels(0, 0), corner);
    EXPECT_EQ(dot_pixels(5, my), top);
    EXPECT_EQ(dot_pixels(mx + 1, 4), right);
}

TEST_F(PageSetup, RasterFailuresAreSevereErrorsWithTheImageMessage) {
    establish(360, VT_COLOR_RGB, {0, 10, 0, 10});
    // Each case arms one Pixmo failure before begin_picture. The error must be severe error 102,
    // name begin_picture as its first context, carry the image message as its detail, and leave no
    // image behind. The hooks are reset after every case so the next case starts disarmed.
    const std::pair<void (*)(), const wchar_t*> cases[] = {
        {[] { Pixmo::test::failImageCreation(1); }, L"Image Engine main image creation failure"},
        {[] { Pixmo::test::markNextImageInvalid(); }, L"Image Engine: Image is invalid"},
        {[] { Pixmo::test::failWriteContext(1); }, L"Image Engine make write context failure"},
    };
    for (const auto& [arm, detail] : cases) {
        arm();
        const VT_Severe_Error error = begin_picture_error();
        EXPECT_EQ(error.id(), 102);
        ASSERT_FALSE(error.contexts().empty());
        EXPECT_EQ(error.contexts()[0].str(), L"RASTER_Driver::begin_picture");
        EXPECT_EQ(error.detail().str(), detail);
        EXPECT_EQ(device().raster().image(), nullptr);
        Pixmo::test::reset();
    }
}

// A host object that establishing needs, missing from the device's own
// definition, is error 101; the raster geometry of the run before stays.
TEST_F(PageSetup, AMissingPartOfThePlotConfigurationIsError101AndKeepsTheGeometry) {
    // Each case names the piece it removes and the lambda that removes it from the definition the
    // device holds. The last case selects entry 1000, which the capabilities do not offer.
    struct Case {
        const char* missing;
        void (*remove)(const VT_Plotter_Definition&);
    };
    const Case cases[] = {
        {"media configuration",
         [](const VT_Plotter_Definition& d) { d.get_plotter_configuration()->set_media_configuration(nullptr); }},
        {"media capabilities",
         [](const VT_Plotter_Definition& d) { d.get_plotter_capabilities()->set_media_capabilities(nullptr); }},
        {"media description",
         [](const VT_Plotter_Definition& d) {
             const VT_Media_Capabilities no_sizes;
             d.get_plotter_capabilities()->set_media_capabilities(&no_sizes);
         }},
        {"resolution/colour capabilities",
         [](const VT_Plotter_Definition& d) { d.get_plotter_capabilities()->set_res_color_mem_capabilities(nullptr); }},
        {"resolution/colour configuration",
         [](const VT_Plotter_Definition& d) {
             d.get_plotter_configuration()->set_res_color_mem_configuration(nullptr);
         }},
        {"the configured resolution/colour entry",
         [](const VT_Plotter_Definition& d) {
             d.get_plotter_configuration()->get_res_color_mem_configuration()->set_current_entry(1000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // Each iteration first establishes a good 720 dpi plot. The geometry left after the
        // failing establish can then be compared with that plot's 720, 7200, 7209 and 720.
        establish(720, VT_COLOR_RGB, {0, 254, 0, 25.4f});
        c.remove(*RasterDriverTestAccess::definition(device()));
        try {
            device().establish_configuration();
            ADD_FAILURE() << "no error";
        } catch (const VT_Error& e) {
            EXPECT_EQ(e.id(), 101);
            ASSERT_FALSE(e.contexts().empty());
            EXPECT_EQ(e.contexts()[0].str(), L"RASTER_Driver::establish_configuration");
            EXPECT_EQ(e.detail().str(), unit_detail());
            EXPECT_EQ(e.revision().str(), L"$Workfile: raster $ $Revision: 37 $");
        }
        EXPECT_EQ(device().dpi(), 720);
        EXPECT_EQ(RasterDriverTestAccess::print_width(device()), 7200);
        EXPECT_EQ(device().max_x(), 7209);
        EXPECT_EQ(device().max_y(), 720);
    }
}

// Palette set-up admits only the colour systems 0, 1 and 2; should the
// device hold any other, the page fails before anything is allocated or
// opened.
TEST_F(PageSetup, AnInvalidColourSystemFailsThePageBeforeItsRaster) {
    establish(360, VT_COLOR_RGB, {0, 10, 0, 10});
    // -1 and 3 lie just outside the admitted 0..2. The colour system is forced on the device after
    // establishing, so only begin_picture's own check can reject it.
    for (const int32_t system : {-1, 3}) {
        SCOPED_TRACE(system);
        RasterDriverTestAccess::set_color_system(device(), system);
        const int32_t counter = RasterDriverTestAccess::picture_counter(device());
        const VT_Severe_Error error = begin_picture_error();
        EXPECT_EQ(error.id(), 102);
        ASSERT_FALSE(error.contexts().empty());
        EXPECT_EQ(error.contexts()[0].str(), L"RASTER_Driver::begin_picture");
        EXPECT_EQ(error.detail().str(), L"Invalid color system or palette depth");
        // An unchanged counter, no image and a closed plotter output together show that the check
        // comes first, before any of these steps.
        EXPECT_EQ(RasterDriverTestAccess::picture_counter(device()), counter);
        EXPECT_EQ(device().raster().image(), nullptr);
        EXPECT_FALSE(device().plotter_io()->is_ready());
    }
}

TEST_F(PageSetup, ThePictureCounterSkipsZero) {
    establish(360, VT_COLOR_RGB, {0, 10, 0, 10});
    // Starting the counter at -1 means the next increment would give 0. The page must get 1
    // instead, and end_picture closes the page begun here.
    RasterDriverTestAccess::set_picture_counter(device(), -1);
    device().begin_picture(VT_Document_Info{});
    EXPECT_EQ(RasterDriverTestAccess::picture_counter(device()), 1);
    device().end_picture();
}

}  // namespace
