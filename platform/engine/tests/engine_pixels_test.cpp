// Tone curve of the page's gamma and colour density of the paper:
// v' = round(255 x (v / 255)^(gamma / 180)), then the ink 255 - v' scaled by
// density / 1024 (integer arithmetic, at most 255).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_harness.h"

namespace engine_test {
namespace {

struct ToneCase {
    int32_t gamma;
    int32_t density;
    std::vector<std::pair<int, int>> values;  // input, expected output
};

class EnginePixels : public EngineTest {
protected:
    // Prints grey inputs (R = G = B) on one row and answers what came out of
    // each channel of each pixel.
    std::vector<int> print_values(const std::vector<std::pair<int, int>>& values, int channels) {
        Bitmap row(static_cast<int>(values.size()), 1);
        for (size_t i = 0; i < values.size(); ++i) {
            const auto v = static_cast<uint8_t>(values[i].first);
            row.set(static_cast<int>(i), 0, v, v, v);
        }
        set_page_size(row.width, 1);
        output.clear();
        const DecodedPage page = print_page(row, 1);
        std::vector<int> out;
        for (int x = 0; x < row.width; ++x)
            for (int c = 0; c < channels; ++c) out.push_back(page.at(x, 0, c));
        return out;
    }
};

TEST_F(EnginePixels, GammaAndDensityAtSamplePoints) {
    const ToneCase cases[] = {
        {150, 1024, {{64, 81}, {128, 144}, {0, 0}, {255, 255}}},
        {220, 1024, {{64, 47}, {128, 110}, {200, 189}}},
        {180, 512, {{0, 128}, {100, 178}, {255, 255}}},
        {180, 1536, {{0, 0}, {128, 65}, {200, 173}}},
        {220, 1536, {{128, 38}}},
        {150, 512, {{30, 149}}},
        {180, 100, {{0, 128}, {100, 178}}},    // clamped to 512
        {180, 4000, {{128, 65}, {200, 173}}},  // clamped to 1536
    };
    for (const ToneCase& c : cases) {
        records.page.gamma = c.gamma;
        records.paper.color_density = c.density;
        const std::vector<int> out = print_values(c.values, 3);
        for (size_t i = 0; i < c.values.size(); ++i)
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_EQ(out[i * 3 + channel], c.values[i].second)
                    << "gamma " << c.gamma << ", density " << c.density << ", input "
                    << c.values[i].first << ", channel " << channel;
    }
}

TEST_F(EnginePixels, FactorySettingsPassEveryValueUnchanged) {
    std::vector<std::pair<int, int>> identity;
    for (int v = 0; v < 256; ++v) identity.emplace_back(v, v);
    const std::vector<int> out = print_values(identity, 3);
    for (int v = 0; v < 256; ++v) ASSERT_EQ(out[static_cast<size_t>(v) * 3], v);
}

TEST_F(EnginePixels, GreyPagesApplyTheCurveToTheGrey) {
    records.job.color_mode = 0;
    records.page.gamma = 220;
    records.paper.color_density = 768;
    Bitmap row(1, 1);
    row.set(0, 0, 255, 0, 255);  // grey (7650 + 2805) / 100 = 104
    set_page_size(1, 1);
    const DecodedPage page = print_page(row, 1);
    // tone: round(255 x (104 / 255)^(220 / 180)) = 85; ink 170 x 768 / 1024 = 127
    EXPECT_EQ(page.at(0, 0, 0), 128);
}

}  // namespace
}  // namespace engine_test
