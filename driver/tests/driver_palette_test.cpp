// The palette of the custom-properties dialogs: made once, and only for a
// display whose system palette has 256 entries. It lives as long as the
// module, so it has a test program of its own.
#include <gtest/gtest.h>

#include <array>

#include "properties/driver_palette.h"
#include "win32_ui.h"

namespace {

struct Entry {
    int index;
    PALETTEENTRY expected;
};

TEST(DriverPalette, IsMadeOnceForAPaletteDisplay) {
    CDC display;
    display.Attach(GetDC(nullptr));
    win32ui::set_palette_display(false);
    create_driver_palette(display);
    EXPECT_EQ(driver_palette(), nullptr);

    win32ui::set_palette_display(true);
    create_driver_palette(display);
    CPalette* const made = driver_palette();
    ASSERT_NE(made, nullptr);
    create_driver_palette(display);
    EXPECT_EQ(driver_palette(), made);

    std::array<PALETTEENTRY, 256> entries{};
    ASSERT_EQ(GetPaletteEntries(*made, 0, 256, entries.data()), 256u);
    std::array<PALETTEENTRY, 256> system{};
    ASSERT_EQ(GetSystemPaletteEntries(display, 0, 256, system.data()), 256u);
    for (const int index : {0, 9, 246, 255}) {
        EXPECT_EQ(entries[index].peRed, system[index].peRed) << index;
        EXPECT_EQ(entries[index].peGreen, system[index].peGreen) << index;
        EXPECT_EQ(entries[index].peBlue, system[index].peBlue) << index;
        EXPECT_EQ(entries[index].peFlags, system[index].peFlags) << index;
    }
    // The cube varies blue fastest, then green, then red; the greys follow it.
    for (const Entry entry : {Entry{10, {0, 0, 0, PC_NOCOLLAPSE}}, Entry{11, {0, 0, 51, PC_NOCOLLAPSE}},
                              Entry{16, {0, 51, 0, PC_NOCOLLAPSE}}, Entry{46, {51, 0, 0, PC_NOCOLLAPSE}},
                              Entry{225, {255, 255, 255, PC_NOCOLLAPSE}}, Entry{226, {0, 0, 0, PC_NOCOLLAPSE}},
                              Entry{232, {80, 80, 80, PC_NOCOLLAPSE}}, Entry{245, {255, 255, 255, PC_NOCOLLAPSE}}}) {
        const PALETTEENTRY& got = entries[entry.index];
        EXPECT_EQ(got.peRed, entry.expected.peRed) << entry.index;
        EXPECT_EQ(got.peGreen, entry.expected.peGreen) << entry.index;
        EXPECT_EQ(got.peBlue, entry.expected.peBlue) << entry.index;
        EXPECT_EQ(got.peFlags, entry.expected.peFlags) << entry.index;
    }
    ReleaseDC(nullptr, display.Detach());
    win32ui::set_palette_display(false);
}

}  // namespace
