// The whole steps' conversion of rows, in a process of its own so that the
// hue table starts empty, as in hsi-cli.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "convert/ConvertHsiToRgb.h"
#include "convert/ConvertRows.h"
#include "convert/HsiOfColor.h"
#include "convert/HueTable.h"
#include "convert/StoreSample.h"

namespace {

constexpr int Colours = 1 << 24;

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Every colour, as red, green, blue triples.
std::vector<std::uint8_t> EveryColour()
{
    std::vector<std::uint8_t> rgb(3 * std::size_t(Colours));
    for (int c = 0; c < Colours; ++c) {
        rgb[3 * std::size_t(c)] = std::uint8_t(c >> 16);
        rgb[3 * std::size_t(c) + 1] = std::uint8_t(c >> 8);
        rgb[3 * std::size_t(c) + 2] = std::uint8_t(c);
    }
    return rgb;
}

// Threads may only read the table: after PrepareHueTable, every entry a
// colour looks up must be there already, so no look-up ever writes.
TEST(WholeRows, PreparedTableHoldsEveryEntryAColourNeeds)
{
    PrepareHueTable();
    int missing = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                const int u = r - g, v = r - b;
                const double stored = HueTable::negatedTheta[(std::min(u, v) + 255) * HueTable::Gaps + std::abs(u - v)];
                if (Bits(stored) == 0 && ++missing <= 5) ADD_FAILURE() << r << "," << g << "," << b;
            }
    EXPECT_EQ(missing, 0);
}

TEST(WholeRows, EveryColourGivesThePerColourResultsBitForBit)
{
    PrepareHueTable();
    const std::vector<std::uint8_t> rgb = EveryColour();
    std::vector<double> h(Colours), s(Colours);
    std::vector<std::uint8_t> i(Colours);
    // In uneven pieces, as bands of any width come.
    std::size_t piece = 1;
    for (std::size_t at = 0; at < std::size_t(Colours); at += piece, piece = piece * 3 + 1) {
        piece = std::min(piece, std::size_t(Colours) - at);
        ConvertRgbRowsToHsi(rgb.data() + 3 * at, piece, h.data() + at, s.data() + at, i.data() + at);
    }
    int wrong = 0;
    for (int c = 0; c < Colours; ++c) {
        const auto r = std::uint8_t(c >> 16), g = std::uint8_t(c >> 8), b = std::uint8_t(c);
        const std::size_t k = std::size_t(c);
        if ((Bits(h[k]) != Bits(HueOf(r, g, b)) || Bits(s[k]) != Bits(SaturationOf(r, g, b)) ||
             i[k] != IntensityOf(r, g, b)) &&
            ++wrong <= 5)
            ADD_FAILURE() << int(r) << "," << int(g) << "," << int(b) << ": H " << h[k] << " S " << s[k];
    }
    EXPECT_EQ(wrong, 0);
}

// The round trip's count against HsiToRgbReal and StoreSample, colour by
// colour, over every colour.
TEST(WholeRows, RoundTripCountOfEveryColour)
{
    PrepareHueTable();
    const std::vector<std::uint8_t> rgb = EveryColour();
    std::vector<double> h(Colours), s(Colours);
    std::vector<std::uint8_t> i(Colours);
    ConvertRgbRowsToHsi(rgb.data(), Colours, h.data(), s.data(), i.data());
    CosineCache cache;
    RoundTripCount got;
    CountRoundTrip(rgb.data(), h.data(), s.data(), i.data(), Colours, cache, got);
    RoundTripCount want;
    for (std::size_t k = 0; k < std::size_t(Colours); ++k) {
        const RgbReal back = HsiToRgbReal(h[k], s[k], i[k]);
        const int off = std::max({std::abs(StoreSample(back.r) - rgb[3 * k]), std::abs(StoreSample(back.g) - rgb[3 * k + 1]),
                                  std::abs(StoreSample(back.b) - rgb[3 * k + 2])});
        (off == 0 ? want.unchanged : off == 1 ? want.offBy1 : off == 2 ? want.offBy2 : want.offBy3OrMore) += 1;
        want.largest = std::max(want.largest, off);
    }
    EXPECT_EQ(got.unchanged, want.unchanged);
    EXPECT_EQ(got.offBy1, want.offBy1);
    EXPECT_EQ(got.offBy2, want.offBy2);
    EXPECT_EQ(got.offBy3OrMore, want.offBy3OrMore);
    EXPECT_EQ(got.largest, want.largest);
    EXPECT_EQ(got.unchanged + got.offBy1 + got.offBy2 + got.offBy3OrMore, std::uint64_t(Colours));
}

}  // namespace
