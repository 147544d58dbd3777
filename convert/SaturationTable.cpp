#include "convert/SaturationTable.h"

#include <mutex>

#include "convert/Gather.h"
#include "convert/HsiKernels.h"

namespace SaturationTable {

namespace {

constexpr int Entries = Minima * Sums;

int EntryOf(int minimum, int sum) { return sum * Minima + minimum; }

// The table of one precision, filled whole on first use: each double of
// SaturationFrom, or it rounded to the nearest float. Pairs no colour has (a
// minimum above a third of the sum) are filled all the same: the formula is
// defined for them, and the loop stays one loop.
template <class T>
const T* Filled()
{
    static T table[Entries];
    static std::once_flag filled;
    std::call_once(filled, [] {
        for (int sum = 0; sum < Sums; ++sum)
            for (int minimum = 0; minimum < Minima; ++minimum)
                table[EntryOf(minimum, sum)] = static_cast<T>(SaturationFrom(minimum, sum));
    });
    return table;
}

template <class T>
void OneByOne(const T* table, const int* minimum, const int* sum, int count, T* s)
{
    for (int k = 0; k < count; ++k) s[k] = table[EntryOf(minimum[k], sum[k])];
}

#ifdef HSI_GATHERS
// The entries worked out and looked up four (double) or eight (float) at a
// time. The masked gathers with every lane on: GCC 12 warns of the plain
// ones' undefined start.
HSI_GATHERS __m256i EntriesOf(const int* minimum, const int* sum)
{
    const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(minimum));
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sum));
    return _mm256_add_epi32(_mm256_mullo_epi32(t, _mm256_set1_epi32(Minima)), m);
}

HSI_GATHERS void Gathered(const double* table, const int* minimum, const int* sum, int count, double* s)
{
    const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        const __m256i eight = EntriesOf(minimum + k, sum + k);
        _mm256_storeu_pd(s + k, _mm256_mask_i32gather_pd(_mm256_setzero_pd(), table, _mm256_castsi256_si128(eight), all, 8));
        _mm256_storeu_pd(s + k + 4, _mm256_mask_i32gather_pd(_mm256_setzero_pd(), table,
                                                             _mm256_extracti128_si256(eight, 1), all, 8));
    }
    OneByOne(table, minimum + k, sum + k, count - k, s + k);
}

HSI_GATHERS void Gathered(const float* table, const int* minimum, const int* sum, int count, float* s)
{
    const __m256 all = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
    int k = 0;
    for (; k + 8 <= count; k += 8)
        _mm256_storeu_ps(s + k, _mm256_mask_i32gather_ps(_mm256_setzero_ps(), table, EntriesOf(minimum + k, sum + k), all, 4));
    OneByOne(table, minimum + k, sum + k, count - k, s + k);
}
#endif

template <class T>
void Look(const T* table, const int* minimum, const int* sum, int count, T* s)
{
#ifdef HSI_GATHERS
    if (ProcessorGathers()) return Gathered(table, minimum, sum, count, s);
#endif
    OneByOne(table, minimum, sum, count, s);
}

}  // namespace

void Prepare(bool real, bool single)
{
    if (real) Filled<double>();
    if (single) Filled<float>();
}

void LookUp(const int* minimum, const int* sum, int count, double* s) { Look(Filled<double>(), minimum, sum, count, s); }
void LookUp(const int* minimum, const int* sum, int count, float* s) { Look(Filled<float>(), minimum, sum, count, s); }

}  // namespace SaturationTable
