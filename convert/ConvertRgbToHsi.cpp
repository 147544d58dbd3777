#include "convert/ConvertRgbToHsi.h"

#include <algorithm>
#include <cstdint>

#include "convert/HsiOfColor.h"
#include "convert/HueTable.h"
#include "convert/StrictFloat.h"
#include "workspace/ChannelPlanes.h"

namespace {

// SaturationOf from the minimum and the sum, whole numbers: 1 - 3m / sum on
// the same exact doubles. Black (sum 0, so m 0) becomes 1 - 1/1, the 0 it must
// be, without a branch, so that the loop runs in vector instructions.
double SaturationFrom(int minimum, int sum)
{
    const int black = sum == 0;
    return 1.0 - static_cast<double>(3 * minimum + black) / static_cast<double>(sum + black);
}

}  // namespace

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
