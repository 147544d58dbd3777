// The exact round trip over every 8-bit colour, beside the program's own and
// each of its two truncations alone: a program of its own, so that the other
// tests do not wait for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "convert/HsiKernels.h"
#include "convert/HsiOfColor.h"
#include "convert/HueCosines.h"
#include "convert/HueTable.h"
#include "convert/StoreSample.h"
#include "edit/ExactRoundTrip.h"

namespace {

// Every colour comes back as it was. Each component's real value lands within
// 0.0025 of its whole number, far from the 0.5 where rounding would go the
// other way: the residue of pi held as 3.1416 in single precision, since the
// formulas' 60, 120, 240 and 360 degrees are then not quite the circle's
// (with the true pi it is 8e-12).
//
// The program's round trip, on the same H and S, keeps 341,127 colours; with
// the intensity kept real but the components truncated, 1,024,093; with the
// intensity truncated but the components rounded, 8,382,218; with neither
// truncation, even in single precision, all of them. The README states these.
TEST(ExactRoundTrip, EveryColourComesBack)
{
    PrepareHueTable();
    std::uint64_t changed = 0;
    std::uint64_t kept[2][2] = {};  // [intensity real][components rounded], single precision
    double farthest = 0.0;
    std::ostringstream first;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                const auto R = std::uint8_t(r), G = std::uint8_t(g), B = std::uint8_t(b);
                const RgbTriple<double> real = ExactRoundTripReal(R, G, B);
                farthest = std::max({farthest, std::abs(real.r - r), std::abs(real.g - g), std::abs(real.b - b)});
                const RgbTriple<std::uint8_t> back = ExactRoundTrip(R, G, B);
                if (back.r != r || back.g != g || back.b != b) {
                    if (++changed <= 20)
                        first << "(" << r << ", " << g << ", " << b << ") -> (" << int(back.r) << ", "
                              << int(back.g) << ", " << int(back.b) << ")\n";
                }
                const double h = HueOf(R, G, B), s = SaturationOf(R, G, B);
                const HueCosines cosines = CosinesOf(h);
                for (int realI = 0; realI < 2; ++realI) {
                    const double i = realI ? (r + g + b) / 3.0 : double(IntensityOf(R, G, B));
                    const SectorComponents c = ComponentsOf(i, s, cosines.cosAngle, cosines.cosRest);
                    const RgbTriple<float> p = PlaceInSector(SectorOf(h), c.smallest, c.fromAngle, c.third);
                    const auto truncated = [](float v) { return int(StoreSample(v)); };
                    const auto rounded = [](float v) { return int(std::floor(double(v) + 0.5)); };
                    kept[realI][0] += truncated(p.r) == r && truncated(p.g) == g && truncated(p.b) == b;
                    kept[realI][1] += rounded(p.r) == r && rounded(p.g) == g && rounded(p.b) == b;
                }
            }
    EXPECT_EQ(changed, 0u) << first.str();
    EXPECT_LT(farthest, 0.01);
    EXPECT_EQ(kept[0][0], 341127u);   // the program's round trip
    EXPECT_EQ(kept[1][0], 1024093u);  // only the components truncated
    EXPECT_EQ(kept[0][1], 8382218u);  // only the intensity truncated
    EXPECT_EQ(kept[1][1], 16777216u);
    std::printf("exact round trip: %llu of 16777216 changed; farthest real value from its whole number %.3g\n",
                static_cast<unsigned long long>(changed), farthest);
}

}  // namespace
