#pragma once
#include <optional>
#include <string>
#include <vector>

#include "explain/Histograms.h"
#include "platform/Graphics.h"

// The pictures of the 色彩分佈 window, which hsi-cli's `save-plot` saves:
// painted here, so that both are the same to the bit. What follows the
// pointer (its sample, the pins, a sector) is drawn over them on the screen
// only.

// ---- The hue-saturation disc -------------------------------------------------

// A square picture: the disc of S = 1 has radius Radius around the centre
// pixel (Centre, Centre), hue 0 to the right and growing counter-clockwise;
// a ring of the hues' fully saturated colours (H 色環's) lies around it.
namespace Disc {
inline constexpr int Size = 401;
inline constexpr int Centre = 200;
inline constexpr int Radius = 180;
inline constexpr int RingInner = 186;  // the ring: distances from RingInner to RingOuter
inline constexpr int RingOuter = 196;
}  // namespace Disc

struct DiscPixel {
    int x, y;
    friend bool operator==(const DiscPixel&, const DiscPixel&) = default;
};

// Where a sample of hue h (degrees) and saturation s lies: column
// Centre + floor(Radius s cos h + 0.5), row Centre - floor(Radius s sin h + 0.5).
// None for a hue outside [0, 360) or a saturation outside [0, 1] (values no
// conversion gives, NaN included).
std::optional<DiscPixel> DiscPixelOf(double h, double s);

// The hue (0 to 360) and saturation of a point of the disc picture, given in
// pixels from its top-left corner (the centre of pixel (x, y) is x + 0.5,
// y + 0.5); the saturation exceeds 1 beyond the disc.
struct HueSaturation {
    double h, s;
};
HueSaturation HueSaturationAt(double x, double y);

// The disc of the workspace: every sample whose H and S a conversion can
// give, at DiscPixelOf(H, S), in its own colour (R, G, B), the samples drawn
// in rows from the top, each row from the left, a later one over an
// earlier. Under them the disc in dark gray with circles at S = 0.5 and 1
// and spokes every 60 degrees; around it the ring; white beyond. `where`,
// when given, gets each sample's pixel on the disc (y * Disc::Size + x, -1
// for none), sample (x, y) at x * PlaneHeight + y.
TBitmap PaintDisc(std::vector<int>* where = nullptr);

// A sector of the disc: the hues from `from` through `span` degrees
// counter-clockwise (span 360: all), the saturations from sFrom to sTo.
struct HueSaturationSector {
    double from = 0, span = 0, sFrom = 0, sTo = 0;
    bool Holds(double h, double s) const;
};

// ---- Histograms -----------------------------------------------------------------

// Bars of Height - StripGap - StripHeight pixels at most, one bin BinWidth
// pixels wide, dark gray on white, the tallest bin's bar full height and a
// bin that holds any sample at least 1 pixel; under them a strip of what the
// bins mean (the hue's colour, gray to red for S, the gray level for I).
namespace HistogramPlot {
inline constexpr int BarsHeight = 100;
inline constexpr int StripGap = 2;
inline constexpr int StripHeight = 10;
inline constexpr int Height = BarsHeight + StripGap + StripHeight;
}  // namespace HistogramPlot

// 1 pixel for H and I, 3 for S: 360, 300 and 256 pixels wide.
int BinWidth(HistogramChannel channel);
TBitmap PaintHistogram(HistogramChannel channel, const std::vector<int>& counts);

// ---- By name ----------------------------------------------------------------------

// The histograms in HistogramChannel's order, after the disc.
enum class PlotKind { HueSaturation, Hue, Saturation, Intensity };
static_assert(int(PlotKind::Hue) == int(HistogramChannel::H) + 1 && int(PlotKind::Intensity) == int(HistogramChannel::I) + 1);
// hs, h, s or i.
std::optional<PlotKind> PlotKindOfWord(const std::string& word);
// The plot of the workspace as it stands.
TBitmap PaintPlot(PlotKind kind);
