// Plotter configuration files: what is saved is what is loaded back, and
// values that the plotter does not take are refused naming the entry.
#include <gtest/gtest.h>

#include "../pm/pm_test_support.h"
#include "pmutil/configuration_file.h"

namespace {

using pm_test::host_path;
using pm_test::Temp_Folder;

// A plotter with one source of three sizes (one user-defined), two
// resolution entries and two custom items.
void describe_plotter(VT_Std_Plotter_Capabilities& capabilities) {
    // The area braces hold x1, x2, y1, y2. A4 declares 0 to 204 by 0 to 291, and the refused cases
    // below rely on those bounds.
    VT_Media_Capabilities media;
    media.add_source(L"P0", L"Roll Paper");
    media.add_size(L"P0", VT_Media_Description{L"A4_Roll_Paper_Portrait", L"A4", 1, {0, 204, 0, 291}});
    media.add_size(L"P0", VT_Media_Description{L"A3_Roll_Paper_Portrait", L"A3", 1, {0, 291, 0, 414}});
    // The user-defined size declares an area too, but the loader lets the user go beyond it, up to
    // a larger limit.
    media.add_size(L"P0", VT_Media_Description{L"User-Roll", L"user-defined", 1, {0, 210, 0, 297}});
    capabilities.set_media_capabilities(&media);
    VT_ResColorMem_Capabilities resolutions;
    // There are two resolution entries, so index 1 in the saved configuration names the second
    // one, 720.
    resolutions.add_entry({L"360", 360, 360, 256, VT_COLOR_INDEXED});
    resolutions.add_entry({L"720", 720, 720, 4, VT_COLOR_RGB});
    capabilities.set_res_color_mem_capabilities(&resolutions);
    VT_Custom_Capabilities custom;
    // These capability values differ from the values saved later, so a match after loading shows
    // that the value came from the file.
    custom.add_item(L"Device_ID", VT_CUSTOM_LONG).set_data(VT_Custom_Data::make_long(1));
    custom.add_item(L"RASTER_ChangeColor", VT_CUSTOM_BOOLEAN).set_data(VT_Custom_Data::make_boolean(false));
    capabilities.set_custom_capabilities(&custom);
}

TEST(ConfigurationFile, WhatIsSavedIsLoadedBack) {
    Temp_Folder folder;
    VT_Std_Plotter_Capabilities capabilities;
    describe_plotter(capabilities);

    VT_Std_Plotter_Configuration saved;
    VT_Media_Configuration media;
    media.set_media_source(L"P0");
    media.set_media_size(L"A3_Roll_Paper_Portrait");
    // Every value is exact in binary floating point, so exact equality holds after the round trip.
    // The area also fits inside A3's declared 0 to 291 by 0 to 414.
    media.set_printable_area({1.5f, 280.25f, 2.0f, 400.0f});
    media.set_copies(3);
    media.set_auto_cut(false);
    saved.set_media_configuration(&media);
    VT_ResColorMem_Configuration resolution;
    resolution.set_current_entry(1);
    saved.set_res_color_mem_configuration(&resolution);
    VT_Plotter_IO_Configuration io;
    io.set_port(L"/dev/usb/lp0");
    saved.set_io_configuration(&io);
    VT_Custom_Configuration custom;
    // Device_ID 0 and RASTER_ChangeColor true are the opposites of the capability values.
    custom.add_item(L"Device_ID", VT_CUSTOM_LONG).set_data(VT_Custom_Data::make_long(0));
    custom.add_item(L"RASTER_ChangeColor", VT_CUSTOM_BOOLEAN).set_data(VT_Custom_Data::make_boolean(true));
    saved.set_custom_configuration(&custom);

    const auto file = folder / "plotter.cfg";
    // Saving takes only the configuration. The capabilities are needed only to load and check it.
    ASSERT_TRUE(PM_save_plotter_configuration(host_path(file), saved));

    VT_Std_Plotter_Configuration loaded;
    // Loading checks the file against the capabilities and throws on a refused value instead of
    // returning.
    PM_load_plotter_configuration(host_path(file), capabilities, loaded);
    const auto loaded_media = loaded.get_media_configuration();
    ASSERT_TRUE(loaded_media);
    EXPECT_EQ(loaded_media->get_media_source().str(), L"P0");
    EXPECT_EQ(loaded_media->get_media_size().str(), L"A3_Roll_Paper_Portrait");
    const VT_Printable_Area area = loaded_media->get_printable_area();
    EXPECT_EQ((std::array<float, 4>{area.x1, area.x2, area.y1, area.y2}),
              (std::array<float, 4>{1.5f, 280.25f, 2.0f, 400.0f}));
    EXPECT_EQ(loaded_media->get_copies(), 3);
    EXPECT_FALSE(loaded_media->get_auto_cut());
    EXPECT_EQ(loaded.get_res_color_mem_configuration()->get_current_entry(), 1);
    EXPECT_EQ(loaded.get_io_configuration()->get_port().str(), L"/dev/usb/lp0");
    const auto items = loaded.get_custom_configuration();
    ASSERT_TRUE(items);
    // find answers null for a missing item. Checking first makes a missing item fail the test
    // instead of dereferencing null.
    ASSERT_NE(items->find(L"Device_ID"), nullptr);
    EXPECT_EQ(items->find(L"Device_ID")->get_data()->get_long(), 0);
    ASSERT_NE(items->find(L"RASTER_ChangeColor"), nullptr);
    EXPECT_TRUE(items->find(L"RASTER_ChangeColor")->get_data()->get_boolean());
}

}  // namespace

