// The rules of the edits, the selection and the exact round trip, each
// against cases worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "convert/ConvertHsiToRgb.h"
#include "convert/StoreSample.h"
#include "edit/ColourRange.h"
#include "edit/ExactRoundTrip.h"
#include "edit/HsiEdit.h"
#include "tests/support/CaseName.h"
#include "workspace/ChannelPlanes.h"

using namespace ChannelPlanes;

namespace {

// ---- the hue rotated -----------------------------------------------------------

struct HueCase {
    // Each case gives RotatedHue's two inputs and the exact double it must return; the comparison
    // is exact, so a single rounding step off fails.
    const char* name;
    double h, degrees, rotated;
};

// Googletest picks up this overload when it prints a parameter, so a failing case is reported by
// its name instead of its raw bytes.
void PrintTo(const HueCase& c, std::ostream* os) { *os << c.name; }

// Worked by hand, for example 45.25 - 405 = -359.75, and adding 360 gives 0.25; 330 + 30 lands on
// 360, which the circle reports as 0.
const HueCase kHues[] = {
    {"within the circle", 10, 30, 40},
    {"past 360 wraps", 350, 30, 20},
    {"onto 360 is 0", 330, 30, 0},
    {"below 0 wraps", 10, -30, 340},
    {"to exactly 0", 30, -30, 0},
    {"half a turn back", 0, -180, 180},
    {"more than a turn back", 45.25, -405, 0.25},
    {"a whole turn", 123.5, 360, 123.5},
    {"fractions", 359.5, 0.5, 0},
    // The remainder -2^-45 plus 360 rounds to 360 itself: the circle's 0.
    {"a hair below 0", std::nextafter(180.0, 0.0), -180, 0},
    // The sum in double is 360 already.
    {"a sum rounding to 360", 359.75, std::nextafter(0.25, 0.0), 0},
    {"the last double below 360", std::nextafter(360.0, 0.0), 0, std::nextafter(360.0, 0.0)},
};

class RotatedHueTest : public ::testing::TestWithParam<HueCase> {};

// Besides the exact value, every case must land in [0, 360), including the ones where rounding
// could push a result onto 360.
TEST_P(RotatedHueTest, IsTheRemainderOnTheCircle)
{
    const HueCase& c = GetParam();
    const double rotated = RotatedHue(c.h, c.degrees);
    EXPECT_EQ(rotated, c.rotated);
    EXPECT_GE(rotated, 0.0);
    EXPECT_LT(rotated, 360.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotatedHueTest, ::testing::ValuesIn(kHues), CaseName{});

// ---- saturation and intensity scaled --------------------------------------------

struct ScaleCase {
    // One shape serves both tables: for intensities, value and scaled hold whole levels in doubles
    // and are converted when compared.
    const char* name;
    double value, factor, scaled;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

// The factor multiplies and the result is capped at 1 (0.8 x 1.5 = 1.2 gives 1.0); 0.3 x 3.0 is
// 0.8999999999999999 in double and must stay that, with no rounding to 0.9.
const ScaleCase kSaturations[] = {
    {"half again", 0.5, 1.5, 0.75},
    {"capped at 1", 0.8, 1.5, 1.0},
    {"exactly 1", 0.5, 2.0, 1.0},
    {"to gray", 0.25, 0.0, 0.0},
    {"the product's double", 0.3, 3.0, 0.8999999999999999},
    {"unchanged", 0.123456789, 1.0, 0.123456789},
};

class SaturationTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SaturationTest, IsScaledAndCapped)
{
    EXPECT_EQ(ScaledSaturation(GetParam().value, GetParam().factor), GetParam().scaled);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaturationTest, ::testing::ValuesIn(kSaturations), CaseName{});

const ScaleCase kIntensities[] = {
    {"a fifth more", 100, 1.2, 120},
    {"capped at 255", 200, 1.5, 255},
    {"a half rounds up", 5, 0.5, 3},
    {"one and a half rounds up", 3, 0.5, 2},
    {"below a half rounds down", 1, 0.49, 0},
    {"to black", 7, 0.0, 0},
    {"black stays", 0, 3.0, 0},
    {"white stays", 255, 1.0, 255},
    {"hundredths as the slider gives them", 37, 1.01, 37},  // 37.37 -> 37
    {"times three", 85, 3.0, 255},
};

class IntensityTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(IntensityTest, IsScaledRoundedAndCapped)
{
    const ScaleCase& c = GetParam();
    // Both sides are compared as int so that googletest prints numbers rather than characters;
    // every value in the table fits a byte exactly.
    EXPECT_EQ(int(ScaledIntensity(std::uint8_t(c.value), c.factor)), int(c.scaled));
}

INSTANTIATE_TEST_SUITE_P(Cases, IntensityTest, ::testing::ValuesIn(kIntensities), CaseName{});

// ---- the equalization -------------------------------------------------------------

struct EqualizationCase {
    const char* name;
    // Levels not listed in counts hold zero samples; map lists only the levels checked, not the
    // whole table.
    std::vector<std::pair<int, std::uint64_t>> counts;  // level, samples
    std::vector<std::pair<int, int>> map;               // level, what it becomes
};

void PrintTo(const EqualizationCase& c, std::ostream* os) { *os << c.name; }

const EqualizationCase kEqualizations[] = {
    // n = 10, c_min = 2: (5 - 2) x 255 / 8 = 95.625 -> 96; (10 - 2) x 255 / 8 = 255.
    {"three levels", {{10, 2}, {20, 3}, {30, 5}}, {{10, 0}, {15, 0}, {20, 96}, {25, 96}, {30, 255}, {255, 255}}},
    // n = 3, c_min = 1: 1 x 255 / 2 = 127.5, a half: up to 128.
    {"a half rounds up", {{0, 1}, {1, 1}, {2, 1}}, {{0, 0}, {1, 128}, {2, 255}}},
    // n = 4, c_min = 3: 0 -> 0, 255 -> 255.
    {"two levels", {{100, 3}, {101, 1}}, {{99, 0}, {100, 0}, {101, 255}}},
    // c_min = n: nothing changes.
    {"one intensity", {{77, 162432}}, {{0, 0}, {76, 76}, {77, 77}, {78, 78}, {255, 255}}},
    {"no samples", {}, {{0, 0}, {128, 128}, {255, 255}}},
    // n = 162432 over all 256 levels alike (634 each, 198 more at 0): c_min = 832,
    // level 128 has 832 + 128 x 634 = 81984 at or below: 81152 x 255 / 161600 = 128.05... -> 128.
    {"the whole workspace", {{0, 832}, {1, 634}, {128, 634}}, {}},
};

class EqualizationTest : public ::testing::TestWithParam<EqualizationCase> {};

TEST_P(EqualizationTest, MapsAsWorkedByHand)
{
    const EqualizationCase& c = GetParam();
    // Value-initialised, so every level starts at zero and only the listed ones are set below.
    IntensityCounts counts{};
    // This case's pairs are not used: its histogram, all 256 levels at 634 and 198 more at level
    // 0, is built here instead.
    if (std::string(c.name) == "the whole workspace") {
        counts.fill(634);
        counts[0] += 198;
        const auto map = EqualizationOf(counts);
        EXPECT_EQ(int(map[0]), 0);
        EXPECT_EQ(int(map[128]), 128);
        EXPECT_EQ(int(map[255]), 255);
        // Beyond the three levels checked, the map never decreases from one level to the next for
        // this histogram.
        EXPECT_TRUE(std::is_sorted(map.begin(), map.end()));
        return;
    }
    for (const auto& [level, n] : c.counts) counts[level] = n;
    const auto map = EqualizationOf(counts);
    for (const auto& [level, to] : c.map) EXPECT_EQ(int(map[level]), to) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Cases, EqualizationTest, ::testing::ValuesIn(kEqualizations), CaseName{});

// ---- the clamped rebuild and the edit of the workspace ------------------------------

struct ClampCase {
    const char* name;
    // v is the float before storing, stored is what ClampSample makes of it, and outside is
    // whether OutsideSample counts it as leaving the gamut.
    float v;
    int stored;
    bool outside;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

const ClampCase kClamps[] = {
    {"inside", 127.9f, 127, false},
    {"just below 0 truncates to 0", -0.99f, 0, false},
    {"-1 is below", -1.0f, 0, true},
    {"far below", -3000.5f, 0, true},
    {"just below 256 truncates to 255", 255.99f, 255, false},
    {"256 is above", 256.0f, 255, true},
    {"far above", 1e9f, 255, true},
    {"not a number", std::numeric_limits<float>::quiet_NaN(), 0, true},
};

class ClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampTest, HoldsToTheGamutAndSaysWhenOutside)
{
    EXPECT_EQ(int(ClampSample(GetParam().v)), GetParam().stored);
    EXPECT_EQ(OutsideSample(GetParam().v), GetParam().outside);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClampTest, ::testing::ValuesIn(kClamps), CaseName{});

void FillPlanes(double h, double s, std::uint8_t i)
{
    std::fill_n(&H[0][0], PlaneSamples, h);
    std::fill_n(&S[0][0], PlaneSamples, s);
    std::fill_n(&I[0][0], PlaneSamples, i);
}

// Both ends at once: H 0, S 2, I 100 has red 500.0017, blue -100 and green
// -100.0017 (pi 3.1416 makes cos 60 degrees 0.4999979): red held at 255,
// the others at 0, every sample counted once. 轉回RGB keeps the low eight
// bits instead: 244, 156, 156.
TEST(ClampedRebuild, HoldsBothEndsAndCountsSamples)
{
    FillPlanes(0.0, 2.0, 100);
    S[7][9] = 0.0;  // gray 100: inside
    // Only the gray sample stays in the gamut, so every other sample is counted: PlaneSamples - 1.
    EXPECT_EQ(ConvertHsiToRgbClamped(), PlaneSamples - 1);
    EXPECT_EQ(int(R[0][0]), 255);
    EXPECT_EQ(int(G[0][0]), 0);
    EXPECT_EQ(int(B[0][0]), 0);
    EXPECT_EQ(int(R[7][9]), 100);
    ConvertHsiToRgb();
    EXPECT_EQ(int(R[0][0]), 244);
    EXPECT_EQ(int(G[0][0]), 156);
    EXPECT_EQ(int(B[0][0]), 156);
}

// Each rule in its order, then the arithmetic of 轉回RGB: where nothing
// leaves the gamut, what 轉回RGB gives for H', S', I'.
TEST(EditWorkspace, AppliesTheRulesInOrderThenRebuilds)
{
    FillPlanes(100.0, 0.5, 100);
    H[1][2] = 350.0;
    HsiEdit edit;
    // Every sample's hue is rotated, its saturation and intensity are scaled, and then the
    // workspace is rebuilt; 0 means nothing left the gamut.
    edit.hueRotation = 30;
    edit.saturationFactor = 1.2;
    edit.intensityFactor = 1.1;
    EXPECT_EQ(EditWorkspace(edit), 0);
    EXPECT_EQ(H[0][0], 130.0);
    // 350 + 30 = 380 wraps to 20.
    EXPECT_EQ(H[1][2], 20.0);
    // 1.2 halved is exact in double, so the product equals the literal 0.6.
    EXPECT_EQ(S[0][0], 0.6);
    // 100 x 1.1 is 110.00000000000001 in double, which rounds to 110.
    EXPECT_EQ(int(I[0][0]), 110);
    const RgbReal real = HsiToRgbReal(130.0, 0.6, 110);
    EXPECT_EQ(int(R[0][0]), StoreSample(real.r));
    EXPECT_EQ(int(G[0][0]), StoreSample(real.g));
    EXPECT_EQ(int(B[0][0]), StoreSample(real.b));
}

// Intensity x 3 leaves the gamut wherever the brightest component passes 255.
TEST(EditWorkspace, CountsWhatLeavesTheGamut)
{
    FillPlanes(0.0, 1.0, 85);  // pure red
    std::fill_n(&I[0][0], PlaneSamples / 2, std::uint8_t{40});
    HsiEdit edit;
    // 85 x 3 = 255 and 40 x 3 = 120; at saturation 1, red reaches 765 and 360, both past 255, so
    // every sample is counted and red is held at 255.
    edit.intensityFactor = 3.0;  // 255 (red 765) and 120 (red 360)
    EXPECT_EQ(EditWorkspace(edit), PlaneSamples);
    EXPECT_EQ(int(R[0][0]), 255);
    EXPECT_EQ(int(R[PlaneWidth - 1][PlaneHeight - 1]), 255);
    EXPECT_EQ(int(G[0][0]), 0);
}

// The equalization takes the intensities after their factor, over all samples.
TEST(EditWorkspace, EqualizesAfterTheFactor)
{
    FillPlanes(200.0, 0.0, 60);
    std::fill_n(&I[0][0], PlaneSamples / 2, std::uint8_t{20});  // half at 20, half at 60
    HsiEdit edit;
    edit.intensityFactor = 2.0;  // 40 and 120
    edit.equalize = true;        // c_min = n / 2: 40 -> 0, 120 -> 255
    EXPECT_EQ(EditWorkspace(edit), 0);
    EXPECT_EQ(int(I[0][0]), 0);
    EXPECT_EQ(int(I[PlaneWidth - 1][PlaneHeight - 1]), 255);
    // At saturation 0 every component equals the intensity, so the equalized 255 rebuilds as gray
    // 255, and 0 as black.
    EXPECT_EQ(int(R[PlaneWidth - 1][PlaneHeight - 1]), 255);  // gray 255
    EXPECT_EQ(int(B[0][0]), 0);
}

TEST(EditWorkspace, OneIntensityIsLeftAsItIs)
{
    // With one intensity, c_min equals n and the map is the identity: every sample keeps 77, and
    // the gray rebuild gives 77.
    FillPlanes(200.0, 0.0, 77);
    HsiEdit edit;
    edit.equalize = true;
    EXPECT_EQ(EditWorkspace(edit), 0);
    EXPECT_TRUE(std::all_of(&I[0][0], &I[0][0] + PlaneSamples, [](std::uint8_t i) { return i == 77; }));
    EXPECT_EQ(int(G[5][5]), 77);
}

TEST(KeptHsi, PutsBackWhatItTook)
{
    FillPlanes(12.5, 0.25, 33);
    KeptHsi kept;
    kept.Take();
    FillPlanes(0.0, 0.0, 0);
    kept.Restore();
    EXPECT_EQ(H[422][383], 12.5);
    EXPECT_EQ(S[0][0], 0.25);
    EXPECT_EQ(int(I[200][100]), 33);
}

// ---- the selection ---------------------------------------------------------------------

struct RangeCase {
    // The range, one sample's hue, saturation and intensity, and whether InRange selects that
    // sample.
    const char* name;
    ColourRange range;
    double h, s, i;
    bool in;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// A range limited by hue only: saturation spans 0 to 1 and intensity 0 to 255, each bound
// included.
constexpr ColourRange Hues(double from, double to) { return {from, to, 0.0, 1.0, 0.0, 255.0}; }

// When hueFrom is above hueTo, the hue range wraps across 0: 350 to 10 takes 355, 0 and 10 but not
// 180. Intensity bounds do not wrap, so 60 to 50 selects nothing.
const RangeCase kRanges[] = {
    {"inside", Hues(100, 200), 150, 0.5, 100, true},
    {"the start is in", Hues(100, 200), 100, 0.5, 100, true},
    {"the end is in", Hues(100, 200), 200, 0.5, 100, true},
    {"before the start", Hues(100, 200), 99.999, 0.5, 100, false},
    {"wrapping, past the start", Hues(350, 10), 355, 0.5, 100, true},
    {"wrapping, at 0", Hues(350, 10), 0, 0.5, 100, true},
    {"wrapping, the end is in", Hues(350, 10), 10, 0.5, 100, true},
    {"wrapping, opposite", Hues(350, 10), 180, 0.5, 100, false},
    {"wrapping, just past the end", Hues(350, 10), 10.001, 0.5, 100, false},
    {"saturation at its bounds", {0, 360, 0.2, 0.4, 0, 255}, 10, 0.4, 100, true},
    {"saturation past its end", {0, 360, 0.2, 0.4, 0, 255}, 10, 0.41, 100, false},
    {"intensity at its start", {0, 360, 0, 1, 50, 60}, 10, 0.5, 50, true},
    {"intensity before its start", {0, 360, 0, 1, 50, 60}, 10, 0.5, 49, false},
    {"an empty intensity range", {0, 360, 0, 1, 60, 50}, 10, 0.5, 55, false},
};

class RangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, SelectsWithBoundsIncluded)
{
    const RangeCase& c = GetParam();
    EXPECT_EQ(InRange(c.range, c.h, c.s, c.i), c.in);
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeTest, ::testing::ValuesIn(kRanges), CaseName{});

TEST(CentredOn, PutsTheHueInTheMiddle)
{
    // Only the hue bounds are replaced: saturation and intensity are kept from base.
    const ColourRange base{1, 2, 0.1, 0.9, 10, 200};
    const ColourRange middle = CentredOn(base, 180.0, 15.0);
    EXPECT_EQ(middle.hueFrom, 165.0);
    EXPECT_EQ(middle.hueTo, 195.0);
    EXPECT_EQ(middle.saturationFrom, 0.1);  // the rest as it was
    EXPECT_EQ(middle.intensityTo, 200.0);
    // 5 - 15 = -10 wraps to 350, giving a wrapping range from 350 to 20.
    const ColourRange red = CentredOn(base, 5.0, 15.0);  // across 0: wraps
    EXPECT_EQ(red.hueFrom, 350.0);
    EXPECT_EQ(red.hueTo, 20.0);
    EXPECT_TRUE(InRange(red, 359.0, 0.5, 100));
    // A half width of 180 yields the whole circle, 0 to 360, rather than the wrapped 222 to 222.
    const ColourRange all = CentredOn(base, 42.0, 180.0);
    EXPECT_EQ(all.hueFrom, 0.0);
    EXPECT_EQ(all.hueTo, 360.0);
}

TEST(CountSelected, CountsTheWorkspace)
{
    // 1000 samples get hue 300, and one sample with hue 90 gets intensity 250, above the first
    // range's 200.
    FillPlanes(90.0, 0.5, 100);
    std::fill_n(&H[0][0], 1000, 300.0);
    I[300][5] = 250;
    // The first range excludes both the 1000 samples at hue 300 and the bright one; the wrapping
    // range takes just the 1000; a default ColourRange takes all of them.
    EXPECT_EQ(CountSelected({80, 100, 0, 1, 0, 200}), std::uint64_t(PlaneSamples - 1000 - 1));
    EXPECT_EQ(CountSelected({290, 10, 0, 1, 0, 255}), 1000u);
    EXPECT_EQ(CountSelected(ColourRange{}), std::uint64_t(PlaneSamples));
}

// ---- the exact round trip ---------------------------------------------------------------

struct ExactCase {
    const char* name;
    int r, g, b;
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

// Colours the program's round trip does not bring back, among them those
// that show its two truncations.
const ExactCase kExact[] = {
    {"pure green (0, 254, 0) by the truncations", 0, 255, 0},
    {"yellow", 255, 255, 0},
    {"cyan", 0, 255, 255},
    {"the farthest from a whole number", 0, 1, 255},
    {"a sum not divisible by 3", 201, 143, 37},
    {"gray", 90, 90, 90},
    {"black", 0, 0, 0},
    {"white", 255, 255, 255},
};

class ExactTest : public ::testing::TestWithParam<ExactCase> {};

// Each colour must come back exactly, including pure green, which the plain round trip turns into
// (0, 254, 0).
TEST_P(ExactTest, BringsTheColourBack)
{
    const ExactCase& c = GetParam();
    const auto back = ExactRoundTrip(std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b));
    EXPECT_EQ(int(back.r), c.r);
    EXPECT_EQ(int(back.g), c.g);
    EXPECT_EQ(int(back.b), c.b);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExactTest, ::testing::ValuesIn(kExact), CaseName{});

// (0, 1, 255): the real values the rounding starts from, pi 3.1416's residue
// within 0.0025 of the colour.
TEST(ExactRoundTripReal, IsWithinPisResidue)
{
    // The unrounded doubles lie within 0.0025 of the colour, yet at least one is more than 0.002
    // away, so the final rounding is what makes the round trip exact.
    const RgbTriple<double> real = ExactRoundTripReal(0, 1, 255);
    EXPECT_NEAR(real.r, 0.0, 0.0025);
    EXPECT_NEAR(real.g, 1.0, 0.0025);
    EXPECT_NEAR(real.b, 255.0, 0.0025);
    EXPECT_GT(std::max({std::abs(real.r), std::abs(real.g - 1), std::abs(real.b - 255)}), 0.002);
}

}  // namespace
