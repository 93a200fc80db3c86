// Page rows turned into the print engine's pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "output/print_path_state.h"
#include "output/row_conversion.h"
#include "pximaging/data_model.h"
#include "pximaging/image.h"
#include "pximaging/image_context.h"

namespace {

using Pixels = std::vector<std::array<uint8_t, 4>>;

// A one-row image of `width` pixels of the given kind, written by `fill`,
// converted for `count` pixels.
template <class Fill>
Pixels convert(int bits_value, int channel_width, int bits, int32_t width, int32_t count, Fill fill) {
    std::unique_ptr<Pixmo::DataModel> model(Pixmo::DataModel::createPlain(bits_value, channel_width, 3));
    Pixmo::Pixel zero = model->makePixel();
    // Pixels that fill does not write keep this zeroed value, which the tests expect to print as
    // white paper.
    zero.setZero();
    const int32_t size[2] = {width, 1};
    std::unique_ptr<Pixmo::Image> image(Pixmo::Image::create(size, *model, zero, 5));
    std::unique_ptr<Pixmo::ImageContext> context(image->makeWriteContext(1, 4));
    fill(*context);
    std::unique_ptr<Pixmo::RowReader> rows(image->makeRowReader(0));
    // Only count pixels are converted: in the first test 12 of the row's 40 pixels, so the rest of
    // the row is ignored.
    Pixels out(static_cast<std::size_t>(count));
    // The arrays in out lie back to back, so a pointer to the first pixel gives the converter room
    // for count four-byte pixels.
    EXPECT_TRUE(convert_next_row(*rows, bits, count, out.front().data()));
    EXPECT_FALSE(convert_next_row(*rows, bits, count, out.front().data()));  // no row left
    return out;
}

constexpr std::array<uint8_t, 4> kWhite{255, 255, 255, 0}, kBlack{0, 0, 0, 0};

TEST(RowConversion, ABitonalBitIsBlackInkFromTheMostSignificantBit) {
    // Only x 0 gets bit 1, which must print black; the unwritten bits stay 0 and print white.
    const Pixels out = convert(0, 1, 1, 40, 12, [](Pixmo::ImageContext& c) { c.put1(0, 0, 1); });
    EXPECT_EQ(out[0], kBlack);
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_EQ(out[i], kWhite) << i;
}

TEST(RowConversion, RGBUndoesTheBlackAndWhiteExchangeAndMakesGreys) {
    const auto fill = [](Pixmo::ImageContext& c) {
        c.put32(0, 0, 0x00000000u);  // stored 0,0,0: white paper
        c.put32(1, 0, 0xFFFFFFFFu);  // stored 255,255,255: black
        c.put32(2, 0, 0x000A141Eu);  // red 30, green 20, blue 10
        c.put32(3, 0, 0x00404040u);  // grey 64 stays
    };
    // The grayscale settings are shared state, so they are reset before and after converting to
    // keep this test and others independent.
    print_path_state().grayscale = {};
    Pixels out = convert(3, 32, 24, 4, 4, fill);
    EXPECT_EQ(out, (Pixels{kWhite, kBlack, {30, 20, 10, 0}, {64, 64, 64, 0}}));

    print_path_state().grayscale.rgb = true;
    out = convert(3, 32, 24, 4, 4, fill);
    print_path_state().grayscale = {};
    // The weights are 30, 59 and 11 percent: 30*30 + 20*59 + 10*11 = 2190, and integer division by
    // 100 gives 21.
    EXPECT_EQ(out, (Pixels{kWhite, kBlack, {21, 21, 21, 0}, {64, 64, 64, 0}}));  // (900 + 1180 + 110) / 100
}

TEST(RowConversion, IndicesPrintThroughThePaletteRGBTable) {
    PaletteRGBTable& table = print_path_state().palette_rgb;
    // The palette table is shared state too, so it is copied here and restored before the check.
    const PaletteRGBTable saved = table;
    table[0] = {255, 255, 255};
    table[3] = {1, 2, 3};
    const Pixels out = convert(1, 8, 8, 3, 3, [](Pixmo::ImageContext& c) { c.put8(1, 0, 3); });
    table = saved;
    EXPECT_EQ(out, (Pixels{kWhite, {1, 2, 3, 0}, kWhite}));
}

}  // namespace
