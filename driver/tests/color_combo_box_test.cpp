// The colour boxes of the Custom Properties dialog: the entry and swatch a
// stored colour opens on, and colours chosen from the lists and from the
// host colour dialog of "color.dll".
#include <gtest/gtest.h>

#include "dialog_fixture.h"

namespace {

using ColorComboBox = DialogTest;

// The colour of the swatch drawn in the closed box's field.
COLORREF swatch_color(const win32ui::WindowState& box) {
    const RECT field = std::get<win32ui::ComboBox>(box.control).field;
    // The swatch is a square as tall as the field less two pixels above and below, starting two
    // pixels in, and its centre is read. For a field from top 0 to bottom 20, h is 16 and the
    // pixel is (left + 10, 10).
    const int h = field.bottom - field.top - 4;
    return box.surface.pixel(field.left + 2 + h / 2, (field.top + field.bottom) / 2);
}

// First in the program: once loaded, the library stays loaded for the
// rest of the process.
TEST_F(ColorComboBox, WithoutTheColourLibraryOtherColorsDoesNothing) {
    auto definition = make_definition(360, 256, printer_items({{L"RASTER_RGB_Swap1_IndexColor", 0x00FFFF}}));
    // Without the library, choosing Other Colors opens no colour dialog and shows no message, and
    // the box goes back to the entry of the stored colour.
    EXPECT_TRUE(run(definition, "select 1008 \"Other Colors\"\npress OK\n"));
    EXPECT_TRUE(win32ui::recorded_colour_dialogs().empty());
    EXPECT_TRUE(win32ui::recorded_message_boxes().empty());
    // Stored 0x00FFFF is the Yellow row, and OK writes it back unchanged.
    EXPECT_EQ(selected_text(1008), L"Yellow");
    EXPECT_EQ(item_value(*definition, L"RASTER_RGB_Swap1_IndexColor"), 0x00FFFF);
}

TEST_F(ColorComboBox, OpensOnTheEntryOfTheStoredColour) {
    struct Case {
        int box;
        long stored;
        const wchar_t* entry;
        COLORREF swatch;
    };
    // Box 1008 holds the eight standard colours and Other Colors, box 1004 only the eight. A
    // stored 0x0101FF therefore selects Other Colors with its own swatch in 1008 and no entry in
    // 1004, where CLR_INVALID skips the swatch check. Stored black opens on White and stored white
    // on Black.
    for (const Case test : {Case{1008, 0x000000, L"White", 0xFFFFFF}, Case{1008, 0xFFFFFF, L"Black", 0x000000},
                            Case{1008, 0x0101FF, L"Other Colors", 0x0101FF}, Case{1004, 0x00FF00, L"Green", 0x00FF00},
                            Case{1004, 0x0101FF, L"", CLR_INVALID}}) {
        // The cases share one body, so each failure is tagged with its box and its stored value in
        // hex.
        SCOPED_TRACE(testing::Message() << test.box << " " << std::hex << test.stored);
        // Each case starts from cleared win32ui records.
        win32ui::clear_recorded();
        auto definition = make_definition(
            360, 256,
            printer_items({{test.box == 1008 ? L"RASTER_RGB_Swap1_IndexColor" : L"RASTER_RGB_Compare1_IndexColor",
                            test.stored}}));
        EXPECT_TRUE(run(definition, "press OK\n"));
        EXPECT_EQ(selected_text(test.box), test.entry);
        EXPECT_EQ(std::get<win32ui::ComboBox>(state(test.box).control).items.size(), test.box == 1008 ? 9u : 8u);
        if (test.swatch != CLR_INVALID) {
            EXPECT_EQ(swatch_color(state(test.box)), test.swatch);
        }
        // A colour without an entry of its own is written back as it was.
        EXPECT_EQ(item_value(*definition, test.box == 1008 ? L"RASTER_RGB_Swap1_IndexColor"
                                                           : L"RASTER_RGB_Compare1_IndexColor"),
                  test.stored);
    }
}

TEST_F(ColorComboBox, ChoosingAStandardColourWritesItsStoredValue) {
    auto definition = make_definition(360, 256, printer_items());
    // Choosing Black stores 0xFFFFFF and choosing White stores 0x000000, the exchanged values, and
    // no colour dialog opens.
    EXPECT_TRUE(run(definition, "select 1004 \"Black\"\nselect 1010 \"White\"\npress OK\n"));
    EXPECT_EQ(item_value(*definition, L"RASTER_RGB_Compare1_IndexColor"), 0xFFFFFF);
    EXPECT_EQ(item_value(*definition, L"RASTER_RGB_Swap3_IndexColor"), 0x000000);
    EXPECT_TRUE(win32ui::recorded_colour_dialogs().empty());
}

struct PickCase {
    const char* name;
    long stored;
    const char* answer;
    int passed_index;
    long written;
    const wchar_t* entry;
};

// Trace: stored 0x000000 is host index 0, so 0 is passed, and answer 1 writes 0x0000FF, Red.
// Stored 0xFFFFFF passes 7, and answer 10 writes 0x0101FF, which has no standard row and so shows
// Other Colors. Stored 0x7F7FFF passes 11, its place in the host table.
const PickCase kPickCases[] = {
    {"index 1 is red", 0x000000, "answer 1\n", 0, 0x0000FF, L"Red"},
    {"index 7 is stored white", 0x0000FF, "answer 7\n", 1, 0x000000, L"White"},
    {"a cancelled pick keeps the colour", 0x0000FF, "cancel\n", 1, 0x0000FF, L"Red"},
    {"the same index keeps the colour", 0xFF0000, "answer 5\n", 5, 0xFF0000, L"Blue"},
    {"another index is an other colour", 0xFFFFFF, "answer 10\n", 7, 0x0101FF, L"Other Colors"},
    {"a stored other colour passes its index", 0x7F7FFF, "answer 1\n", 11, 0x0000FF, L"Red"},
};

TEST_F(ColorComboBox, OtherColorsPicksFromTheHostColourDialog) {
    install_color_library();
    for (const PickCase& test : kPickCases) {
        SCOPED_TRACE(test.name);
        win32ui::clear_recorded();
        auto definition = make_definition(360, 256, printer_items({{L"RASTER_RGB_Swap1_IndexColor", test.stored}}));
        EXPECT_TRUE(run(definition, std::string("select 1008 \"Other Colors\"\n") + test.answer + "press OK\n"));
        const auto dialogs = win32ui::recorded_colour_dialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        // The dialog opens on the host index of the stored colour and lists all 256 host colours.
        EXPECT_EQ(dialogs[0].current, test.passed_index);
        EXPECT_EQ(dialogs[0].colours.size(), 256u);
        EXPECT_EQ(item_value(*definition, L"RASTER_RGB_Swap1_IndexColor"), test.written);
        EXPECT_EQ(selected_text(1008), test.entry);
        // The swatch is the written value, except that black and white are exchanged.
        EXPECT_EQ(swatch_color(state(1008)), test.written == 0x000000 ? 0xFFFFFFu
                                             : test.written == 0xFFFFFF ? 0x000000u
                                                                        : static_cast<COLORREF>(test.written));
    }
}

TEST_F(ColorComboBox, ABoxWithoutItsItemPicksNothing) {
    install_color_library();
    // With these item flags the box gets no entries and the item is never written, so it keeps
    // kNoItemValue.
    auto definition = make_definition(
        360, 256, printer_items({{L"RASTER_RGB_Swap1_IndexColor", 0, false, true, false}}));
    EXPECT_TRUE(run(definition, "press OK\n"));
    EXPECT_TRUE(std::get<win32ui::ComboBox>(state(1008).control).items.empty());
    EXPECT_EQ(item_value(*definition, L"RASTER_RGB_Swap1_IndexColor"), kNoItemValue);
}

}  // namespace
