#include "convert/ConvertRows.h"

#include <algorithm>
#include <cstdlib>

#include "convert/HsiKernels.h"
#include "convert/StrictFloat.h"
#include "convert/WideVectors.h"

namespace {

// Pixels converted together: their minima and sums stay in the first-level cache.
constexpr int ChunkPixels = 1024;

// One chunk, in loops that vector instructions take: first each pixel's
// terms (the hue table's entry, which side of it, its minimum and its sum),
// read from the interleaved triples; then the hues, read from the table
// (prepared: no entry is missing), and saturation and intensity.
HSI_WIDE_VECTORS void ConvertChunk(const std::uint8_t* rgb, int count, double* h, double* s, std::uint8_t* i)
{
    int entry[ChunkPixels], mirrored[ChunkPixels], minimum[ChunkPixels], sum[ChunkPixels];
    for (int k = 0; k < count; ++k) {
        const ColourTerms t = TermsOf(rgb[3 * k], rgb[3 * k + 1], rgb[3 * k + 2]);
        entry[k] = t.hueEntry;
        mirrored[k] = t.mirrored;
        minimum[k] = t.minimum;
        sum[k] = t.sum;
    }
    for (int k = 0; k < count; ++k) h[k] = HueFrom(HueTable::PreparedTheta(entry[k]), mirrored[k]);
    for (int k = 0; k < count; ++k) {
        s[k] = SaturationFrom(minimum[k], sum[k]);
        i[k] = IntensityFrom(sum[k]);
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

namespace {

// One chunk of the round trip in three passes, as the workspace's columns:
// the cosines of its hues from the cache, then the arithmetic and each
// pixel's largest difference, then the count.
HSI_WIDE_VECTORS void CountChunk(const std::uint8_t* rgb, const double* h, const double* s, const std::uint8_t* i,
                                 int n, CosineCache& cache, RoundTripCount& count)
{
    double cosAngle[ChunkPixels], cosRest[ChunkPixels];
    cache.Cosines(h, n, cosAngle, cosRest);
    int off[ChunkPixels];
    for (int k = 0; k < n; ++k) {
        const RgbTriple<std::uint8_t> back = StoredInSector(h[k], ComponentsOf(i[k], s[k], cosAngle[k], cosRest[k]));
        off[k] = std::max({std::abs(back.r - rgb[3 * k]), std::abs(back.g - rgb[3 * k + 1]),
                           std::abs(back.b - rgb[3 * k + 2])});
    }
    RoundTripCount chunk;
    for (int k = 0; k < n; ++k) chunk.Add(off[k]);
    count.Add(chunk);
}

}  // namespace

void CountRoundTrip(const std::uint8_t* rgb, const double* h, const double* s, const std::uint8_t* i, std::size_t n,
                    CosineCache& cache, RoundTripCount& count)
{
    for (std::size_t k = 0; k < n; k += ChunkPixels) {
        const int m = static_cast<int>(std::min<std::size_t>(ChunkPixels, n - k));
        CountChunk(rgb + 3 * k, h + k, s + k, i + k, m, cache, count);
    }
}