namespace {

// Reads the configuration of a file against describe_plotter's capabilities.
void load(const std::filesystem::path& file, VT_Std_Plotter_Configuration& configuration,
          const PM_Custom_Ranges& ranges = {}) {
    // Fresh capabilities are built on each call, so every load sees the same plotter.
    VT_Std_Plotter_Capabilities capabilities;
    describe_plotter(capabilities);
    PM_load_plotter_configuration(host_path(file), capabilities, configuration, ranges);
}

// Builds a configuration file's text. An empty area string leaves out printable_area, and custom
// holds the item lines, indented four spaces.
std::string configuration_text(const std::string& area, const std::string& custom,
                               const std::string& size = "A4_Roll_Paper_Portrait") {
    return "node configuration\n  text media_source = \"P0\"\n  text media_size = \"" + size +
           "\"\n  integer resolution = 0\n" + area + "  node custom\n" + custom + "  end\nend\n";
}

// Values are passed as text so that nan, inf and exponents appear just as the file would carry
// them.
std::string area_text(const char* x1, const char* x2, const char* y1, const char* y2) {
    return std::string("  node printable_area\n    real x1 = ") + x1 + "\n    real x2 = " + x2 +
           "\n    real y1 = " + y1 + "\n    real y2 = " + y2 + "\n  end\n";
}

TEST(ConfigurationFile, ValuesOutsideWhatThePlotterTakesAreRefusedNamingTheEntry) {
    // A4 roll paper prints 0 to 204 by 0 to 291 mm; Device_ID is declared 0 to 1.
    const PM_Custom_Ranges ranges = {{L"Device_ID", {0, 1}}};
    // Each case holds the file's area and custom lines, the expected problem text, and the media
    // size, which defaults to A4.
    const struct {
        std::string area;
        std::string custom;
        std::wstring problem;
        std::string size = "A4_Roll_Paper_Portrait";
    } cases[] = {
        {area_text("nan", "100", "0", "100"), "",
         L"real \\configuration\\printable_area\\x1 = nan must be from 0 to 204"},
        {area_text("0", "inf", "0", "100"), "",
         L"real \\configuration\\printable_area\\x2 = inf must be from 0 to 204"},
        {area_text("-5000", "100", "0", "100"), "",
         L"real \\configuration\\printable_area\\x1 = -5000 must be from 0 to 204"},
        {area_text("0", "100", "0", "1e30"), "",
         L"real \\configuration\\printable_area\\y2 = 1e+30 must be from 0 to 291"},
        {area_text("0", "100", "50", "50"), "", L"the printable area is empty"},
        {"", "    integer Device_ID = 99\n", L"integer \\configuration\\custom\\Device_ID = 99 must be from 0 to 1"},
        {area_text("0", "1e6", "0", "100"), "",
         L"real \\configuration\\printable_area\\x2 = 1e+06 must be from 0 to 100000", "User-Roll"},
        {"", "    integer Device_ID = -7\n", L"integer \\configuration\\custom\\Device_ID = -7 must be from 0 to 1"},
    };
    // A fresh folder for each case keeps one file from leaking into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area + c.custom);
        Temp_Folder folder;
        const auto file = folder.write("plotter.cfg", configuration_text(c.area, c.custom, c.size));
        VT_Std_Plotter_Configuration configuration;
        try {
            load(file, configuration, ranges);
            // Reaching this line means nothing was thrown, so the case failed.
            ADD_FAILURE() << "accepted";
        } catch (VT_Exception* thrown) {
            // The loader throws an exception by pointer, and unique_ptr deletes it.
            const std::unique_ptr<VT_Exception> error(thrown);
            EXPECT_EQ(error->id(), 103);
            // The detail is the file's host path, then ": ", then the problem. The problem names
            // the type, the full path and the parsed value, so 1e30 is printed as 1e+30. For
            // User-Roll the limit is 100000, not the declared area.
            EXPECT_EQ(error->detail().str(), host_path(file).str() + L": " + c.problem);
        }
    }
}

