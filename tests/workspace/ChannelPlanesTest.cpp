/*
 * Checks the shared workspace planes: that ResetPlanes sets every sample of all six planes to 255,
 * that each plane is stored column by column as [x][y], and how PackColor places red, green and
 * blue in a 32-bit value.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "workspace/ChannelPlanes.h"
#include "platform/TColor.h"

using namespace ChannelPlanes;

TEST(ChannelPlanes, ResetFillsAllSixPlanesWith255)
{
    // Non-255 values go in first, one double plane and one byte plane, so the test fails if
    // ResetPlanes leaves either kind untouched.
    std::fill_n(&H[0][0], PlaneSamples, 1.5);
    std::fill_n(&R[0][0], PlaneSamples, std::uint8_t{7});
    ResetPlanes();
    auto all255 = [](const auto& plane) {
        return std::all_of(&plane[0][0], &plane[0][0] + PlaneSamples, [](auto v) { return v == 255; });
    };
    EXPECT_TRUE(all255(R));
    EXPECT_TRUE(all255(G));
    EXPECT_TRUE(all255(B));
    EXPECT_TRUE(all255(H));
    EXPECT_TRUE(all255(S));
    EXPECT_TRUE(all255(I));
}

TEST(ChannelPlanes, ColumnMajorLayout)
{
    static_assert(PlaneSamples == 162432);
    // The last sample is 422 × 384 + 383 = 162431, so the planes are 423 columns of 384 samples,
    // with no padding between columns.
    EXPECT_EQ(&R[422][383] - &R[0][0], 162431);
    EXPECT_EQ(&H[1][0] - &H[0][0], PlaneHeight);  // a column's samples lie together
    // The size equals the sample count, so R holds one byte per sample.
    EXPECT_EQ(sizeof(R), std::size_t{162432});
}

TEST(PackColor, PacksRedLowAndUnpacksIgnoringTheTopByte)
{
    EXPECT_EQ(PackColor(255, 0, 0), 0x0000FFu);
    EXPECT_EQ(PackColor(0, 255, 0), 0x00FF00u);
    EXPECT_EQ(PackColor(0, 0, 255), 0xFF0000u);
    // Red goes in the low byte and blue in the third: 0x12, 0x34, 0x56 pack to 0x563412.
    EXPECT_EQ(PackColor(0x12, 0x34, 0x56), 0x563412u);
    EXPECT_EQ(RedOf(0xFFFFFFFFu), 255);
    EXPECT_EQ(GreenOf(0xFFFFFFFFu), 255);
    EXPECT_EQ(BlueOf(0xFFFFFFFFu), 255);
    // The unpackers ignore the top byte, here 0xAA.
    EXPECT_EQ(RedOf(0xAA563412u), 0x12);
    EXPECT_EQ(GreenOf(0xAA563412u), 0x34);
    EXPECT_EQ(BlueOf(0xAA563412u), 0x56);
}
