// All 2^24 colours: what the working says is what the workspace holds, bit
// for bit. The hue it prints is the hue 轉換成HSI stores (through the hue
// table, which shares one entry among many colours) and the plain
// definition written here; S and I are the workspace's; the stored R, G, B
// are 轉回RGB's.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "convert/ConvertHsiToRgb.h"
#include "convert/ConvertRgbToHsi.h"
#include "convert/StrictFloat.h"
#include "explain/SampleWorking.h"
#include "workspace/ChannelPlanes.h"

using namespace ChannelPlanes;

namespace {

// The model's definition, written out apart from convert/.
double DefinedHue(int r8, int g8, int b8)
{
    const double r = r8, g = g8, b = b8;
    const double d = (r - g) * (r - g) + (r - b) * (g - b);
    const double theta = d == 0.0 ? 0.0 : std::acos(((r - g) + (r - b)) * 0.5 / std::sqrt(d)) * 180.0 / Pi;
    return b <= g ? theta : 360.0 - theta;
}

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(ExplainExact, EveryColourAsTheWorkspaceHoldsIt)
{
    constexpr int Colours = 1 << 24;
    int checked = 0;
    for (int first = 0; first < Colours; first += PlaneSamples) {
        for (int k = 0; k < PlaneSamples; ++k) {
            const int c = (first + k) % Colours;  // the last workspace wraps round
            const int x = k / PlaneHeight, y = k % PlaneHeight;
            R[x][y] = std::uint8_t(c >> 16);
            G[x][y] = std::uint8_t(c >> 8);
            B[x][y] = std::uint8_t(c);
        }
        ConvertRgbToHsi();
        for (int x = 0; x < PlaneWidth; ++x)
            for (int y = 0; y < PlaneHeight; ++y) {
                const ForwardWorking f = WorkForward(R[x][y], G[x][y], B[x][y]);
                ASSERT_EQ(Bits(f.hue.h), Bits(H[x][y])) << int(R[x][y]) << " " << int(G[x][y]) << " " << int(B[x][y]);
                ASSERT_EQ(Bits(f.hue.h), Bits(DefinedHue(R[x][y], G[x][y], B[x][y])));
                ASSERT_EQ(Bits(f.s), Bits(S[x][y]));
                ASSERT_EQ(f.i, I[x][y]);
            }
        // The way back from what the conversion stored, sample by sample, as
        // 轉回RGB stores it.
        static InverseWorking back[PlaneWidth][PlaneHeight];
        for (int x = 0; x < PlaneWidth; ++x)
            for (int y = 0; y < PlaneHeight; ++y) back[x][y] = WorkInverse(H[x][y], S[x][y], I[x][y]);
        ConvertHsiToRgb();
        for (int x = 0; x < PlaneWidth; ++x)
            for (int y = 0; y < PlaneHeight; ++y) {
                const auto& w = back[x][y].stored;
                ASSERT_EQ(w.r, R[x][y]);
                ASSERT_EQ(w.g, G[x][y]);
                ASSERT_EQ(w.b, B[x][y]);
                ++checked;
            }
    }
    EXPECT_GE(checked, Colours);
}

}  // namespace
