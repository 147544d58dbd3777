/*
 * Rebuilds the working behind one workspace sample with the same kernels the conversions use.
 * WorkForward derives hue, minimum, sum, saturation and intensity from R, G and B. WorkInverse
 * derives the sector, angle, cosines, unstored and stored colours from H, S and I. WorkSample
 * reads both sets of inputs from the planes at (x, y).
 */
#include "explain/SampleWorking.h"

#include "convert/HueCosines.h"
#include "convert/StrictFloat.h"
#include "workspace/ChannelPlanes.h"

// Each value through the kernel the conversions use, so that the working
// shown is what the workspace holds.
ForwardWorking WorkForward(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const ColourTerms t = TermsOf(r, g, b);
    return {r,
            g,
            b,
            WorkHue(r, g, b),
            t.minimum,
            t.sum,
            SaturationFrom(t.minimum, t.sum),
            static_cast<double>(t.sum) / 3.0,
            IntensityFrom(t.sum)};
}

InverseWorking WorkInverse(double h, double s, std::uint8_t i)
{
    const HueSector sector = SectorOf(h);
    const HueCosines cosines = CosinesOf(h);
    const SectorComponents c = ComponentsOf(i, s, cosines.cosAngle, cosines.cosRest);
    return {h,
            s,
            i,
            sector,
            AngleIn(sector, h),
            cosines.cosAngle,
            cosines.cosRest,
            PlaceInSector(sector, c.smallest, c.fromAngle, c.third),
            StoredInSector(h, c)};
}

SampleWorking WorkSample(int x, int y)
{
    using namespace ChannelPlanes;
    // The planes are indexed x first; nothing here checks that (x, y) lies inside them.
    return {x, y, WorkForward(R[x][y], G[x][y], B[x][y]), WorkInverse(H[x][y], S[x][y], I[x][y])};
}
