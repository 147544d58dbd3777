#include "explain/ColourPlots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "views/PanelViews.h"
#include "workspace/ChannelPlanes.h"

namespace {

constexpr TPixel White = PixelOf(255, 255, 255);
constexpr TPixel DiscGray = PixelOf(40, 40, 40);
constexpr TPixel GuideGray = PixelOf(72, 72, 72);
constexpr TPixel EdgeGray = PixelOf(120, 120, 120);
constexpr TPixel BarGray = PixelOf(70, 70, 70);

constexpr double DegreesToRadians = std::numbers::pi / 180.0;

int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// The disc without samples: its background, guides and the ring.
TPixel DiscBackground(int x, int y)
{
    // Measured between pixel centres with y turned upward, so that angles grow counter-clockwise
    // from the centre pixel's centre.
    const double dx = x + 0.5 - (Disc::Centre + 0.5), dy = (Disc::Centre + 0.5) - (y + 0.5);
    const double distance = std::hypot(dx, dy);
    // The ring is tested first: it lies beyond Radius + 0.5, where the next test would paint it
    // white.
    if (distance >= Disc::RingInner && distance <= Disc::RingOuter)
        return HueWheelColor(HueSaturationAt(x + 0.5, y + 0.5).h);
    if (distance > Disc::Radius + 0.5) return White;
    // Within half a pixel of radius 180 the edge circle, of radius 90 the guide circle at S = 0.5.
    if (std::abs(distance - Disc::Radius) <= 0.5) return EdgeGray;
    if (std::abs(distance - Disc::Radius / 2.0) <= 0.5) return GuideGray;
    // Spokes every 60 degrees: within half a pixel of the line.
    for (int k = 0; k < 6; ++k) {
        const double a = k * 60.0 * DegreesToRadians;
        // along is the distance along the spoke's direction, across the signed distance from its
        // line; along > 0 keeps the half from the centre outward only.
        const double along = dx * std::cos(a) + dy * std::sin(a), across = -dx * std::sin(a) + dy * std::cos(a);
        if (along > 0 && std::abs(across) <= 0.5) return GuideGray;
    }
    return DiscGray;
}

TPixel StripColour(HistogramChannel channel, int bin)
{
    switch (channel) {
    case HistogramChannel::H: return HueWheelColor(bin + 0.5);
    case HistogramChannel::S: {
        // Bin centres, a hundredth apart, run from gray 128 at s 0 toward red: bin 99, s 0.995,
        // gives (254, 1, 1).
        const double s = (bin + 0.5) / 100.0;
        return PixelOf(RoundHalfUp(128 + 127 * s), RoundHalfUp(128 - 128 * s), RoundHalfUp(128 - 128 * s));
    }
    case HistogramChannel::I: break;
    }
    return PixelOf(bin, bin, bin);
}

}  // namespace

std::optional<DiscPixel> DiscPixelOf(double h, double s)
{
    // The negated comparisons reject NaN together with out-of-range values.
    if (!(h >= 0.0 && h < 360.0) || !(s >= 0.0 && s <= 1.0)) return std::nullopt;
    const double radians = h * DegreesToRadians, r = Disc::Radius * s;
    // Rows grow downward, so the sine is subtracted: h 90, s 1 gives (200, 20).
    return DiscPixel{Disc::Centre + RoundHalfUp(r * std::cos(radians)),
                     Disc::Centre - RoundHalfUp(r * std::sin(radians))};
}

bool HueSaturationSector::Holds(double h, double s) const
{
    if (!(s >= sFrom && s <= sTo)) return false;
    // The counter-clockwise offset from `from`, brought into [0, 360): from 350, h 10 gives 20,
    // inside a span of 30.
    double offset = std::fmod(h - from, 360.0);
    if (offset < 0) offset += 360.0;
    return offset <= span;
}

