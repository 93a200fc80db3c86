// The test hooks that let the driver's tests reach its failure paths.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "image_test_support.h"
#include "pximaging/image.h"
#include "pximaging/image_context.h"
#include "pximaging/test_hooks.h"

namespace {

using namespace pximaging_test;
namespace hooks = Pixmo::test;

// Hooks are reset both before and after each test, so an armed hook cannot leak into another test,
// even when a test stops partway.
class TestHooksTest : public testing::Test {
protected:
    void SetUp() override { hooks::reset(); }
    void TearDown() override { hooks::reset(); }

    // Each call is one image creation as counted by failImageCreation: a 300x100 32-bit image with
    // clear 0.
    static std::unique_ptr<Pixmo::Image> image() { return makeImage(kFormats[2], 300, 100, 0); }
};

TEST_F(TestHooksTest, NthImageCreationAnswersNull) {
    // The count starts at 1: failImageCreation(3) fails only the third creation, and creations
    // succeed again afterwards, as the fourth true shows.
    hooks::failImageCreation(3);
    const std::vector<bool> created = {image() != nullptr, image() != nullptr,
                                       image() != nullptr, image() != nullptr};
    EXPECT_EQ(created, (std::vector<bool>{true, true, false, true}));
}

TEST_F(TestHooksTest, NextImageReportsItselfInvalid) {
    hooks::markNextImageInvalid();
    auto invalid = image();
    auto valid = image();
    ASSERT_NE(invalid, nullptr);
    ASSERT_NE(valid, nullptr);
    EXPECT_FALSE(invalid->isValid());
    EXPECT_TRUE(valid->isValid());
}

TEST_F(TestHooksTest, NthWriteContextAnswersNull) {
    auto target = image();
    ASSERT_NE(target, nullptr);
    // Write contexts are counted the same way: only the second one fails, and the image itself is
    // untouched.
    hooks::failWriteContext(2);
    auto first = makeWriter(*target);
    auto second = makeWriter(*target);
    auto third = makeWriter(*target);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);
}

// Arms all four hooks at count 1 and then resets them. Had any survived, the creation, the
// validity check, the context or the first tile write below would fail.
TEST_F(TestHooksTest, ResetDisarmsEveryHook) {
    hooks::failImageCreation(1);
    hooks::markNextImageInvalid();
    hooks::failWriteContext(1);
    hooks::failTileAllocation(1);
    hooks::reset();
    auto target = image();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->isValid());
    auto writer = makeWriter(*target);
    ASSERT_NE(writer, nullptr);
    writer->put32(0, 0, 5);
    EXPECT_EQ(target->get(0, 0), 5u);
    EXPECT_TRUE(target->isValid());
}

// A tile that cannot be allocated drops the write (a row write stops there)
// and leaves the image invalid; later writes go on working.
TEST_F(TestHooksTest, FailedTileAllocationDropsTheWriteAndInvalidatesTheImage) {
    using Write = void (*)(Pixmo::ImageContext&, int32_t column);
    // A single put32 and a four-pixel putRow, which must behave the same when a tile cannot be
    // allocated.
    const Write writes[] = {
        [](Pixmo::ImageContext& context, int32_t column) { context.put32(column, 0, 7); },
        [](Pixmo::ImageContext& context, int32_t column) {
            context.putRow(0, column, 4, packRow({7, 7, 7, 7}, 32).data());
        },
    };
    for (const Write write : writes) {
        auto target = image();
        ASSERT_NE(target, nullptr);
        auto writer = makeWriter(*target);
        // Column tileWidth is the first column of the second tile in the row, so the first write
        // allocates tile one and the armed failure hits the next tile.
        const int32_t nextTile = target->tileWidth();
        write(*writer, 0);
        hooks::failTileAllocation(1);
        write(*writer, nextTile);
        EXPECT_FALSE(target->isValid());
        // Only the first tile exists: the failed write made no tile, and the pixels it aimed at
        // read as the clear value 0.
        EXPECT_EQ(target->allocatedTileCount(), 1u);
        for (int32_t column = nextTile; column < nextTile + 4; ++column) {
            EXPECT_EQ(target->get(column, 0), 0u) << "column " << column;
        }
        EXPECT_EQ(target->get(0, 0), 7u);

        // The hook fired once, so the same write now allocates and lands, yet the image stays
        // invalid; a later success does not clear invalidity.
        write(*writer, nextTile);
        EXPECT_EQ(target->get(nextTile, 0), 7u);
        EXPECT_FALSE(target->isValid());
    }
}

}  // namespace
