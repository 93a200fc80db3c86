/*
 * Checks VT_Palette's shared storage, stamps and bounds: a copy shares the block until one side
 * writes, each write takes its stamp from the global change counter, and indices outside 0 to 255
 * are ignored.
 */
#include <gtest/gtest.h>

#include "vexel/palette.h"

namespace {

TEST(Palette, CopiesShareTheBlockUntilOneWrites) {
    VT_Palette a;
    a.set_entry(0, 0xFF000000u);
    VT_Palette b(a);
    EXPECT_TRUE(a.shares_block_with(b));

    b.set_entry(1, 0xFF0000FFu);
    EXPECT_FALSE(a.shares_block_with(b));
    // size() reaches one past the highest entry set, so index 0 gives 1 and index 1 gives 2.
    EXPECT_EQ(a.size(), 1);
    EXPECT_EQ(b.size(), 2);
    EXPECT_EQ(a.entry(1), 0u);
    EXPECT_EQ(b.entry(1), 0xFF0000FFu);
    EXPECT_EQ(b.entry(0), 0xFF000000u);
}

TEST(Palette, WritesAreStampedFromTheGlobalChangeCounter) {
    VT_Palette p;
    p.set_entry(3, 1);
    const uint32_t first = p.stamp();
    EXPECT_EQ(first, VEXEL.change_counter());
    p.set_entry(4, 2);
    EXPECT_GT(p.stamp(), first);
}

TEST(Palette, AssignmentReleasesTheOldBlockAndIgnoresBadIndices) {
    VT_Palette a, b;
    a.set_entry(-1, 7);
    a.set_entry(256, 7);
    EXPECT_EQ(a.size(), 0);
    b.set_entry(0, 9);
    a = b;
    EXPECT_TRUE(a.shares_block_with(b));
    // Self-assignment must leave the entry in place.
    a = a;
    EXPECT_EQ(a.entry(0), 9u);
    a.set_size(300);
    EXPECT_EQ(a.size(), 256);
}

}  // namespace
