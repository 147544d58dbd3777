#include "convert/ConvertHsiToRgb.h"

#include "convert/CosineCache.h"
#include "convert/HueCosines.h"
#include "convert/StrictFloat.h"
#include "convert/WideVectors.h"
#include "workspace/ChannelPlanes.h"

RgbReal HsiToRgbReal(double h, double s, std::uint8_t i)
{
    const HueCosines cosines = CosinesOf(h);
    const SectorComponents c = ComponentsOf(i, s, cosines.cosAngle, cosines.cosRest);
    return PlaceInSector(SectorOf(h), c.smallest, c.fromAngle, c.third);
}

namespace {

// 2^19 slots, 12 MiB, so that the tens of thousands of hues of a picture, and
// those of the pictures before it, seldom meet in a slot. Filled on the first
// conversion; for one thread at a time, like the workspace it serves.
using WorkspaceCosineCache = HueCosineCache<19>;

WorkspaceCosineCache& WorkspaceCosines()
{
    static WorkspaceCosineCache cache;
    return cache;
}

// One column in two passes: the cosines of its hues from the cache first, then
// the arithmetic, which then has no calls or look-ups in the way of the
// compiler's vector instructions. Clamped: each component held to 0 ... 255
// (ClampedInSector) and the samples with one outside counted, instead of
// keeping the low eight bits.
template <bool Clamped>
HSI_WIDE_VECTORS int ConvertColumn(WorkspaceCosineCache& cache, int x)
{
    using namespace ChannelPlanes;
    double cosAngle[PlaneHeight], cosRest[PlaneHeight];
    cache.Cosines(H[x], PlaneHeight, cosAngle, cosRest);
    int outside = 0;
    for (int y = 0; y < PlaneHeight; ++y) {
        const SectorComponents c = ComponentsOf(I[x][y], S[x][y], cosAngle[y], cosRest[y]);
        const RgbTriple<std::uint8_t> rgb = Clamped ? ClampedInSector(H[x][y], c) : StoredInSector(H[x][y], c);
        if constexpr (Clamped) outside += OutsideSample(c.smallest) | OutsideSample(c.fromAngle) | OutsideSample(c.third);
        R[x][y] = rgb.r;
        G[x][y] = rgb.g;
        B[x][y] = rgb.b;
    }
    return outside;
}

}  // namespace

void ConvertHsiToRgb()
{
    WorkspaceCosineCache& cache = WorkspaceCosines();
    for (int x = 0; x < PlaneWidth; ++x) ConvertColumn<false>(cache, x);
}

int ConvertHsiToRgbClamped()
{
    WorkspaceCosineCache& cache = WorkspaceCosines();
    int outside = 0;
    for (int x = 0; x < PlaneWidth; ++x) outside += ConvertColumn<true>(cache, x);
    return outside;
}
