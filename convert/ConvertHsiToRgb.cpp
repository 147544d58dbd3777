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
// compiler's vector instructions.
HSI_WIDE_VECTORS void ConvertColumn(WorkspaceCosineCache& cache, int x)
{
    using namespace ChannelPlanes;
    double cosAngle[PlaneHeight], cosRest[PlaneHeight];
    cache.Cosines(H[x], PlaneHeight, cosAngle, cosRest);
    for (int y = 0; y < PlaneHeight; ++y) {
        const RgbTriple<std::uint8_t> c =
            StoredInSector(H[x][y], ComponentsOf(I[x][y], S[x][y], cosAngle[y], cosRest[y]));
        R[x][y] = c.r;
        G[x][y] = c.g;
        B[x][y] = c.b;
    }
}

}  // namespace

void ConvertHsiToRgb()
{
    WorkspaceCosineCache& cache = WorkspaceCosines();
    for (int x = 0; x < PlaneWidth; ++x) ConvertColumn(cache, x);
}
