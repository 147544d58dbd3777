#pragma once
#include <algorithm>

#include "platform/Graphics.h"
#include "workspace/ChannelPlanes.h"
#include "workspace/PlaneBands.h"

// Draws the workspace's top-left corner into the canvas's picture, as far as
// the picture reaches (giving it the panel's size if it has none), with
// colour(x, y) for each pixel, band by band, and tells the panel once. Every
// view paints through this, so every view costs the same.
template <class Colour>
void PaintPlanes(TCanvas& canvas, Colour colour)
{
    TBitmap& bitmap = canvas.Surface();
    ForEachBand<TPixel*>(
        std::min(bitmap.Width(), PlaneWidth), std::min(bitmap.Height(), PlaneHeight),
        [&](int y) { return bitmap.ScanLine(y); }, [&](TPixel* line, int x, int y) { line[x] = colour(x, y); });
    bitmap.Changed();
}
