// Parts that are looked up by key while a model description is loaded:
// custom item lists by name and input/output abilities by pair. A
// description may declare any number of them, so both keep an index beside
// their list; these cases check that the index and the list agree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plotcfg/custom_items.h"
#include "plotcfg/plotter_parts.h"

namespace {

constexpr int kMany = 2000;

VT_String item_name(int i) { return VT_String(L"Item_" + std::to_wstring(i)); }

TEST(CustomItemList, FindsEveryItemByNameAndAddsANameOnce) {
    VT_Custom_Capabilities items;
    for (int i = 0; i < kMany; ++i) items.add_item(item_name(i), VT_CUSTOM_LONG).set_data(VT_Custom_Data::make_long(i));
    // Adding a name again answers the item already there, whatever the type asked.
    VT_Custom_Item& again = items.add_item(item_name(7), VT_CUSTOM_BOOLEAN);
    EXPECT_EQ(again.type(), VT_CUSTOM_LONG);
    EXPECT_EQ(&again, items.find(item_name(7)));
    ASSERT_EQ(items.items().size(), static_cast<std::size_t>(kMany));

    for (int i = 0; i < kMany; ++i) {
        const VT_Custom_Item* found = items.find(item_name(i));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found, &items.items()[i]) << i;
        EXPECT_EQ(found->get_data()->get_long(), i);
    }
    EXPECT_EQ(items.find(L"Item_"), nullptr);
    EXPECT_EQ(items.find(L"item_1"), nullptr);  // names are compared exactly
}

TEST(CustomItemList, ACopyFindsItsOwnItems) {
    VT_Custom_Capabilities items;
    items.add_item(L"Device_ID", VT_CUSTOM_LONG).set_data(VT_Custom_Data::make_long(1));
    items.add_item(L"RASTER_ChangeColor", VT_CUSTOM_BOOLEAN);
    const std::unique_ptr<VT_Custom_Capabilities> copy(items.clone());
    copy->add_item(L"Color8Mode", VT_CUSTOM_LONG);

    EXPECT_EQ(copy->find(L"RASTER_ChangeColor"), &copy->items()[1]);
    EXPECT_EQ(copy->find(L"Color8Mode"), &copy->items()[2]);
    EXPECT_EQ(items.find(L"Color8Mode"), nullptr);
    EXPECT_EQ(items.find(L"RASTER_ChangeColor"), &items.items()[1]);
}

TEST(PlotterIoCapabilities, KeepsEachPairOnceInTheOrderEnabled) {
    VT_Plotter_IO_Capabilities io;
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i < kMany; ++i) {
        io.enable(i % 7, i);
        expected.emplace_back(i % 7, i);
        io.enable(0, 0);  // enabled once, in its first place
    }
    EXPECT_EQ(io.abilities(), expected);
    constexpr int kLate = kMany - 2;
    EXPECT_TRUE(io.is_enabled(kLate % 7, kLate));
    EXPECT_FALSE(io.is_enabled((kLate + 1) % 7, kLate));

    const std::unique_ptr<VT_Plotter_IO_Capabilities> copy(io.clone());
    copy->enable(5, 4);
    EXPECT_TRUE(copy->is_enabled(5, 4));
    EXPECT_FALSE(io.is_enabled(5, 4));
    EXPECT_EQ(copy->abilities().size(), expected.size() + 1);
}

}  // namespace
