// Mipmap levels made on the CPU: sizes halve down to one pixel, an exact halving is the mean of
// four pixels, and odd sizes are sampled at each pixel's centre as a linear blit does.

#include "engine/render/mip_chain.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// One grey pixel a value, alpha opaque.
std::vector<uint8_t> Greys(const std::vector<int>& values) {
    std::vector<uint8_t> rgba;
    for (int v : values) rgba.insert(rgba.end(), {uint8_t(v), uint8_t(v), uint8_t(v), 255});
    return rgba;
}

std::vector<int> GreysOf(const MipLevel& level) {
    std::vector<int> out;
    for (size_t i = 0; i < level.rgba.size(); i += 4) {
        EXPECT_EQ(level.rgba[i], level.rgba[i + 1]);
        EXPECT_EQ(level.rgba[i + 3], 255);
        out.push_back(level.rgba[i]);
    }
    return out;
}

}  // namespace

TEST(MipChain, SizesHalveRoundingDownToOnePixel) {
    const int width = 800, height = 1000;
    const std::vector<uint8_t> rgba(size_t(width) * height * 4, 7);
    const std::vector<MipLevel> chain = MakeMipChain(width, height, rgba.data());
    const int widths[] = {400, 200, 100, 50, 25, 12, 6, 3, 1};
    const int heights[] = {500, 250, 125, 62, 31, 15, 7, 3, 1};
    ASSERT_EQ(chain.size(), 9u);
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i].width, widths[i]);
        EXPECT_EQ(chain[i].height, heights[i]);
        EXPECT_EQ(chain[i].rgba.size(), size_t(widths[i]) * heights[i] * 4);
        EXPECT_EQ(chain[i].rgba.front(), 7);  // a flat picture stays flat
    }
    EXPECT_TRUE(MakeMipChain(1, 1, rgba.data()).empty());
}

TEST(MipChain, AnExactHalvingIsTheRoundedMeanOfFourPixels) {
    // 4x2: the left square averages 0, 1, 4, 6 (2.75), the right 10, 10, 200, 201 (105.25).
    const std::vector<uint8_t> rgba = Greys({0, 1, 10, 10, 4, 6, 200, 201});
    const std::vector<MipLevel> chain = MakeMipChain(4, 2, rgba.data());
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(GreysOf(chain[0]), (std::vector<int>{3, 105}));
    EXPECT_EQ(GreysOf(chain[1]), (std::vector<int>{54}));
}

TEST(MipChain, OddSizesAreSampledAtEachPixelsCentre) {
    // 3 -> 1 falls on the middle pixel; 5 -> 2 on a quarter past pixels 0 and 3.
    EXPECT_EQ(GreysOf(MakeMipChain(3, 1, Greys({9, 100, 30}).data()).at(0)),
              (std::vector<int>{100}));
    const std::vector<MipLevel> five = MakeMipChain(5, 1, Greys({0, 40, 80, 120, 160}).data());
    ASSERT_EQ(five.size(), 2u);
    EXPECT_EQ(GreysOf(five[0]), (std::vector<int>{30, 130}));
    EXPECT_EQ(GreysOf(five[1]), (std::vector<int>{80}));
    // Each channel on its own.
    const std::vector<uint8_t> rgba = {255, 0, 0, 0, 0, 255, 0, 255};
    const std::vector<MipLevel> pair = MakeMipChain(2, 1, rgba.data());
    EXPECT_EQ(pair.at(0).rgba, (std::vector<uint8_t>{128, 128, 0, 128}));
}
