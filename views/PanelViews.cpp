/*
 * Turns each PanelView into pixels of the workspace planes and counts how far the workspace's
 * round trip strays from the left panel's picture. PanelViewOfWord and NameOf look words and views
 * up in the PanelViewNames table. PaintView switches on the view and hands PaintPlanes a
 * per-sample colour lambda that reads the ChannelPlanes arrays, indexed [x][y]. The error,
 * selection and exact views and both counters read the source through SourcePixel, so samples
 * beyond the picture are compared with white. The counters walk every workspace sample and add
 * each sample's largest channel difference to a RoundTripCount.
 */
#include "views/PanelViews.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "edit/ColourRange.h"
#include "edit/ExactRoundTrip.h"
#include "platform/Exception.h"
#include "views/OtherModels.h"
#include "views/Views.h"
#include "views/PaintPlanes.h"
#include "workspace/ChannelPlanes.h"

namespace {

TPixel Gray(int level) { return PixelOf(level, level, level); }

// The left panel's pixel at (x, y): white where the picture does not reach.
TPixel SourcePixel(const TBitmap& source, int x, int y)
{
    // The top byte is set to all ones; Channel reads only the three low bytes, so the differences
    // never depend on it.
    if (x < source.Width() && y < source.Height()) return source.ScanLine(y)[x] | 0xFF000000u;
    return PixelOf(255, 255, 255);
}

// Shift 16 gives red, 8 green, 0 blue: for 0xFFC98F25, shift 16 gives 0xC9 = 201.
int Channel(TPixel p, int shift) { return static_cast<int>(p >> shift & 0xFF); }

// The largest absolute channel difference: source (201, 143, 37) against (200, 145, 37) gives
// max(1, 2, 0) = 2.
int LargestDifference(TPixel source, int r, int g, int b)
{
    return std::max({std::abs(Channel(source, 16) - r), std::abs(Channel(source, 8) - g),
                     std::abs(Channel(source, 0) - b)});
}

int LargestDifference(TPixel source, int x, int y)
{
    using namespace ChannelPlanes;
    return LargestDifference(source, R[x][y], G[x][y], B[x][y]);
}

RgbTriple<std::uint8_t> ExactOf(TPixel source)
{
    return ExactRoundTrip(static_cast<std::uint8_t>(Channel(source, 16)), static_cast<std::uint8_t>(Channel(source, 8)),
                          static_cast<std::uint8_t>(Channel(source, 0)));
}

}  // namespace

// A linear scan of the table; a word that matches no entry gives nullopt rather than a default
// view.
std::optional<PanelView> PanelViewOfWord(const std::string& word)
{
    for (const PanelViewName& name : PanelViewNames)
        if (word == name.word) return name.view;
    return std::nullopt;
}

const PanelViewName& NameOf(PanelView view)
{
    for (const PanelViewName& name : PanelViewNames)
        if (name.view == view) return name;
    throw Exception("Unknown view");
}

// Worked cases: hue 90 gives h = 1.5, sector 1, f = 0.5, down = floor(128.0) = 128, so (128, 255,
// 0); hue 360 gives sector 0 with f = 0, so (255, 0, 0).
TPixel HueWheelColor(double hue)
{
    if (!std::isfinite(hue)) return NoHueGray;
    const double h = hue / 60.0;
    const double whole = std::floor(h);
    const double f = h - whole;
    double sector = std::fmod(whole, 6.0);
    // fmod keeps the dividend's sign, so hue -30 gives whole = -1, sector -1 + 6 = 5, and the
    // default case paints (255, 0, 128).
    if (sector < 0) sector += 6.0;
    const int up = Round255(f), down = Round255(1.0 - f);
    switch (static_cast<int>(sector)) {
    case 0: return PixelOf(255, up, 0);
    case 1: return PixelOf(down, 255, 0);
    case 2: return PixelOf(0, 255, up);
    case 3: return PixelOf(0, down, 255);
    case 4: return PixelOf(up, 0, 255);
    default: return PixelOf(255, 0, down);
    }
}

