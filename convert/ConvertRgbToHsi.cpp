#include "convert/ConvertRgbToHsi.h"

#include "convert/HsiKernels.h"
#include "convert/HueTable.h"
#include "convert/StrictFloat.h"
#include "convert/WideVectors.h"
#include "workspace/ChannelPlanes.h"

namespace {

// One column, following the planes' memory order (every output depends only
// on its own sample). First a loop with no branch or look-up in the way of
// vector instructions: each sample's saturation and intensity, and where its
// hue's theta is kept and on which side; then the hues, read from the table,
// which computes an entry the first time a colour needs it.
HSI_WIDE_VECTORS void ConvertColumn(int x)
{
    using namespace ChannelPlanes;
    int entry[PlaneHeight], mirrored[PlaneHeight];
    for (int y = 0; y < PlaneHeight; ++y) {
        const ColourTerms t = TermsOf(R[x][y], G[x][y], B[x][y]);
        entry[y] = t.hueEntry;
        mirrored[y] = t.mirrored;
        S[x][y] = SaturationFrom(t.minimum, t.sum);
        I[x][y] = IntensityFrom(t.sum);
    }
    for (int y = 0; y < PlaneHeight; ++y) H[x][y] = HueFrom(HueTable::Theta(entry[y]), mirrored[y]);
}

}  // namespace

void ConvertRgbToHsi()
{
    for (int x = 0; x < PlaneWidth; ++x) ConvertColumn(x);
}
