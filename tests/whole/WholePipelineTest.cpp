// The whole pipeline's work as a taker of bands sees it: only the planes it
// wants are computed, in the precision it wants, the same whatever the
// threads; and without H the hue table is never prepared.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "convert/HsiOfColor.h"
#include "tests/support/CaseName.h"
#include "convert/HueTable.h"
#include "whole/PlaneFiles.h"
#include "whole/WholePipeline.h"

namespace {

// A picture in memory of every kind of colour: 300 x 700 of them, so that
// there are many bands.
class MemoryRows final : public RgbRowSource {
public:
    int Width() const override { return 300; }
    int Height() const override { return 700; }
    void Read(std::uint8_t* rgb, int rows) override
    {
        for (const int end = row_ + rows; row_ < end; ++row_)
            for (int x = 0; x < Width(); ++x, rgb += 3) {
                const std::uint32_t c = Colour(x, row_);
                rgb[0] = std::uint8_t(c >> 16), rgb[1] = std::uint8_t(c >> 8), rgb[2] = std::uint8_t(c);
            }
    }
    static std::uint32_t Colour(int x, int y) { return std::uint32_t(x * 7919 + y * 104729) * 2654435761u >> 8; }

private:
    int row_ = 0;
};

// Wants `planes` in double or single precision; checks every sample of what
// it is handed against the per-colour functions, and, unless the round trip
// needs all three planes, that nothing else was computed.
class CheckingTaker final : public PlaneFiles {
public:
    CheckingTaker(PlaneSet planes, bool single, bool roundtrip = false)
        : planes_(planes), single_(single), roundtrip_(roundtrip)
    {
    }
    bool SinglePrecision() const override { return single_; }
    PlaneSet Wanted() const override { return planes_; }
    void Write(const PlaneBand& band) override
    {
        const bool real = !single_;
        const PlaneSet given{real ? band.h != nullptr : band.h32 != nullptr, real ? band.s != nullptr : band.s32 != nullptr,
                             band.i != nullptr};
        const bool other = (real ? band.h32 || band.s32 : band.h || band.s) ||
                           planes_.h != given.h || planes_.s != given.s || planes_.i != given.i;
        if ((planes_.h && !given.h) || (planes_.s && !given.s) || (planes_.i && !given.i)) missing_ = true;
        if (!roundtrip_ && other) other_ = true;
        for (int y = 0; y < band.rows; ++y)
            for (int x = 0; x < band.width; ++x) {
                const std::size_t k = std::size_t(y) * std::size_t(band.width) + std::size_t(x);
                const std::uint32_t c = MemoryRows::Colour(x, row_ + y);
                const auto r = std::uint8_t(c >> 16), g = std::uint8_t(c >> 8), b = std::uint8_t(c);
                if (planes_.h && !Same(band.h, band.h32, k, HueOf(r, g, b))) ++differ_;
                if (planes_.s && !Same(band.s, band.s32, k, SaturationOf(r, g, b))) ++differ_;
                if (planes_.i && band.i[k] != IntensityOf(r, g, b)) ++differ_;
            }
        row_ += band.rows;
    }
    void Commit() override { committed_ = true; }

    std::string Wrong() const
    {
        return std::string(missing_ ? "a plane wanted is missing; " : "") +
               (other_ ? "handed planes not wanted; " : "") + (differ_ ? std::to_string(differ_) + " samples differ; " : "") +
               (row_ != 700 ? "handed " + std::to_string(row_) + " rows; " : "") +
               (committed_ ? "" : "not committed");
    }

private:
    bool Same(const double* real, const float* single, std::size_t k, double want) const
    {
        if (!single_) return std::bit_cast<std::uint64_t>(real[k]) == std::bit_cast<std::uint64_t>(want);
        return std::bit_cast<std::uint32_t>(single[k]) == std::bit_cast<std::uint32_t>(static_cast<float>(want));
    }

    PlaneSet planes_;
    bool single_, roundtrip_;
    int row_ = 0;
    long differ_ = 0;
    bool missing_ = false, other_ = false;
    bool committed_ = false;
};

struct WorkCase {
    const char* name;
    PlaneSet planes;
    bool single;
    bool roundtrip;
};
void PrintTo(const WorkCase& c, std::ostream* os) { *os << c.name; }

const WorkCase kWork[] = {
    {"all", {true, true, true}, false, false},
    {"all single", {true, true, true}, true, false},
    {"h", {true, false, false}, false, false},
    {"h single", {true, false, false}, true, false},
    {"s single", {false, true, false}, true, false},
    {"i", {false, false, true}, false, false},
    {"s and i", {false, true, true}, false, false},
    {"h and i single with the round trip", {true, false, true}, true, true},
    {"i with the round trip", {false, false, true}, false, true},
};

class Work : public ::testing::TestWithParam<WorkCase> {};

TEST_P(Work, OnlyThePlanesWantedInThePrecisionWanted)
{
    const WorkCase& c = GetParam();
    for (const int threads : {1, 2, 3}) {
        SCOPED_TRACE(threads);
        MemoryRows rows;
        CheckingTaker taker(c.planes, c.single, c.roundtrip);
        WholeOptions options;
        options.threads = threads;
        options.roundtrip = c.roundtrip;
        const RoundTripCount trip = ConvertWhole(rows, taker, options);
        EXPECT_EQ(taker.Wrong(), "");
        EXPECT_EQ(trip.unchanged + trip.offBy1 + trip.offBy2 + trip.offBy3OrMore, c.roundtrip ? 300u * 700u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Planes, Work, ::testing::ValuesIn(kWork), CaseName{});

// Whether any entry of either hue table has been computed.
bool HueTableTouched()
{
    for (const double entry : HueTable::negatedTheta)
        if (std::bit_cast<std::uint64_t>(entry) != 0) return true;
    for (const float hue : HueTable::hue32)
        if (std::bit_cast<std::uint32_t>(hue) != 0) return true;
    return false;
}

// S and I need no arc cosine: without H the hue table (130,816 of them) is
// not even prepared, on any number of threads. Each run in a process of its
// own, whose table starts empty.
TEST(HueTable, PreparedOnlyForH)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [](PlaneSet planes, bool single, int threads) {
        MemoryRows rows;
        CheckingTaker taker(planes, single);
        WholeOptions options;
        options.threads = threads;
        ConvertWhole(rows, taker, options);
        std::exit(taker.Wrong().empty() ? HueTableTouched() ? 3 : 0 : 1);
    };
    for (const int threads : {1, 2, 3}) {
        EXPECT_EXIT(run({false, false, true}, false, threads), ::testing::ExitedWithCode(0), "") << threads;
        EXPECT_EXIT(run({false, true, true}, true, threads), ::testing::ExitedWithCode(0), "") << threads;
        // The check sees a table that was prepared, either precision.
        EXPECT_EXIT(run({true, false, false}, true, threads), ::testing::ExitedWithCode(3), "") << threads;
        EXPECT_EXIT(run({true, true, false}, false, threads), ::testing::ExitedWithCode(3), "") << threads;
    }
}

}  // namespace
