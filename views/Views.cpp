#include "views/Views.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "views/PaintPlanes.h"
#include "workspace/ChannelPlanes.h"

// Hues run to 360 while a red component holds 255: the top 105 degrees
// saturate rather than wrap to dark. NaN, which no conversion gives, is black.
TPixel HueShade(double hue)
{
    const double shade = std::min(hue > 0.0 ? hue : 0.0, 255.0);
    return PixelOf(static_cast<int>(shade), 0, 0);
}

namespace {

// Lambdas, not functions: each is a type of its own, so PaintPlanes is built
// once per view with the colour inlined. A function's pointer would be one
// instantiation shared by both views, calling through the pointer per pixel.
constexpr auto ReconstructionColor = [](int x, int y) {
    using namespace ChannelPlanes;
    return PixelOf(R[x][y], G[x][y], B[x][y]);
};

constexpr auto HueColor = [](int x, int y) { return HueShade(ChannelPlanes::H[x][y]); };

}  // namespace

void PaintHueView(TCanvas& canvas) { PaintPlanes(canvas, HueColor); }

void PaintReconstructionView(TCanvas& canvas) { PaintPlanes(canvas, ReconstructionColor); }

std::string HueText(double hue) { return IntToStr(static_cast<int>(hue)); }