void PaintView(TCanvas& canvas, PanelView view, const TBitmap& source)
{
    using namespace ChannelPlanes;
    switch (view) {
    case PanelView::Hue: PaintHueView(canvas); return;
    case PanelView::Rgb: PaintReconstructionView(canvas); return;
    case PanelView::HueWheel:
        // A NaN S is not equal to 0, so it goes to HueWheelColor, which gives NoHueGray only for a
        // hue that is not finite.
        PaintPlanes(canvas, [](int x, int y) { return S[x][y] == 0.0 ? NoHueGray : HueWheelColor(H[x][y]); });
        return;
    case PanelView::Saturation:
        // S beyond [0, 1] (the 255 a reset leaves) is held at the ends; NaN is 0.
        PaintPlanes(canvas, [](int x, int y) {
            const double s = S[x][y];
            return Gray(s > 0.0 ? std::min(Round255(std::min(s, 1.0)), 255) : 0);
        });
        return;
    case PanelView::Intensity: PaintPlanes(canvas, [](int x, int y) { return Gray(I[x][y]); }); return;
    case PanelView::Error:
        PaintPlanes(canvas, [&source](int x, int y) {
            // Each level of difference is 32 gray levels: a difference of 3 paints 96, and 8 or
            // more would reach 256, so it is held at 255.
            return Gray(std::min(255, 32 * LargestDifference(SourcePixel(source, x, y), x, y)));
        });
        return;
    case PanelView::Value:
        PaintPlanes(canvas, [](int x, int y) { return Gray(HsvValue(R[x][y], G[x][y], B[x][y])); });
        return;
    case PanelView::Lightness:
        PaintPlanes(canvas, [](int x, int y) { return Gray(HslLightness(R[x][y], G[x][y], B[x][y])); });
        return;
    case PanelView::SaturationHsv:
        PaintPlanes(canvas, [](int x, int y) { return Gray(Round255(HsvSaturation(R[x][y], G[x][y], B[x][y]))); });
        return;
    case PanelView::SaturationHsl:
        PaintPlanes(canvas, [](int x, int y) { return Gray(Round255(HslSaturation(R[x][y], G[x][y], B[x][y]))); });
        return;
    case PanelView::Selection: {
        // The range is read once and captured by value, so every pixel of one painting is tested
        // against the same selection.
        const ColourRange range = WorkspaceSelection();
        PaintPlanes(canvas, [&source, range](int x, int y) {
            return InRange(range, H[x][y], S[x][y], I[x][y]) ? SourcePixel(source, x, y) : Gray(I[x][y]);
        });
        return;
    }
    case PanelView::Exact:
        // This view recomputes each pixel's exact round trip from the source; it does not read R,
        // G, B.
        PaintPlanes(canvas, [&source](int x, int y) {
            const RgbTriple<std::uint8_t> c = ExactOf(SourcePixel(source, x, y));
            return PixelOf(c.r, c.g, c.b);
        });
        return;
    }
}

// Every one of the PlaneWidth x PlaneHeight samples is counted, including those beyond the
// picture, which are compared with white.
RoundTripCount CountWorkspaceRoundTrip(const TBitmap& source)
{
    RoundTripCount count;
    for (int y = 0; y < PlaneHeight; ++y)
        for (int x = 0; x < PlaneWidth; ++x) count.Add(LargestDifference(SourcePixel(source, x, y), x, y));
    return count;
}

// The same walk as CountWorkspaceRoundTrip, but each source pixel is compared with its exact
// reconstruction instead of the workspace's R, G, B.
RoundTripCount CountExactRoundTrip(const TBitmap& source)
{
    RoundTripCount count;
    for (int y = 0; y < PlaneHeight; ++y)
        for (int x = 0; x < PlaneWidth; ++x) {
            const TPixel pixel = SourcePixel(source, x, y);
            const RgbTriple<std::uint8_t> c = ExactOf(pixel);
            count.Add(LargestDifference(pixel, c.r, c.g, c.b));
        }
    return count;
}

// The numbers are joined by single spaces with no thousands grouping, unlike CountText.
std::string RoundTripNumbers(const RoundTripCount& c)
{
    return std::to_string(c.unchanged) + " " + std::to_string(c.offBy1) + " " + std::to_string(c.offBy2) + " " +
           std::to_string(c.offBy3OrMore) + " " + std::to_string(c.largest);
}
