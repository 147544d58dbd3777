// The exact round trip over every 8-bit colour, beside the specified one: a
// program of its own, so that the other tests do not wait for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "convert/ConvertHsiToRgb.h"
#include "convert/HsiOfColor.h"
#include "convert/HueTable.h"
#include "edit/ExactRoundTrip.h"

namespace {

// Every colour comes back as it was. Each component's real value lands within
// 0.0025 of its whole number, far from the 0.5 where rounding would go the
// other way: the residue of pi held as 3.1416 in single precision, since the
// formulas' 60, 120, 240 and 360 degrees are then not quite the circle's
// (with the true pi it is 8e-12). The specified round trip, on the same H
// and S, loses what its truncations lose.
TEST(ExactRoundTrip, EveryColourComesBack)
{
    PrepareHueTable();
    std::uint64_t changed = 0, specifiedUnchanged = 0;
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
                const RgbReal specified = HsiToRgbReal(HueOf(R, G, B), SaturationOf(R, G, B), IntensityOf(R, G, B));
                specifiedUnchanged += StoreSample(specified.r) == r && StoreSample(specified.g) == g &&
                                      StoreSample(specified.b) == b;
            }
    EXPECT_EQ(changed, 0u) << first.str();
    EXPECT_LT(farthest, 0.01);
    // What the README states: how few colours the specified round trip keeps.
    std::printf("exact round trip: %llu of 16777216 changed; farthest real value from its whole number %.3g\n"
                "specified round trip: %llu of 16777216 unchanged\n",
                static_cast<unsigned long long>(changed), farthest,
                static_cast<unsigned long long>(specifiedUnchanged));
}

}  // namespace
