// The histograms of H, S and I and the hue-saturation disc, for small
// pictures whose counts and pixels are worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "convert/ConvertRgbToHsi.h"
#include "explain/ColourPlots.h"
#include "explain/Histograms.h"
#include "views/PanelViews.h"
#include "workspace/ChannelPlanes.h"

using namespace ChannelPlanes;

namespace {

// The workspace all `fill`, then the given samples, then 轉換成HSI.
struct Sample {
    int x, y, r, g, b;
};
void Picture(int fill, const std::vector<Sample>& samples)
{
    for (auto* p : {&R, &G, &B}) std::fill_n(&(*p)[0][0], PlaneSamples, std::uint8_t(fill));
    for (const Sample& s : samples) {
        R[s.x][s.y] = std::uint8_t(s.r);
        G[s.x][s.y] = std::uint8_t(s.g);
        B[s.x][s.y] = std::uint8_t(s.b);
    }
    ConvertRgbToHsi();
}

// The non-zero bins, as (bin, count).
std::vector<std::pair<int, int>> Bins(HistogramChannel channel)
{
    std::vector<std::pair<int, int>> bins;
    const std::vector<int> counts = Histogram(channel);
    for (int k = 0; k < static_cast<int>(counts.size()); ++k)
        if (counts[std::size_t(k)]) bins.emplace_back(k, counts[std::size_t(k)]);
    return bins;
}

using Pairs = std::vector<std::pair<int, int>>;

TEST(Histograms, CountsOfAFewColours)
{
    // Gray 100 everywhere but: red twice, pure green (119.9997), blue (240.0003),
    // (255, 255, 254) (hue 59.9999, S 0.0026) and (200, 100, 100) (S exactly 0.25).
    Picture(100, {{0, 0, 255, 0, 0},
                  {1, 0, 255, 0, 0},
                  {2, 0, 0, 255, 0},
                  {3, 0, 0, 0, 255},
                  {4, 0, 255, 255, 254},
                  {5, 0, 200, 100, 100}});
    const int grays = PlaneSamples - 6;
    EXPECT_EQ(Bins(HistogramChannel::H), (Pairs{{0, grays + 3}, {59, 1}, {119, 1}, {240, 1}}));
    EXPECT_EQ(Bins(HistogramChannel::S), (Pairs{{0, grays + 1}, {25, 1}, {99, 4}}));
    EXPECT_EQ(Bins(HistogramChannel::I), (Pairs{{85, 4}, {100, grays}, {133, 1}, {254, 1}}));
    EXPECT_EQ(Histogram(HistogramChannel::H).size(), 360u);
    EXPECT_EQ(Histogram(HistogramChannel::S).size(), 100u);
    EXPECT_EQ(Histogram(HistogramChannel::I).size(), 256u);
}

TEST(Histograms, ValuesNoConversionGivesAreCountedNowhere)
{
    ResetPlanes();  // H and S at 255
    EXPECT_EQ(Bins(HistogramChannel::H), (Pairs{{255, PlaneSamples}}));
    EXPECT_EQ(Bins(HistogramChannel::S), Pairs{});
    EXPECT_EQ(Bins(HistogramChannel::I), (Pairs{{255, PlaneSamples}}));
}

TEST(Histograms, BinEdges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(HueBin(0.0), 0);
    EXPECT_EQ(HueBin(0.9999), 0);
    EXPECT_EQ(HueBin(1.0), 1);
    EXPECT_EQ(HueBin(359.9999), 359);
    EXPECT_EQ(HueBin(360.0), -1);
    EXPECT_EQ(HueBin(-0.5), -1);
    EXPECT_EQ(HueBin(nan), -1);
    EXPECT_EQ(SaturationBin(0.0), 0);
    EXPECT_EQ(SaturationBin(0.0099), 0);
    EXPECT_EQ(SaturationBin(0.25), 25);
    EXPECT_EQ(SaturationBin(0.999), 99);
    EXPECT_EQ(SaturationBin(1.0), 99);  // S = 1 in the last bin
    EXPECT_EQ(SaturationBin(1.0000001), -1);
    EXPECT_EQ(SaturationBin(-0.0), 0);
    EXPECT_EQ(SaturationBin(255.0), -1);
    EXPECT_EQ(SaturationBin(nan), -1);
}

// ---- The disc ----------------------------------------------------------------------

struct DiscCase {
    double h, s;
    int x, y;
};

TEST(Disc, WhereASampleLies)
{
    // Hue 0 to the right, counter-clockwise, S = 1 at 180 pixels from (200, 200).
    const DiscCase cases[] = {
        {0.0, 1.0, 380, 200},  {90.0, 1.0, 200, 20},          {180.0, 0.5, 110, 200}, {270.0, 1.0, 200, 380},
        {45.0, 0.0, 200, 200}, {119.99972345, 1.0, 110, 44},  {240.000277, 1.0, 110, 356},
        {60.0, 0.25, 223, 161},
    };
    for (const DiscCase& c : cases) {
        const auto p = DiscPixelOf(c.h, c.s);
        ASSERT_TRUE(p) << c.h;
        EXPECT_EQ(*p, (DiscPixel{c.x, c.y})) << c.h << " " << c.s;
    }
    EXPECT_FALSE(DiscPixelOf(360.0, 1.0));
    EXPECT_FALSE(DiscPixelOf(255.0, 255.0));
    EXPECT_FALSE(DiscPixelOf(std::numeric_limits<double>::quiet_NaN(), 0.5));
    // And back: the pointer's place on the disc as hue and saturation.
    const HueSaturation right = HueSaturationAt(380.5, 200.5);
    EXPECT_DOUBLE_EQ(right.h, 0.0);
    EXPECT_DOUBLE_EQ(right.s, 1.0);
    EXPECT_DOUBLE_EQ(HueSaturationAt(200.5, 20.5).h, 90.0);
    EXPECT_DOUBLE_EQ(HueSaturationAt(200.5, 380.5).h, 270.0);
}

TEST(Disc, APictureOfAFewColours)
{
    // Gray 100 everywhere (all at the centre), pure red, green and blue, and
    // (200, 100, 100), S 0.25 at hue 0.
    Picture(100, {{10, 10, 255, 0, 0}, {20, 10, 0, 255, 0}, {30, 10, 0, 0, 255}, {40, 10, 200, 100, 100}});
    const TBitmap disc = PaintDisc();
    ASSERT_EQ(disc.Width(), Disc::Size);
    ASSERT_EQ(disc.Height(), Disc::Size);
    auto at = [&](int x, int y) { return disc.ScanLine(y)[x]; };
    EXPECT_EQ(at(200, 200), PixelOf(100, 100, 100));
    EXPECT_EQ(at(380, 200), PixelOf(255, 0, 0));
    EXPECT_EQ(at(110, 44), PixelOf(0, 255, 0));
    EXPECT_EQ(at(110, 356), PixelOf(0, 0, 255));
    EXPECT_EQ(at(245, 200), PixelOf(200, 100, 100));
    // Beside them, the disc's own dark gray; around it the hues' ring; white
    // in the corners.
    EXPECT_EQ(at(150, 120), PixelOf(40, 40, 40));
    EXPECT_EQ(at(200 + 191, 200), HueWheelColor(0.0 + 0.0));
    EXPECT_EQ(at(200, 200 - 191), HueWheelColor(90.0));
    EXPECT_EQ(at(0, 0), PixelOf(255, 255, 255));
    // Exactly these samples' pixels differ from the empty disc's.
    ResetPlanes();  // nothing a conversion gives: an empty disc
    const TBitmap empty = PaintDisc();
    int differ = 0;
    for (int y = 0; y < Disc::Size; ++y)
        for (int x = 0; x < Disc::Size; ++x) differ += disc.ScanLine(y)[x] != empty.ScanLine(y)[x];
    EXPECT_EQ(differ, 5);
}

TEST(Disc, ALaterSampleIsDrawnOverAnEarlier)
{
    // Rows from the top, each from the left: (5, 3) comes after (9, 2).
    Picture(0, {{9, 2, 255, 0, 0}, {5, 3, 254, 0, 0}});
    EXPECT_EQ(PaintDisc().ScanLine(200)[380], PixelOf(254, 0, 0));
}

TEST(Disc, SectorsOfHueAndSaturation)
{
    // Across hue 0: from 350 through 20 degrees, S from 0.5 to 1.
    const HueSaturationSector across{350.0, 20.0, 0.5, 1.0};
    EXPECT_TRUE(across.Holds(355.0, 0.7));
    EXPECT_TRUE(across.Holds(0.0, 1.0));
    EXPECT_TRUE(across.Holds(10.0, 0.5));
    EXPECT_FALSE(across.Holds(10.5, 0.7));
    EXPECT_FALSE(across.Holds(349.0, 0.7));
    EXPECT_FALSE(across.Holds(0.0, 0.49));
    EXPECT_FALSE(across.Holds(0.0, std::numeric_limits<double>::quiet_NaN()));
    // The whole circle.
    const HueSaturationSector all{120.0, 360.0, 0.0, 1.0};
    for (const double h : {0.0, 119.9, 120.0, 300.0, 359.99}) EXPECT_TRUE(all.Holds(h, 0.3)) << h;
}

// ---- The histograms' pictures ---------------------------------------------------------

TEST(HistogramPlots, BarsScaledToTheTallestOverTheStrip)
{
    std::vector<int> counts(256, 0);
    counts[0] = 1000;  // full height
    counts[10] = 500;  // half
    counts[20] = 1;    // a single sample still shows
    const TBitmap plot = PaintHistogram(HistogramChannel::I, counts);
    ASSERT_EQ(plot.Width(), 256);
    ASSERT_EQ(plot.Height(), HistogramPlot::Height);
    auto barOf = [&](int x) {
        int bar = 0;
        for (int y = 0; y < HistogramPlot::BarsHeight; ++y) bar += plot.ScanLine(y)[x] != PixelOf(255, 255, 255);
        return bar;
    };
    EXPECT_EQ(barOf(0), 100);
    EXPECT_EQ(barOf(10), 50);
    EXPECT_EQ(barOf(20), 1);
    EXPECT_EQ(barOf(30), 0);
    // The strip: the gray level of each bin.
    EXPECT_EQ(plot.ScanLine(HistogramPlot::Height - 1)[77], PixelOf(77, 77, 77));
    // S: 3 pixels a bin, the strip from gray to red; H: the hues' colours.
    const TBitmap s = PaintHistogram(HistogramChannel::S, std::vector<int>(100, 0));
    EXPECT_EQ(s.Width(), 300);
    EXPECT_EQ(s.ScanLine(HistogramPlot::Height - 1)[0], PixelOf(129, 127, 127));
    EXPECT_EQ(s.ScanLine(HistogramPlot::Height - 1)[299], PixelOf(254, 1, 1));
    const TBitmap h = PaintHistogram(HistogramChannel::H, std::vector<int>(360, 0));
    EXPECT_EQ(h.ScanLine(HistogramPlot::Height - 1)[120], HueWheelColor(120.5));
}

TEST(Plots, ByWord)
{
    EXPECT_EQ(PlotKindOfWord("hs"), PlotKind::HueSaturation);
    EXPECT_EQ(PlotKindOfWord("h"), PlotKind::Hue);
    EXPECT_EQ(PlotKindOfWord("s"), PlotKind::Saturation);
    EXPECT_EQ(PlotKindOfWord("i"), PlotKind::Intensity);
    EXPECT_FALSE(PlotKindOfWord("v"));
    EXPECT_EQ(HistogramChannelOfWord("i"), HistogramChannel::I);
    EXPECT_FALSE(HistogramChannelOfWord("hs"));
    Picture(100, {});
    EXPECT_EQ(PaintPlot(PlotKind::Saturation), PaintHistogram(HistogramChannel::S, Histogram(HistogramChannel::S)));
    EXPECT_EQ(PaintPlot(PlotKind::HueSaturation), PaintDisc());
}

}  // namespace
