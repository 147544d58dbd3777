#include "convert/ConvertRows.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>

#include "convert/HueTable.h"
#include "convert/SaturationFrom.h"
#include "convert/StoreSample.h"
#include "convert/StrictFloat.h"
#include "convert/WideVectors.h"

namespace {

// Pixels converted together: their minima and sums stay in the first-level cache.
constexpr int ChunkPixels = 1024;

}  // namespace

void PrepareHueTable()
{
    // Relaxed would do for the one thread that calls this; acquire keeps a
    // second caller from reading a half-filled table all the same.
    static std::atomic<bool> prepared{false};
    if (prepared.load(std::memory_order_acquire)) return;
    // Entry (low, gap) is reached by colours with r - g = low and
    // r - b = low + gap (b <= g); such an r exists in [0, 255] exactly when
    // max(0, low + gap) <= min(255, 255 + low). Entries no colour reaches are
    // left alone: no look-up ever reads them.
    for (int low = -255; low <= 255; ++low)
        for (int gap = 0; gap < HueTable::Gaps; ++gap) {
            if (std::max(0, low + gap) > std::min(255, 255 + low)) continue;
            const double stored = HueTable::negatedTheta[(low + 255) * HueTable::Gaps + gap];
            if (std::bit_cast<std::uint64_t>(stored) == 0) HueTable::Fill(low, gap);
        }
    prepared.store(true, std::memory_order_release);
}

namespace {

// One chunk, in loops that vector instructions take: first each pixel's
// entry of the hue table, which side of it, its minimum and its sum, read
// from the interleaved triples; then the hues, read from the table
// (prepared: no entry is missing), and saturation and intensity.
HSI_WIDE_VECTORS void ConvertChunk(const std::uint8_t* rgb, int count, double* h, double* s, std::uint8_t* i)
{
    int entry[ChunkPixels], mirrored[ChunkPixels], minimum[ChunkPixels], sum[ChunkPixels];
    for (int k = 0; k < count; ++k) {
        const int r = rgb[3 * k], g = rgb[3 * k + 1], b = rgb[3 * k + 2];
        const int u = r - g, v = r - b;
        entry[k] = (std::min(u, v) + 255) * HueTable::Gaps + std::abs(u - v);
        mirrored[k] = u > v;
        minimum[k] = std::min(std::min(r, g), b);
        sum[k] = r + g + b;
    }
    for (int k = 0; k < count; ++k) {
        const double theta = -HueTable::negatedTheta[entry[k]];
        h[k] = mirrored[k] ? 360.0 - theta : theta;
    }
    for (int k = 0; k < count; ++k) {
        s[k] = SaturationFrom(minimum[k], sum[k]);
        i[k] = static_cast<std::uint8_t>(sum[k] / 3);
    }
}

}  // namespace

void ConvertRgbRowsToHsi(const std::uint8_t* rgb, std::size_t count, double* h, double* s, std::uint8_t* i)
{
    PrepareHueTable();  // the chunks read the table without filling it
    for (std::size_t k = 0; k < count; k += ChunkPixels) {
        const int n = static_cast<int>(std::min<std::size_t>(ChunkPixels, count - k));
        ConvertChunk(rgb + 3 * k, n, h + k, s + k, i + k);
    }
}

CosineCache::CosineCache() : slots_(std::size_t{1} << SlotBits, CosinesOf(0.0)) {}

const HueCosines& CosineCache::Of(double hue)
{
    // Keyed by the hue's bits, as CachedCosines: exact for any hue.
    const std::uint64_t key = std::bit_cast<std::uint64_t>(hue);
    HueCosines& slot = slots_[(key * 0x9E3779B97F4A7C15u) >> (64 - SlotBits)];
    if (slot.key != key) slot = CosinesOf(hue);
    return slot;
}

void CountRoundTrip(const std::uint8_t* rgb, const double* h, const double* s, const std::uint8_t* i, std::size_t n,
                    CosineCache& cache, RoundTripCount& count)
{
    for (std::size_t k = 0; k < n; ++k) {
        const HueCosines& c = cache.Of(h[k]);
        const double hue = h[k], sat = s[k], intensity = i[k];
        // The arithmetic of ConvertHsiToRgb's column loop, operation for operation.
        const float smallest = static_cast<float>(intensity * (1.0 - sat));
        const float fromAngle = static_cast<float>(intensity * (1.0 + sat * c.cosAngle / c.cosRest));
        const float third = static_cast<float>(3.0 * intensity -
                                               (static_cast<double>(fromAngle) + static_cast<double>(smallest)));
        const std::uint8_t low = StoreSample(smallest), angle = StoreSample(fromAngle), rest = StoreSample(third);
        const bool redGreen = hue < 120.0, greenBlue = !redGreen && hue < 240.0;
        const int r = redGreen ? angle : greenBlue ? low : rest;
        const int g = redGreen ? rest : greenBlue ? angle : low;
        const int b = redGreen ? low : greenBlue ? rest : angle;
        count.Add(std::max({std::abs(r - rgb[3 * k]), std::abs(g - rgb[3 * k + 1]), std::abs(b - rgb[3 * k + 2])}));
    }
}