TEST(ConfigurationFile, ValuesWithinWhatThePlotterTakesAreRead) {
    Temp_Folder folder;
    const auto file = folder.write(
        "plotter.cfg", configuration_text(area_text("0", "204", "10.5", "291"), "    integer Device_ID = 1\n"));
    VT_Std_Plotter_Configuration configuration;
    // The bounds are inclusive: x2 at 204, y2 at 291 and Device_ID at 1 sit on the upper ends and
    // are accepted.
    load(file, configuration, {{L"Device_ID", {0, 1}}});
    const VT_Printable_Area area = configuration.get_media_configuration()->get_printable_area();
    EXPECT_EQ((std::array<float, 4>{area.x1, area.x2, area.y1, area.y2}), (std::array<float, 4>{0, 204, 10.5f, 291}));
    EXPECT_EQ(configuration.get_custom_configuration()->find(L"Device_ID")->get_data()->get_long(), 1);

    // A user-defined size is the user's to choose, beyond its declared area.
    const auto user =
        folder.write("user.cfg", configuration_text(area_text("0", "1117", "0", "20000"), "", "User-Roll"));
    VT_Std_Plotter_Configuration banner;
    // No ranges are given here. 1117 by 20000 goes beyond User-Roll's declared 210 by 297 but
    // stays within the 100000 limit that the refused case shows.
    load(user, banner);
    EXPECT_EQ(banner.get_media_configuration()->get_printable_area().y2, 20000.0f);
}

// The plotter configuration that the property-model format's description
// shows is one this reader takes.
TEST(ConfigurationFile, TheDocumentedExampleIsRead) {
    // The example is read from the format description itself, so this test fails if the documented
    // text changes to something the reader no longer takes.
    const std::string format = pm_test::read_bytes(PM_FORMAT_DESCRIPTION);
    const std::size_t heading = format.find("## Example: a plotter configuration");
    ASSERT_NE(heading, std::string::npos);
    // The fence opener "```pm\n" is 6 characters long. So start + 6 is the first line of the
    // example, and end - start - 6 is its length.
    const std::size_t start = format.find("```pm\n", heading);
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = format.find("```", start + 6);
    Temp_Folder folder;
    const auto file = folder.write("example.cfg", format.substr(start + 6, end - start - 6));
    VT_Std_Plotter_Configuration configuration;
    try {
        load(file, configuration);
        EXPECT_EQ(configuration.get_media_configuration()->get_copies(), 2);
    } catch (VT_Exception* thrown) {
        // The catch owns the exception, so it reports the detail and then deletes it.
        ADD_FAILURE() << VT_narrow(thrown->detail().view());
        delete thrown;
    }
}

}  // namespace
