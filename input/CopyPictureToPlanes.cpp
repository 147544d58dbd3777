#include "input/CopyPictureToPlanes.h"

#include <algorithm>

#include "workspace/ChannelPlanes.h"
#include "workspace/PlaneBands.h"

void CopyPictureToPlanes(const TBitmap& picture)
{
    using namespace ChannelPlanes;
    const int width = std::min(picture.Width(), PlaneWidth);
    const int height = std::min(picture.Height(), PlaneHeight);
    // The picture's own rows, read directly; where it ends, white, as a
    // canvas's invalid colour unpacks to.
    ForEachBand<const TPixel*>(
        PlaneWidth, PlaneHeight, [&](int y) { return y < height ? picture.ScanLine(y) : nullptr; },
        [&](const TPixel* line, int x, int y) {
            const TPixel p = line && x < width ? line[x] : PixelOf(255, 255, 255);
            R[x][y] = static_cast<std::uint8_t>(p >> 16);
            G[x][y] = static_cast<std::uint8_t>(p >> 8);
            B[x][y] = static_cast<std::uint8_t>(p);
        });
}
