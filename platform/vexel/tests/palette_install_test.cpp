/*
 * Checks VT_Palette::install against a palette filled with a marker colour. The cube's colours
 * land on entries from the base index on, and the palette grows to hold them. A copy that shared
 * the entries keeps its own, and the stamp takes the latest change number. Every refusal answers
 * false and leaves both the entries and the stamp unchanged.
 */
#include <gtest/gtest.h>

#include "vexel/palette.h"
#include "vexel/test_hooks.h"

namespace {

// A palette whose every entry holds a marker colour, so that a test sees
// exactly which entries an install changed.
class PaletteInstall : public ::testing::Test {
protected:
    static constexpr uint32_t marker = 0x12345678u;

    void SetUp() override {
        // Setting every entry also makes the palette's size equal to its capacity.
        for (int index = 0; index < VT_Palette::capacity; ++index) palette.set_entry(index, marker);
    }
    // Disarms the install hook so that a case which armed it cannot fail an install in a later
    // test.
    void TearDown() override { vexel_test::fail_palette_install(0); }

    void expect_unchanged(const char* what) const {
        for (int index = 0; index < VT_Palette::capacity; ++index)
            ASSERT_EQ(palette.entry(index), marker) << what << ", entry " << index;
    }

    VT_Palette palette;
};

TEST_F(PaletteInstall, FillsTheEntriesFromTheBaseIndexOnWithTheCubesColours) {
    const VT_Color_Cube cube({6, 6, 6}, 1.0f, 1);
    // before shares the palette's block until the install copies it.
    const VT_Palette before(palette);
    ASSERT_TRUE(palette.install(cube));

    EXPECT_EQ(palette.entry(0), marker);
    // Entries 1 to 216 hold cube positions 0 to 215.
    for (int index = 1; index <= 216; ++index) EXPECT_EQ(palette.entry(index), cube.color(index - 1)) << index;
    EXPECT_EQ(palette.entry(217), marker);
    EXPECT_EQ(palette.entry(1), 0xFF000000u);
    EXPECT_EQ(palette.entry(216), 0xFFFFFFFFu);
    // A copy that shared the entries keeps them.
    EXPECT_FALSE(before.shares_block_with(palette));
    EXPECT_EQ(before.entry(1), marker);
    EXPECT_EQ(palette.stamp(), VEXEL.change_counter());
}

TEST_F(PaletteInstall, AnInstallGrowsThePaletteToHoldTheCube) {
    VT_Palette empty;
    // Eight colours from base 4 fill entries 4 to 11, so the size becomes 12 and entry 11 is
    // white.
    ASSERT_TRUE(empty.install(VT_Color_Cube({2, 2, 2}, 1.0f, 4)));
    EXPECT_EQ(empty.size(), 12);
    EXPECT_EQ(empty.entry(11), 0xFFFFFFFFu);
}

TEST_F(PaletteInstall, ACubeEndingAtTheLastEntryFits) {
    // 4 x 8 x 8 = 256 colours at base 0 fill every entry from 0 to 255.
    const VT_Color_Cube cube({4, 8, 8}, 1.0f, 0);
    ASSERT_TRUE(palette.install(cube));
    EXPECT_EQ(palette.entry(255), 0xFFFFFFFFu);
    EXPECT_EQ(palette.entry(0), 0xFF000000u);
}

struct Refusal {
    const char* what;
    VT_Int_RGB levels;
    int base;
    int failing_install;
};

TEST_F(PaletteInstall, ARefusedInstallFailsAndChangesNothing) {
    const Refusal cases[] = {
        {"invalid cube", {6, 6, 1}, 1, 0},
        {"one entry past the palette", {4, 8, 8}, 1, 0},
        {"negative base", {2, 2, 2}, -1, 0},
        {"base past the palette", {2, 2, 2}, 256, 0},
        {"failure made by the test hook", {6, 6, 6}, 1, 1},
    };
    for (const Refusal& c : cases) {
        // Zero leaves the hook disarmed for the cases that do not use it.
        vexel_test::fail_palette_install(c.failing_install);
        const uint32_t stamp = palette.stamp();
        EXPECT_FALSE(palette.install(VT_Color_Cube(c.levels, 1.0f, c.base))) << c.what;
        // An unchanged stamp shows that no copy or stamp was made before the refusal.
        EXPECT_EQ(palette.stamp(), stamp) << c.what;
        expect_unchanged(c.what);
    }
}

TEST_F(PaletteInstall, TheHookFailsTheNthInstallOnceAndZeroDisarmsIt) {
    const VT_Color_Cube cube({2, 2, 2}, 1.0f, 0);
    // Refuses the second install from now only.
    vexel_test::fail_palette_install(2);
    EXPECT_TRUE(palette.install(cube));
    EXPECT_FALSE(palette.install(cube));
    EXPECT_TRUE(palette.install(cube));

    vexel_test::fail_palette_install(1);
    // Zero disarms a hook that is already armed.
    vexel_test::fail_palette_install(0);
    EXPECT_TRUE(palette.install(cube));
}

}  // namespace
