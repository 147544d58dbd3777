#include "views/Views.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "workspace/ChannelPlanes.h"
#include "workspace/PlaneBands.h"

// Hues run to 360 while a red component holds 255: the top 105 degrees
// saturate rather than wrap to dark. NaN, which no conversion gives, is black.
TPixel HueShade(double hue)
{
    const double shade = std::min(hue > 0.0 ? hue : 0.0, 255.0);
    return PixelOf(static_cast<int>(shade), 0, 0);
}

namespace {

TPixel ReconstructionColor(int x, int y)
{
    using namespace ChannelPlanes;
    return PixelOf(R[x][y], G[x][y], B[x][y]);
}

TPixel HueColor(int x, int y) { return HueShade(ChannelPlanes::H[x][y]); }

// Draws the workspace's top-left corner, as far as the picture reaches, with
// colour(x, y) for each pixel, and tells the panel once.
template <class Colour>
void PaintPlanes(TCanvas& canvas, Colour colour)
{
    TBitmap& bitmap = canvas.Surface();
    ForEachBand<TPixel*>(
        std::min(bitmap.Width(), PlaneWidth), std::min(bitmap.Height(), PlaneHeight),
        [&](int y) { return bitmap.ScanLine(y); }, [&](TPixel* line, int x, int y) { line[x] = colour(x, y); });
    bitmap.Changed();
}

}  // namespace

void PaintHueView(TCanvas& canvas) { PaintPlanes(canvas, HueColor); }

void PaintReconstructionView(TCanvas& canvas) { PaintPlanes(canvas, ReconstructionColor); }

std::string HueText(double hue) { return IntToStr(static_cast<int>(hue)); }
