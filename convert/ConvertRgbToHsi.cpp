#include "convert/ConvertRgbToHsi.h"

#include "convert/HsiKernels.h"
#include "convert/HueTable.h"
#include "convert/StrictFloat.h"
#include "workspace/ChannelPlanes.h"

void ConvertRgbToHsi()
{
    using namespace ChannelPlanes;
    // Every output depends only on its own sample, so the walk follows the
    // planes' memory order. The hue, the costly one, is a table look-up;
    // saturation and intensity get a loop of their own, with no branch or
    // look-up in the way of vector instructions.
    for (int x = 0; x < PlaneWidth; ++x) {
        for (int y = 0; y < PlaneHeight; ++y) {
            const ColourTerms t = TermsOf(R[x][y], G[x][y], B[x][y]);
            H[x][y] = HueFrom(HueTable::Theta(t.hueEntry), t.mirrored);
        }
        for (int y = 0; y < PlaneHeight; ++y) {
            const ColourTerms t = TermsOf(R[x][y], G[x][y], B[x][y]);
            S[x][y] = SaturationFrom(t.minimum, t.sum);
            I[x][y] = IntensityFrom(t.sum);
        }
    }
}
