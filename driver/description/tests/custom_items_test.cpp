/*
 * Checks the custom item catalogue: CustomItemNames holds exactly the expected names in the
 * expected order. It also checks that the background-colour and change-colour names stay outside
 * the catalogue, and that paper_setting_item_name returns the catalogue's own entry for the 360 or
 * 720 dpi item.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "description/custom_items.h"

namespace {

TEST(CustomItemNames, CatalogueListsEveryNameInItsOrder) {
    const std::vector<std::wstring> expected = {
        L"RASTER_Draw2Black",
        L"RASTER_ConvertColor1",
        L"RASTER_ConvertColor2",
        L"RASTER_ConvertColor3",
        L"RASTER_RGB_Compare1_IndexColor",
        L"RASTER_RGB_Compare2_IndexColor",
        L"RASTER_RGB_Compare3_IndexColor",
        L"RASTER_RGB_Swap1_IndexColor",
        L"RASTER_RGB_Swap2_IndexColor",
        L"RASTER_RGB_Swap3_IndexColor",
        L"Device_ID",
        L"PaperKindMode_mk",
        L"PaperKindMode_pk",
        L"ColorCorrectMode",
        L"CartrigeOpt",
        L"Color8Mode",
        L"GammaMode_360",
        L"BothSideProcess_360",
        L"CutAdjustMode_360",
        L"FeedOffset_360",
        L"InkDensity_360",
        L"PathDelayTime_360",
        L"PaperThick_360",
        L"VacuumIndex_360",
        L"PlatenGapMode_360",
        L"GammaMode_720",
        L"BothSideProcess_720",
        L"CutAdjustMode_720",
        L"FeedOffset_720",
        L"InkDensity_720",
        L"PathDelayTime_720",
        L"PaperThick_720",
        L"VacuumIndex_720",
        L"PlatenGapMode_720",
    };
    // Copying into wide strings compares text rather than pointers and shows any difference in
    // order or count.
    const std::vector<std::wstring> names(CustomItemNames.begin(), CustomItemNames.end());
    EXPECT_EQ(names, expected);
}

TEST(CustomItemNames, BackColorAndChangeColorAreSeparateNames) {
    EXPECT_EQ(std::wstring(Item_RASTER_RGB_Back_Color), L"RASTER_RGB_Back_Color");
    EXPECT_EQ(std::wstring(Item_RASTER_ChangeColor), L"RASTER_ChangeColor");
    // Neither separate name may appear anywhere in the catalogue.
    for (const wchar_t* name : CustomItemNames) {
        EXPECT_NE(std::wstring(name), Item_RASTER_RGB_Back_Color);
        EXPECT_NE(std::wstring(name), Item_RASTER_ChangeColor);
    }
}

// 360 selects the 360 dpi items, any other resolution the 720 dpi items; the
// names are the catalogue's own entries.
TEST(CustomItemNames, PaperSettingItemsAreNamedPerResolution) {
    struct Case {
        PaperSettingItem item;
        std::int32_t resolution;
        const wchar_t* name;
        std::size_t catalogue_index;
    };
    // Indices 16 to 24 hold the nine 360 dpi items and 25 to 33 the nine 720 dpi items. The
    // resolutions 300 and 0 show that anything but 360 takes the 720 dpi names.
    const Case cases[] = {
        {PaperSettingItem::GammaMode, 360, L"GammaMode_360", 16},
        {PaperSettingItem::PlatenGapMode, 360, L"PlatenGapMode_360", 24},
        {PaperSettingItem::GammaMode, 720, L"GammaMode_720", 25},
        {PaperSettingItem::PaperThick, 720, L"PaperThick_720", 31},
        {PaperSettingItem::VacuumIndex, 300, L"VacuumIndex_720", 32},
        {PaperSettingItem::PlatenGapMode, 0, L"PlatenGapMode_720", 33},
    };
    for (const Case& c : cases) {
        const wchar_t* name = paper_setting_item_name(c.item, c.resolution);
        EXPECT_EQ(std::wstring(name), c.name);
        // Pointers are compared, so the function must return the catalogue's string itself, not an
        // equal copy; the name labels a failing case.
        EXPECT_EQ(name, CustomItemNames[c.catalogue_index]) << c.name;
    }
}

}  // namespace
