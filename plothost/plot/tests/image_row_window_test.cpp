// The rows of a drawing's image as the renderer reads them: decoded once
// when read from the top down, decoded again from the top only when a row
// above the window is asked for, and a clear error, not made-up pixels,
// when the data is damaged or the rows asked for do not exist.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "image_row_window.h"
#include "test_images.h"

namespace {

// A PNG whose pixel (x, y) is 0xFF000000 | y << 8 | x for x, y < 256.
svg::ImageData numbered_image(std::uint32_t width, std::uint32_t height, std::size_t keep_bytes = SIZE_MAX) {
    auto bytes = test_images::png(width, height, [](std::uint32_t x, std::uint32_t y) {
        return test_images::Rgba{0, static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x)};
    });
    if (keep_bytes < bytes.size()) bytes.resize(keep_bytes);
    svg::ImageData data;
    data.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    data.width = width;
    data.height = height;
    return data;
}

uint32_t numbered(uint32_t x, uint32_t y) { return 0xFF000000u | (y & 0xFF) << 8 | (x & 0xFF); }

TEST(ImageRowWindow, RowsFromTheTopDecodeOnce) {
    const svg::ImageData data = numbered_image(40, 200);
    ImageRowWindow window(data);
    std::vector<uint32_t> pixels(40 * 16);
    for (int32_t first = 0; first < 200; first += 16) {
        const int32_t count = std::min<int32_t>(16, 200 - first);
        ASSERT_TRUE(window.fill(first, count, pixels.data())) << window.error();
        for (int32_t i = 0; i < count; ++i)
            for (uint32_t x : {0u, 17u, 39u}) EXPECT_EQ(pixels[40 * i + x], numbered(x, first + i));
    }
    // Rows still in the window come from it.
    ASSERT_TRUE(window.fill(150, 1, pixels.data()));
    EXPECT_EQ(pixels[5], numbered(5, 150));
    EXPECT_EQ(window.decodings(), 1);
}

TEST(ImageRowWindow, ARowAboveTheWindowDecodesAgainFromTheTop) {
    // Wide enough that the window holds only a few of its rows.
    const uint32_t width = ImageRowWindow::window_bytes / 4 / 3;
    const svg::ImageData data = numbered_image(width, 20);
    ImageRowWindow window(data);
    std::vector<uint32_t> row(width);
    ASSERT_TRUE(window.fill(19, 1, row.data()));
    ASSERT_TRUE(window.fill(2, 1, row.data()));
    EXPECT_EQ(row[7], numbered(7, 2));
    EXPECT_EQ(window.decodings(), 2);
}

TEST(ImageRowWindow, DamagedDataAndMissingRowsAreErrors) {
    const svg::ImageData cut = numbered_image(64, 64, 120);
    ImageRowWindow damaged(cut);
    std::vector<uint32_t> pixels(64 * 64);
    EXPECT_FALSE(damaged.fill(0, 64, pixels.data()));
    EXPECT_NE(damaged.error().find("ends early"), std::string::npos) << damaged.error();
    EXPECT_FALSE(damaged.fill(0, 1, pixels.data()));  // and it stays failed

    ImageRowWindow outside(numbered_image(8, 8));
    EXPECT_FALSE(outside.fill(5, 4, pixels.data()));
    EXPECT_NE(outside.error().find("rows 5 to 8"), std::string::npos) << outside.error();
}

}  // namespace
