// The workspace's round trip count (views, against the left panel's picture)
// and whole pictures' (convert, over rows) share one RoundTripCount: on the
// same pixels they must agree, as must the two forward conversions.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "convert/ConvertHsiToRgb.h"
#include "convert/ConvertRgbToHsi.h"
#include "convert/ConvertRows.h"
#include "platform/Graphics.h"
#include "views/PanelViews.h"
#include "workspace/ChannelPlanes.h"

using namespace ChannelPlanes;

namespace {

struct Pixels {
    TBitmap picture;                // the left panel's picture, the workspace's size
    std::vector<std::uint8_t> rgb;  // the same pixels as rows of triples
};

// Random colours, with runs of grays and of one colour (a cosine cache's
// repeated hues) among them.
Pixels RandomPixels(unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<TPixel> pixels(PlaneSamples);
    Pixels p;
    p.rgb.resize(3 * std::size_t(PlaneSamples));
    for (int k = 0; k < PlaneSamples; ++k) {
        int r = int(random() & 0xFF), g = int(random() & 0xFF), b = int(random() & 0xFF);
        if (k % 7 == 0) g = b = r;
        if (k % 11 == 0) r = 200, g = 30, b = 90;
        pixels[std::size_t(k)] = PixelOf(r, g, b);
        p.rgb[3 * std::size_t(k)] = std::uint8_t(r);
        p.rgb[3 * std::size_t(k) + 1] = std::uint8_t(g);
        p.rgb[3 * std::size_t(k) + 2] = std::uint8_t(b);
    }
    p.picture = TBitmap(PlaneWidth, PlaneHeight, std::move(pixels));
    return p;
}

class RoundTripCounts : public ::testing::TestWithParam<unsigned> {};

TEST_P(RoundTripCounts, WorkspaceAndRowsAgreeOnTheSamePixels)
{
    const Pixels p = RandomPixels(GetParam());
    // Row y of the picture is row y of the workspace: sample (x, y) is pixel y * width + x.
    for (int y = 0; y < PlaneHeight; ++y)
        for (int x = 0; x < PlaneWidth; ++x) {
            const std::size_t k = 3 * (std::size_t(y) * PlaneWidth + std::size_t(x));
            R[x][y] = p.rgb[k], G[x][y] = p.rgb[k + 1], B[x][y] = p.rgb[k + 2];
        }
    ConvertRgbToHsi();

    std::vector<double> h(PlaneSamples), s(PlaneSamples);
    std::vector<std::uint8_t> i(PlaneSamples);
    ConvertRgbRowsToHsi(p.rgb.data(), PlaneSamples, h.data(), s.data(), i.data());
    int differ = 0;
    for (int y = 0; y < PlaneHeight; ++y)
        for (int x = 0; x < PlaneWidth; ++x) {
            const std::size_t k = std::size_t(y) * PlaneWidth + std::size_t(x);
            if ((std::bit_cast<std::uint64_t>(h[k]) != std::bit_cast<std::uint64_t>(H[x][y]) ||
                 std::bit_cast<std::uint64_t>(s[k]) != std::bit_cast<std::uint64_t>(S[x][y]) || i[k] != I[x][y]) &&
                ++differ <= 5)
                ADD_FAILURE() << "forward differs at " << x << "," << y;
        }
    ASSERT_EQ(differ, 0);

    ConvertHsiToRgb();
    const RoundTripCount workspace = CountWorkspaceRoundTrip(p.picture);
    CosineCache cache;
    RoundTripCount rows;
    // In two pieces, added together as the whole steps add their bands.
    const std::size_t half = PlaneSamples / 2;
    CountRoundTrip(p.rgb.data(), h.data(), s.data(), i.data(), half, cache, rows);
    RoundTripCount rest;
    CountRoundTrip(p.rgb.data() + 3 * half, h.data() + half, s.data() + half, i.data() + half, PlaneSamples - half,
                   cache, rest);
    rows.Add(rest);

    EXPECT_EQ(rows.unchanged, workspace.unchanged);
    EXPECT_EQ(rows.offBy1, workspace.offBy1);
    EXPECT_EQ(rows.offBy2, workspace.offBy2);
    EXPECT_EQ(rows.offBy3OrMore, workspace.offBy3OrMore);
    EXPECT_EQ(rows.largest, workspace.largest);
    EXPECT_EQ(workspace.unchanged + workspace.offBy1 + workspace.offBy2 + workspace.offBy3OrMore,
              std::uint64_t(PlaneSamples));
    EXPECT_GT(workspace.offBy1, 0u) << "the pixels should exercise more than one count";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoundTripCounts, ::testing::Values(1u, 2u, 3u));

TEST(RoundTripCount, AddsSamplesAndCounts)
{
    RoundTripCount a;
    for (int off : {0, 0, 1, 2, 3, 7, 255}) a.Add(off);
    EXPECT_EQ(a.unchanged, 2u);
    EXPECT_EQ(a.offBy1, 1u);
    EXPECT_EQ(a.offBy2, 1u);
    EXPECT_EQ(a.offBy3OrMore, 3u);
    EXPECT_EQ(a.largest, 255);
    RoundTripCount b;
    b.Add(4);
    b.Add(a);
    EXPECT_EQ(b.unchanged, 2u);
    EXPECT_EQ(b.offBy3OrMore, 4u);
    EXPECT_EQ(b.largest, 255);
}

}  // namespace
