/*
 * Checks the nine hue sample points that ReadHueSamples reads from the H plane: their order, that
 * no point repeats, that each lies in the top-left quarter, and the values read after a reset and
 * after a grey picture is converted.
 */
#include <gtest/gtest.h>

#include <set>

#include "convert/ConvertRgbToHsi.h"
#include "workspace/ChannelPlanes.h"
#include "workspace/HueSamples.h"

using namespace ChannelPlanes;

TEST(HueSamples, ReadsTheNinePointsInBoxOrder)
{
    // Each sample holds its own position as x × 1000 + y, so every expected value names a point:
    // 100055 is column 100, row 55.
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y) H[x][y] = x * 1000.0 + y;
    const auto h = ReadHueSamples();
    const double expected[9] = {100055, 60051, 10023, 50050, 14018, 14050, 20101, 25016, 25027};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(h[k], expected[k]) << "Edit" << k + 1;
}

TEST(HueSamples, PointsAreDistinctAndInTheTopLeftQuarter)
{
    std::set<std::pair<int, int>> seen;
    for (auto p : HueSamplePoints) {
        EXPECT_LT(p.x, PlaneWidth / 2);
        EXPECT_LT(p.y, PlaneHeight / 2);
        // insert reports false for a point already seen, which catches a duplicate.
        EXPECT_TRUE(seen.insert({p.x, p.y}).second);
    }
}

TEST(HueSamples, AfterLoadAndAfterGrayConversion)
{
    // After a reset every sample is 255, and so is every hue read.
    ResetPlanes();
    for (double h : ReadHueSamples()) EXPECT_EQ(h, 255.0);
    // With R = G = B the picture is grey, and every hue sample converts to 0.
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y) R[x][y] = G[x][y] = B[x][y] = std::uint8_t(y);
    ConvertRgbToHsi();
    for (double h : ReadHueSamples()) EXPECT_EQ(h, 0.0);
}
