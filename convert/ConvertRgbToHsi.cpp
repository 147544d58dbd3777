#include "convert/ConvertRgbToHsi.h"

#include <algorithm>
#include <cstdint>

#include "convert/HsiOfColor.h"
#include "convert/HueTable.h"
#include "convert/SaturationFrom.h"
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
        for (int y = 0; y < PlaneHeight; ++y) H[x][y] = TabledHue(R[x][y] - G[x][y], R[x][y] - B[x][y]);
        for (int y = 0; y < PlaneHeight; ++y) {
            const int r = R[x][y], g = G[x][y], b = B[x][y];
            const int sum = r + g + b;
            S[x][y] = SaturationFrom(std::min(std::min(r, g), b), sum);
            I[x][y] = static_cast<std::uint8_t>(sum / 3);
        }
    }
}