HueSaturation HueSaturationAt(double x, double y)
{
    const double dx = x - (Disc::Centre + 0.5), dy = (Disc::Centre + 0.5) - y;
    double degrees = std::atan2(dy, dx) / DegreesToRadians;
    if (degrees < 0) degrees += 360.0;
    // A tiny negative angle plus 360 can round to 360, which is 0 on the circle.
    if (degrees >= 360.0) degrees = 0.0;
    return {degrees, std::hypot(dx, dy) / Disc::Radius};
}

TBitmap PaintDisc(std::vector<int>* where)
{
    using namespace ChannelPlanes;
    // The same every time, and a few hundred thousand cosines: made once.
    static const TBitmap background = [] {
        TBitmap picture;
        picture.SetSize(Disc::Size, Disc::Size);
        for (int y = 0; y < Disc::Size; ++y) {
            TPixel* line = picture.ScanLine(y);
            for (int x = 0; x < Disc::Size; ++x) line[x] = DiscBackground(x, y);
        }
        return picture;
    }();
    TBitmap picture;
    picture.Assign(background);
    // Every sample starts at -1, so those DiscPixelOf rejects stay marked as off the disc.
    if (where) where->assign(std::size_t(PlaneSamples), -1);
    for (int y = 0; y < PlaneHeight; ++y)
        for (int x = 0; x < PlaneWidth; ++x)
            if (const auto at = DiscPixelOf(H[x][y], S[x][y])) {
                picture.ScanLine(at->y)[at->x] = PixelOf(R[x][y], G[x][y], B[x][y]);
                // The index is x * PlaneHeight + y, the planes' [x][y] order, though the loop
                // walks rows outermost.
                if (where) (*where)[std::size_t(x) * PlaneHeight + std::size_t(y)] = at->y * Disc::Size + at->x;
            }
    picture.Changed();
    return picture;
}

int BinWidth(HistogramChannel channel) { return channel == HistogramChannel::S ? 3 : 1; }

TBitmap PaintHistogram(HistogramChannel channel, const std::vector<int>& counts)
{
    using namespace HistogramPlot;
    const int width = BinWidth(channel);
    TBitmap picture;
    picture.SetSize(width * static_cast<int>(counts.size()), Height);  // white
    const int tallest = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    for (std::size_t bin = 0; bin < counts.size(); ++bin) {
        const std::int64_t count = counts[bin];
        // Rounded to nearest, with the tallest at BarsHeight: tallest 1000, count 4 gives (400 +
        // 500) / 1000 = 0, raised to 1 on the next line. count is 64-bit, so the product cannot
        // overflow int.
        int bar = tallest == 0 ? 0 : static_cast<int>((count * BarsHeight + tallest / 2) / tallest);
        if (count > 0) bar = std::max(bar, 1);
        const TPixel strip = StripColour(channel, static_cast<int>(bin));
        for (int dx = 0; dx < width; ++dx) {
            const int x = static_cast<int>(bin) * width + dx;
            // Bars end at row BarsHeight - 1; the strip starts StripGap rows lower, leaving those
            // rows white.
            for (int y = BarsHeight - bar; y < BarsHeight; ++y) picture.ScanLine(y)[x] = BarGray;
            for (int y = BarsHeight + StripGap; y < Height; ++y) picture.ScanLine(y)[x] = strip;
        }
    }
    picture.Changed();
    return picture;
}

std::optional<PlotKind> PlotKindOfWord(const std::string& word)
{
    if (word == "hs") return PlotKind::HueSaturation;
    // h, s and i become histogram kinds by adding one to the channel, the relation the header's
    // static_assert holds.
    if (const auto channel = HistogramChannelOfWord(word)) return PlotKind(int(*channel) + 1);
    return std::nullopt;
}

TBitmap PaintPlot(PlotKind kind)
{
    if (kind == PlotKind::HueSaturation) return PaintDisc();
    const auto channel = HistogramChannel(int(kind) - 1);
    return PaintHistogram(channel, Histogram(channel));
}
