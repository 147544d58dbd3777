#include "convert/HueTable.h"

#include <algorithm>
#include <mutex>

#include "convert/Gather.h"
#include "convert/HsiKernels.h"
#include "convert/HsiOfColor.h"
#include "convert/StrictFloat.h"

namespace HueTable {

double negatedTheta[Entries];
float hue32[2 * Entries];

namespace {

// theta of an entry, computed: some colour with r - g = low and
// r - b = low + gap; b <= g there, so HueOf gives theta itself.
double ThetaOf(int entry)
{
    const int low = entry / Gaps - 255, gap = entry % Gaps;
    const int r = std::max(0, low + gap);
    return HueOf(std::uint8_t(r), std::uint8_t(r - low), std::uint8_t(r - low - gap));
}

}  // namespace

double Fill(int entry)
{
    const double theta = ThetaOf(entry);
    negatedTheta[entry] = -theta;
    return theta;
}

namespace {

void ThetasOneByOne(const int* entries, int count, double* theta)
{
    for (int k = 0; k < count; ++k) theta[k] = PreparedTheta(entries[k]);
}

#ifdef HSI_GATHERS
// Four entries at a time, negated by their sign bit as PreparedTheta's unary
// minus is. The masked gather with every lane on: GCC 12 warns of the plain
// one's undefined start.
HSI_GATHERS void ThetasGathered(const int* entries, int count, double* theta)
{
    const __m256d sign = _mm256_set1_pd(-0.0), all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries + k));
        const __m256d negated = _mm256_mask_i32gather_pd(_mm256_setzero_pd(), negatedTheta, four, all, 8);
        _mm256_storeu_pd(theta + k, _mm256_xor_pd(negated, sign));
    }
    ThetasOneByOne(entries + k, count - k, theta + k);
}
#endif

void Hues32OneByOne(const int* entries, const int* mirrored, int count, float* hue)
{
    for (int k = 0; k < count; ++k) hue[k] = hue32[2 * entries[k] + mirrored[k]];
}

#ifdef HSI_GATHERS
HSI_GATHERS void Hues32Gathered(const int* entries, const int* mirrored, int count, float* hue)
{
    const __m256 all = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        const __m256i entry = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(entries + k));
        const __m256i side = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mirrored + k));
        const __m256i at = _mm256_add_epi32(_mm256_add_epi32(entry, entry), side);
        _mm256_storeu_ps(hue + k, _mm256_mask_i32gather_ps(_mm256_setzero_ps(), hue32, at, all, 4));
    }
    Hues32OneByOne(entries + k, mirrored + k, count - k, hue + k);
}
#endif

}  // namespace

void PreparedHues32(const int* entries, const int* mirrored, int count, float* hue)
{
#ifdef HSI_GATHERS
    if (ProcessorGathers()) return Hues32Gathered(entries, mirrored, count, hue);
#endif
    Hues32OneByOne(entries, mirrored, count, hue);
}

void PreparedThetas(const int* entries, int count, double* theta)
{
#ifdef HSI_GATHERS
    if (ProcessorGathers()) return ThetasGathered(entries, count, theta);
#endif
    ThetasOneByOne(entries, count, theta);
}

}  // namespace HueTable

namespace {

// Every entry a colour can reach: (low, gap) is reached by colours with
// r - g = low and r - b = low + gap (b <= g), and such an r exists in
// [0, 255] exactly when max(0, low + gap) <= min(255, 255 + low). Entries no
// colour reaches are left alone: no look-up ever reads them.
template <class Each>
void ForEachReachable(const Each& each)
{
    using namespace HueTable;
    for (int low = -255; low <= 255; ++low)
        for (int gap = 0; gap < Gaps; ++gap)
            if (std::max(0, low + gap) <= std::min(255, 255 + low)) each(EntryOf(low, low + gap));
}

}  // namespace

void PrepareHueTable()
{
    // Once, whoever calls first: a second caller waits for the table whole.
    static std::once_flag filled;
    std::call_once(filled, [] { ForEachReachable([](int entry) { HueTable::Theta(entry); }); });
}

void PrepareHueTable32()
{
    static std::once_flag filled;
    // From theta itself: the double table need not be touched.
    std::call_once(filled, [] {
        ForEachReachable([](int entry) {
            const double theta = HueTable::ThetaOf(entry);
            HueTable::hue32[2 * entry] = static_cast<float>(HueFrom(theta, 0));
            HueTable::hue32[2 * entry + 1] = static_cast<float>(HueFrom(theta, 1));
        });
    });
}
