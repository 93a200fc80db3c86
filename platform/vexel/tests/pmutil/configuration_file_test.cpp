// Plotter configuration files: what is saved is what is loaded back.
#include <gtest/gtest.h>

#include "../pm/pm_test_support.h"
#include "pmutil/configuration_file.h"

namespace {

using pm_test::host_path;
using pm_test::Temp_Folder;

// A plotter with one source of two sizes, two resolution entries and two custom items.
void describe_plotter(VT_Std_Plotter_Capabilities& capabilities) {
    VT_Media_Capabilities media;
    media.add_source(L"P0", L"Roll Paper");
    media.add_size(L"P0", VT_Media_Description{L"A4_Roll_Paper_Portrait", L"A4", 1, {0, 204, 0, 291}});
    media.add_size(L"P0", VT_Media_Description{L"A3_Roll_Paper_Portrait", L"A3", 1, {0, 291, 0, 414}});
    capabilities.set_media_capabilities(&media);
    VT_ResColorMem_Capabilities resolutions;
    resolutions.add_entry({L"360", 360, 360, 256, VT_COLOR_INDEXED});
    resolutions.add_entry({L"720", 720, 720, 4, VT_COLOR_RGB});
    capabilities.set_res_color_mem_capabilities(&resolutions);
    VT_Custom_Capabilities custom;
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
    custom.add_item(L"Device_ID", VT_CUSTOM_LONG).set_data(VT_Custom_Data::make_long(0));
    custom.add_item(L"RASTER_ChangeColor", VT_CUSTOM_BOOLEAN).set_data(VT_Custom_Data::make_boolean(true));
    saved.set_custom_configuration(&custom);

    const auto file = folder / "plotter.cfg";
    ASSERT_TRUE(PM_save_plotter_configuration(host_path(file), saved));

    VT_Std_Plotter_Configuration loaded;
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
    ASSERT_NE(items->find(L"Device_ID"), nullptr);
    EXPECT_EQ(items->find(L"Device_ID")->get_data()->get_long(), 0);
    ASSERT_NE(items->find(L"RASTER_ChangeColor"), nullptr);
    EXPECT_TRUE(items->find(L"RASTER_ChangeColor")->get_data()->get_boolean());
}

}  // namespace
