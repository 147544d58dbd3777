#include "edit/HsiEdit.h"

#include <algorithm>
#include <cmath>

#include "convert/ConvertHsiToRgb.h"
#include "convert/StrictFloat.h"
#include "workspace/ChannelPlanes.h"

double RotatedHue(double h, double degrees)
{
    // fmod keeps the dividend's sign: h 10 rotated by -30 gives -20, then 340 below.
    double rotated = std::fmod(h + degrees, 360.0);
    if (rotated < 0.0) rotated += 360.0;
    // A remainder within half a unit of the last place below 0 rounds up to
    // 360 when 360 is added: the circle's 0.
    return rotated == 360.0 ? 0.0 : rotated;
}

double ScaledSaturation(double s, double factor) { return std::min(1.0, s * factor); }

std::uint8_t NearestSample(double v)
{
    // floor(v + 0.5) rounds halves up (2.5 -> 3, -0.5 -> 0); the negated test sends NaN to 0 with
    // every value at or below 0.
    const double rounded = std::floor(v + 0.5);
    if (!(rounded > 0.0)) return 0;
    return rounded >= 255.0 ? std::uint8_t{255} : static_cast<std::uint8_t>(rounded);
}

std::uint8_t ScaledIntensity(std::uint8_t i, double factor) { return NearestSample(i * factor); }

std::array<std::uint8_t, 256> EqualizationOf(const IntensityCounts& counts)
{
    std::array<std::uint8_t, 256> map{};
    std::uint64_t n = 0;
    for (const std::uint64_t c : counts) n += c;
    const auto first = std::find_if(counts.begin(), counts.end(), [](std::uint64_t c) { return c != 0; });
    const std::uint64_t lowest = first == counts.end() ? 0 : *first;
    // lowest equals n when one intensity is present or there are no samples (both 0); the identity
    // map then avoids a division by zero.
    if (lowest == n) {
        for (int k = 0; k < 256; ++k) map[k] = static_cast<std::uint8_t>(k);
        return map;
    }
    // floor(a x 255 / d + 1/2) = floor((2 x 255 x a + d) / 2d), all in whole numbers.
    const std::uint64_t d = n - lowest;
    std::uint64_t atOrBelow = 0;
    for (int k = 0; k < 256; ++k) {
        atOrBelow += counts[k];
        // Levels below the first present one have atOrBelow 0 < lowest, and the first present one
        // has a = 0, so both map to 0.
        const std::uint64_t a = atOrBelow < lowest ? 0 : atOrBelow - lowest;
        // Counts 10 at level 0 and 30 at 255: n 40, lowest 10, d 30; at 255 a is 30, (15300 + 30)
        // / 60 = 255.
        map[k] = static_cast<std::uint8_t>((2 * 255 * a + d) / (2 * d));
    }
    return map;
}

IntensityCounts CountIntensities()
{
    IntensityCounts counts{};
    const std::uint8_t* i = &ChannelPlanes::I[0][0];
    for (int k = 0; k < PlaneSamples; ++k) ++counts[i[k]];
    return counts;
}

int EditWorkspace(const HsiEdit& edit)
{
    using namespace ChannelPlanes;
    double* h = &H[0][0];
    double* s = &S[0][0];
    std::uint8_t* i = &I[0][0];
    for (int k = 0; k < PlaneSamples; ++k) {
        h[k] = RotatedHue(h[k], edit.hueRotation);
        s[k] = ScaledSaturation(s[k], edit.saturationFactor);
        i[k] = ScaledIntensity(i[k], edit.intensityFactor);
    }
    if (edit.equalize) {
        // The histogram is counted after scaling, so equalization works on the scaled intensities.
        const std::array<std::uint8_t, 256> map = EqualizationOf(CountIntensities());
        for (int k = 0; k < PlaneSamples; ++k) i[k] = map[i[k]];
    }
    return ConvertHsiToRgbClamped();
}

void KeptHsi::Take()
{
    using namespace ChannelPlanes;
    h_.assign(&H[0][0], &H[0][0] + PlaneSamples);
    s_.assign(&S[0][0], &S[0][0] + PlaneSamples);
    i_.assign(&I[0][0], &I[0][0] + PlaneSamples);
}

void KeptHsi::Restore() const
{
    using namespace ChannelPlanes;
    std::copy(h_.begin(), h_.end(), &H[0][0]);
    std::copy(s_.begin(), s_.end(), &S[0][0]);
    std::copy(i_.begin(), i_.end(), &I[0][0]);
}
