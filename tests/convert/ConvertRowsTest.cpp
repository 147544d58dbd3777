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

// One entry per 8-bit red, green, blue triple: 2^24 = 16,777,216 colours.
constexpr int Colours = 1 << 24;

// Comparing bit patterns makes equality exact, so 0.0 and -0.0 count as different and a NaN can
// still match itself.
std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Every colour, as red, green, blue triples.
std::vector<std::uint8_t> EveryColour()
{
    // Colour c sits at index c, with its three bytes at 3c, 3c+1 and 3c+2.
    std::vector<std::uint8_t> rgb(3 * std::size_t(Colours));
    for (int c = 0; c < Colours; ++c) {
        // Each conversion keeps only the low eight bits, so c = 65,793 (1·65536 + 1·256 + 1) gives
        // red 1, green 1 and blue 1.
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
                // u and v each run from -255 to 255, so the row min(u,v)+255 runs from 0 to 510
                // and the column is |u−v| = |b−g|. For example, r=10, g=0, b=5 gives u=10 and v=5,
                // which is row 260, column 5.
                const int u = r - g, v = r - b;
                const double stored = HueTable::negatedTheta[(std::min(u, v) + 255) * HueTable::Gaps + std::abs(u - v)];
                // An all-zero bit pattern counts as an entry not yet filled. Every miss is
                // counted, but only the first five are printed.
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
    // Piece sizes grow as p·3+1 (1, 4, 13, 40, …), so the pieces start at 0, 1, 5, 18 and so on,
    // and rows are split at many different widths.
    for (std::size_t at = 0; at < std::size_t(Colours); at += piece, piece = piece * 3 + 1) {
        // Clips the last piece to the colours left so that the final call stays in bounds.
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

// Any choice of planes and precisions: each plane asked for is the
// per-colour result (rounded to nearest where single precision), over every
// colour, whatever the others; the planes not asked for are left alone.
TEST(WholeRows, ChosenPlanesOfEveryColourInEitherPrecision)
{
    const std::vector<std::uint8_t> rgb = EveryColour();
    std::vector<double> h(Colours), s(Colours);
    std::vector<float> h32(Colours), s32(Colours);
    std::vector<std::uint8_t> i(Colours);
    struct Choice {
        const char* name;
        HsiRows out;
    };
    // A null pointer in HsiRows means that plane is not asked for. The fields go h, s, i, h32,
    // s32, matching how the check below reads c.out.
    const Choice choices[] = {
        {"all in single precision", {nullptr, nullptr, i.data(), h32.data(), s32.data()}},
        {"both precisions", {h.data(), s.data(), nullptr, h32.data(), s32.data()}},
        {"h", {h.data(), nullptr, nullptr, nullptr, nullptr}},
        {"h in single precision", {nullptr, nullptr, nullptr, h32.data(), nullptr}},
        {"s in single precision and i", {nullptr, nullptr, i.data(), nullptr, s32.data()}},
        {"s", {nullptr, s.data(), nullptr, nullptr, nullptr}},
        {"i", {nullptr, nullptr, i.data(), nullptr, nullptr}},
        {"h and i", {h.data(), nullptr, i.data(), nullptr, nullptr}},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        // What is not asked for must keep these.
        std::fill(h.begin(), h.end(), -1.0);
        std::fill(s.begin(), s.end(), -1.0);
        std::fill(h32.begin(), h32.end(), -1.0f);
        std::fill(s32.begin(), s32.end(), -1.0f);
        std::fill(i.begin(), i.end(), std::uint8_t{7});
        ConvertRgbRows(rgb.data(), Colours, c.out);
        int wrong = 0;
        // The scan stops once five colours are wrong, which keeps a broken choice from printing
        // millions of failures.
        for (int colour = 0; colour < Colours && wrong < 5; ++colour) {
            const auto r = std::uint8_t(colour >> 16), g = std::uint8_t(colour >> 8), b = std::uint8_t(colour);
            const std::size_t k = std::size_t(colour);
            const double hue = HueOf(r, g, b), saturation = SaturationOf(r, g, b);
            // Each single-precision plane is checked against static_cast<float> of the
            // double-precision per-colour result, compared bit for bit.
            const bool ok = Bits(h[k]) == Bits(c.out.h ? hue : -1.0) && Bits(s[k]) == Bits(c.out.s ? saturation : -1.0) &&
                            std::bit_cast<std::uint32_t>(h32[k]) ==
                                std::bit_cast<std::uint32_t>(c.out.h32 ? static_cast<float>(hue) : -1.0f) &&
                            std::bit_cast<std::uint32_t>(s32[k]) ==
                                std::bit_cast<std::uint32_t>(c.out.s32 ? static_cast<float>(saturation) : -1.0f) &&
                            i[k] == (c.out.i ? IntensityOf(r, g, b) : 7);
            if (!ok && ++wrong <= 5) ADD_FAILURE() << int(r) << "," << int(g) << "," << int(b);
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The round trip's count against HsiToRgbReal and StoreSample, colour by
// colour, over every colour.
TEST(WholeRows, RoundTripCountOfEveryColour)
{
    PrepareHueTable();
    const std::vector<std::uint8_t> rgb = EveryColour();
    std::vector<double> h(Colours), s(Colours);
    std::vector<std::uint8_t> i(Colours);
    // The forward conversion runs in one call over all colours and gives the input for the
    // round-trip count.
    ConvertRgbRowsToHsi(rgb.data(), Colours, h.data(), s.data(), i.data());
    CosineCache cache;
    RoundTripCount got;
    CountRoundTrip(rgb.data(), h.data(), s.data(), i.data(), Colours, cache, got);
    RoundTripCount want;
    for (std::size_t k = 0; k < std::size_t(Colours); ++k) {
        const RgbReal back = HsiToRgbReal(h[k], s[k], i[k]);
        // off is the largest channel error after storing. Stored 12,200,31 against the original
        // 12,198,30 gives off = 2, which goes to offBy2.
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
    // Each colour falls into exactly one of the four buckets, so the counts must add up to all
    // 2^24 colours.
    EXPECT_EQ(got.unchanged + got.offBy1 + got.offBy2 + got.offBy3OrMore, std::uint64_t(Colours));
}

}  // namespace
