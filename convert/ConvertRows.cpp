#include "convert/ConvertRows.h"

#include <algorithm>
#include <cstdlib>

#include "convert/HsiKernels.h"
#include "convert/SaturationTable.h"
#include "convert/StrictFloat.h"
#include "convert/WideVectors.h"

namespace {

// Pixels converted together: their minima and sums stay in the first-level cache.
constexpr int ChunkPixels = 1024;

// One chunk, in loops that vector instructions take: first each pixel's
// terms, read from the interleaved triples; then the hues, read from the
// table (prepared: no entry is missing), and saturation and intensity. Each
// plane needs only some terms (H the table's entry and its side, S the
// minimum and the sum, I the sum), so the first loop is written for each set
// the planes can need: what a loop does not store, the compiler drops.
HSI_WIDE_VECTORS void ConvertChunk(const std::uint8_t* rgb, int count, const HsiRows& out)
{
    int entry[ChunkPixels], mirrored[ChunkPixels], minimum[ChunkPixels], sum[ChunkPixels];
    double* const h = out.h;
    double* const s = out.s;
    std::uint8_t* const i = out.i;
    float* const h32 = out.h32;
    float* const s32 = out.s32;
    const bool hue = h || h32, saturation = s || s32;
    if (hue && (saturation || i)) {
        for (int k = 0; k < count; ++k) {
            const ColourTerms t = TermsOf(rgb[3 * k], rgb[3 * k + 1], rgb[3 * k + 2]);
            entry[k] = t.hueEntry;
            mirrored[k] = t.mirrored;
            minimum[k] = t.minimum;
            sum[k] = t.sum;
        }
    } else if (hue) {
        for (int k = 0; k < count; ++k) {
            const ColourTerms t = TermsOf(rgb[3 * k], rgb[3 * k + 1], rgb[3 * k + 2]);
            entry[k] = t.hueEntry;
            mirrored[k] = t.mirrored;
        }
    } else if (saturation) {
        for (int k = 0; k < count; ++k) {
            const ColourTerms t = TermsOf(rgb[3 * k], rgb[3 * k + 1], rgb[3 * k + 2]);
            minimum[k] = t.minimum;
            sum[k] = t.sum;
        }
    } else {
        for (int k = 0; k < count; ++k) sum[k] = TermsOf(rgb[3 * k], rgb[3 * k + 1], rgb[3 * k + 2]).sum;
    }
    // The terms each plane reads were written above for every k < count;
    // GCC cannot tell which of the loops ran.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    // Single precision is the double rounded once, to nearest.
    if (h) {
        // The look-ups apart: the loop that picks theta or 360 - theta runs
        // in vector instructions only without them.
        double theta[ChunkPixels];
        HueTable::PreparedThetas(entry, count, theta);
        for (int k = 0; k < count; ++k) h[k] = HueFrom(theta[k], mirrored[k]);
        if (h32)
            for (int k = 0; k < count; ++k) h32[k] = static_cast<float>(h[k]);
    } else if (h32) {
        HueTable::PreparedHues32(entry, mirrored, count, h32);  // the float hue itself, one look-up
    }
    // S looked up, not divided (convert/SaturationTable.h).
    if (s) {
        SaturationTable::LookUp(minimum, sum, count, s);
        if (s32)
            for (int k = 0; k < count; ++k) s32[k] = static_cast<float>(s[k]);
    } else if (s32) {
        SaturationTable::LookUp(minimum, sum, count, s32);
    }
    if (i)
        for (int k = 0; k < count; ++k) i[k] = IntensityFrom(sum[k]);
#pragma GCC diagnostic pop
}

// `out` from pixel k on.
HsiRows From(const HsiRows& out, std::size_t k)
{
    const auto at = [k](auto* plane) { return plane ? plane + k : plane; };
    return {at(out.h), at(out.s), at(out.i), at(out.h32), at(out.s32)};
}

}  // namespace

void PrepareTablesFor(const HsiRows& out)
{
    if (out.h) PrepareHueTable();
    if (out.h32 && !out.h) PrepareHueTable32();
    SaturationTable::Prepare(out.s, out.s32 && !out.s);
}

void ConvertRgbRows(const std::uint8_t* rgb, std::size_t count, const HsiRows& out)
{
    // The chunks read the hue tables without filling them.
    PrepareTablesFor(out);
    for (std::size_t k = 0; k < count; k += ChunkPixels) {
        const int n = static_cast<int>(std::min<std::size_t>(ChunkPixels, count - k));
        ConvertChunk(rgb + 3 * k, n, From(out, k));
    }
}

void ConvertRgbRowsToHsi(const std::uint8_t* rgb, std::size_t count, double* h, double* s, std::uint8_t* i)
{
    ConvertRgbRows(rgb, count, {h, s, i, nullptr, nullptr});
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
