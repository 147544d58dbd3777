// The views the panels' menus offer (H 色環, S, I, 誤差, 選取, 精確重建) and the round trip's
// count, against colours worked out by hand here, not by the views' code.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "convert/ConvertRgbToHsi.h"
#include "edit/ColourRange.h"
#include "platform/TColor.h"
#include "views/PanelViews.h"
#include "workspace/ChannelPlanes.h"

using namespace ChannelPlanes;

namespace {

struct Rgb {
    int r, g, b;
};

// Every view of one colour filling the planes after 轉換成HSI.
struct ColourCase {
    const char* name;
    Rgb colour;
    Rgb hue;    // H: whole degrees as red, 255 and above at full red
    Rgb wheel;  // H 色環
    int s;      // S x 255 rounded
    int i;      // I
};

const ColourCase kColours[] = {
    // The six sector edges; the conversion's hues are a hair off the exact
    // degrees (pi is 3.1416f), which rounding to nearest absorbs.
    {"red", {255, 0, 0}, {0, 0, 0}, {255, 0, 0}, 255, 85},
    {"yellow", {255, 255, 0}, {59, 0, 0}, {255, 255, 0}, 255, 170},
    {"green", {0, 255, 0}, {119, 0, 0}, {0, 255, 0}, 255, 85},
    {"cyan", {0, 255, 255}, {179, 0, 0}, {0, 255, 255}, 255, 170},
    {"blue", {0, 0, 255}, {240, 0, 0}, {0, 0, 255}, 255, 85},
    {"magenta", {255, 0, 255}, {255, 0, 0}, {255, 0, 255}, 255, 170},
    // Inside a sector (hue 30.13: 128.05 rounded), and a quarter saturated.
    {"orange", {255, 128, 0}, {30, 0, 0}, {255, 128, 0}, 255, 127},
    {"pale red", {200, 100, 100}, {0, 0, 0}, {255, 0, 0}, 64, 133},
    // No saturation: the wheel's gray whatever the hue.
    {"black", {0, 0, 0}, {0, 0, 0}, {128, 128, 128}, 0, 0},
    {"dark gray", {1, 1, 1}, {0, 0, 0}, {128, 128, 128}, 0, 1},
    {"gray", {128, 128, 128}, {0, 0, 0}, {128, 128, 128}, 0, 128},
    {"white", {255, 255, 255}, {0, 0, 0}, {128, 128, 128}, 0, 255},
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

TColor Packed(Rgb c) { return PackColor(std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b)); }
TColor Grey(int level) { return Packed({level, level, level}); }

// The view painted into a new 423 x 384 panel; the colour every pixel has,
// or clInvalidColor when they differ.
TColor PaintedEverywhere(PanelView view, const TBitmap& source = TBitmap())
{
    TPicture panel;
    TCanvas canvas(*panel.Bitmap, PlaneWidth, PlaneHeight);
    PaintView(canvas, view, source);
    EXPECT_EQ(panel.Bitmap->Width(), PlaneWidth);
    EXPECT_EQ(panel.Bitmap->Height(), PlaneHeight);
    const TColor first = panel.Bitmap->Pixel(0, 0);
    for (int y = 0; y < PlaneHeight; ++y)
        for (int x = 0; x < PlaneWidth; ++x)
            if (panel.Bitmap->Pixel(x, y) != first) return clInvalidColor;
    return first;
}

void FillPlanes(Rgb c)
{
    std::fill_n(&R[0][0], PlaneSamples, std::uint8_t(c.r));
    std::fill_n(&G[0][0], PlaneSamples, std::uint8_t(c.g));
    std::fill_n(&B[0][0], PlaneSamples, std::uint8_t(c.b));
}

TBitmap Picture(int width, int height, Rgb c)
{
    return TBitmap(width, height, std::vector<TPixel>(std::size_t(width) * height, PixelOf(c.r, c.g, c.b)));
}

class ColourViews : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourViews, EveryViewOfTheColour)
{
    const ColourCase& c = GetParam();
    FillPlanes(c.colour);
    ConvertRgbToHsi();
    EXPECT_EQ(PaintedEverywhere(PanelView::Hue), Packed(c.hue));
    EXPECT_EQ(PaintedEverywhere(PanelView::HueWheel), Packed(c.wheel));
    EXPECT_EQ(PaintedEverywhere(PanelView::Saturation), Grey(c.s));
    EXPECT_EQ(PaintedEverywhere(PanelView::Intensity), Grey(c.i));
    EXPECT_EQ(PaintedEverywhere(PanelView::Rgb), Packed(c.colour));
    // Against a picture of the colour itself: no error.
    EXPECT_EQ(PaintedEverywhere(PanelView::Error, Picture(PlaneWidth, PlaneHeight, c.colour)), Grey(0));
    // The exact round trip gives the picture back.
    EXPECT_EQ(PaintedEverywhere(PanelView::Exact, Picture(PlaneWidth, PlaneHeight, c.colour)), Packed(c.colour));
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourViews, ::testing::ValuesIn(kColours), CaseName{});

}  // namespace

TEST(PanelViews, PlanesAt255AfterALoad)
{
    ResetPlanes();  // what every 開啟檔案 does first
    EXPECT_EQ(PaintedEverywhere(PanelView::Hue), Packed({255, 0, 0}));
    // 255 degrees: sector 4, f = 0.25, 63.75 rounded to 64.
    EXPECT_EQ(PaintedEverywhere(PanelView::HueWheel), Packed({64, 0, 255}));
    EXPECT_EQ(PaintedEverywhere(PanelView::Saturation), Grey(255));  // S = 255 held at 1
    EXPECT_EQ(PaintedEverywhere(PanelView::Intensity), Grey(255));
    EXPECT_EQ(PaintedEverywhere(PanelView::Rgb), Grey(255));
    // No picture: white everywhere, as the planes.
    EXPECT_EQ(PaintedEverywhere(PanelView::Error), Grey(0));
}

TEST(PanelViews, HueWheelColours)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double hue;
        Rgb expected;
    } cases[] = {
        {0, {255, 0, 0}},        {30, {255, 128, 0}},       {60, {255, 255, 0}},     {90, {128, 255, 0}},
        {120, {0, 255, 0}},      {150, {0, 255, 128}},      {180, {0, 255, 255}},    {210, {0, 128, 255}},
        {240, {0, 0, 255}},      {270, {128, 0, 255}},      {300, {255, 0, 255}},    {330, {255, 0, 128}},
        {359.9, {255, 0, 0}},    {360, {255, 0, 0}},        {420, {255, 255, 0}},    {-60, {255, 0, 255}},
        {0.1176, {255, 0, 0}},   {0.1177, {255, 1, 0}},     {nan, {128, 128, 128}},  {inf, {128, 128, 128}},
        {-inf, {128, 128, 128}},
    };
    for (const auto& c : cases) {
        const TPixel p = HueWheelColor(c.hue);
        EXPECT_EQ(p, PixelOf(c.expected.r, c.expected.g, c.expected.b)) << c.hue;
    }
}

TEST(PanelViews, ErrorIs32TimesTheLargestChannelDifference)
{
    // Picture (100, 100, 100); planes off by d in one channel at a time.
    const TBitmap source = Picture(PlaneWidth, PlaneHeight, {100, 100, 100});
    const struct {
        Rgb planes;
        int gray;
    } cases[] = {
        {{100, 100, 100}, 0},  {{99, 100, 100}, 32}, {{100, 102, 100}, 64}, {{100, 100, 103}, 96},
        {{101, 98, 100}, 64},  {{107, 100, 100}, 224}, {{100, 92, 100}, 255}, {{0, 255, 100}, 255},
    };
    for (const auto& c : cases) {
        FillPlanes(c.planes);
        EXPECT_EQ(PaintedEverywhere(PanelView::Error, source), Grey(c.gray))
            << c.planes.r << " " << c.planes.g << " " << c.planes.b;
    }
}

TEST(PanelViews, ErrorAndCountTakeWhiteBeyondThePicture)
{
    // A 10 x 5 picture of (250, 250, 250); the planes 250 everywhere: the
    // picture's pixels are unchanged, the rest off by 5 against white.
    FillPlanes({250, 250, 250});
    const TBitmap source = Picture(10, 5, {250, 250, 250});
    TPicture panel;
    TCanvas canvas(*panel.Bitmap, PlaneWidth, PlaneHeight);
    PaintView(canvas, PanelView::Error, source);
    EXPECT_EQ(panel.Bitmap->Pixel(9, 4), Grey(0));
    EXPECT_EQ(panel.Bitmap->Pixel(10, 4), Grey(160));
    EXPECT_EQ(panel.Bitmap->Pixel(9, 5), Grey(160));
    EXPECT_EQ(panel.Bitmap->Pixel(PlaneWidth - 1, PlaneHeight - 1), Grey(160));

    const RoundTripCount count = CountWorkspaceRoundTrip(source);
    EXPECT_EQ(count.unchanged, 50u);
    EXPECT_EQ(count.offBy1 + count.offBy2, 0u);
    EXPECT_EQ(count.offBy3OrMore, PlaneSamples - 50u);
    EXPECT_EQ(count.largest, 5);
}

TEST(PanelViews, RoundTripCountsEachSampleByItsLargestDifference)
{
    // Column x of the planes is off by x % 5 in green, against a (50, 50, 50) picture.
    const TBitmap source = Picture(PlaneWidth, PlaneHeight, {50, 50, 50});
    FillPlanes({50, 50, 50});
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y) G[x][y] = std::uint8_t(50 - x % 5);
    R[7][9] = 250;  // one sample off by 200 in red
    const RoundTripCount count = CountWorkspaceRoundTrip(source);
    // 423 columns: x % 5 = 0, 1, 2 for 85 columns each, 3 and 4 for 84.
    EXPECT_EQ(count.unchanged, 85u * PlaneHeight);
    EXPECT_EQ(count.offBy1, 85u * PlaneHeight);
    EXPECT_EQ(count.offBy2, 85u * PlaneHeight - 1);  // column 7 is x % 5 = 2
    EXPECT_EQ(count.offBy3OrMore, 168u * PlaneHeight + 1);
    EXPECT_EQ(count.largest, 200);
    EXPECT_EQ(RoundTripNumbers(count), std::to_string(count.unchanged) + " " + std::to_string(count.offBy1) + " " +
                                           std::to_string(count.offBy2) + " " + std::to_string(count.offBy3OrMore) +
                                           " 200");
}

// The selection view: a sample the range selects by H, S and I in the left
// panel's colour (white beyond its picture), any other gray I.
TEST(PanelViews, SelectionShowsTheSelectedInTheirColour)
{
    FillPlanes({0, 0, 0});
    std::fill_n(&H[0][0], PlaneSamples, 200.0);
    std::fill_n(&S[0][0], PlaneSamples, 0.5);
    std::fill_n(&I[0][0], PlaneSamples, std::uint8_t{90});
    H[3][4] = 10.0;   // inside the wrapped hue range
    H[5][6] = 355.0;  // inside it too, past 0's other side
    S[5][6] = 0.1;    // but too pale
    H[300][300] = 0.0;  // beyond the 10 x 5 picture: white
    const TBitmap source = Picture(10, 5, {12, 34, 56});
    WorkspaceSelection() = {350, 20, 0.2, 1, 0, 255};
    TPicture panel;
    TCanvas canvas(*panel.Bitmap, PlaneWidth, PlaneHeight);
    PaintView(canvas, PanelView::Selection, source);
    EXPECT_EQ(panel.Bitmap->Pixel(3, 4), Packed({12, 34, 56}));
    EXPECT_EQ(panel.Bitmap->Pixel(5, 6), Grey(90));
    EXPECT_EQ(panel.Bitmap->Pixel(0, 0), Grey(90));
    EXPECT_EQ(panel.Bitmap->Pixel(300, 300), Grey(255));
    WorkspaceSelection() = {};  // everything: the picture, white beyond
    EXPECT_EQ(PaintedEverywhere(PanelView::Selection, Picture(PlaneWidth, PlaneHeight, {1, 2, 3})), Packed({1, 2, 3}));
}

// Against the left panel's picture, white beyond it, as the program's count.
TEST(PanelViews, ExactRoundTripCountsEverySampleUnchanged)
{
    TBitmap source = Picture(PlaneWidth, 100, {201, 143, 37});
    for (int x = 0; x < PlaneWidth; ++x) source.ScanLine(7)[x] = PixelOf(x % 256, 255 - x % 256, 3 * x % 256);
    const RoundTripCount count = CountExactRoundTrip(source);
    EXPECT_EQ(count.unchanged, std::uint64_t(PlaneSamples));
    EXPECT_EQ(count.largest, 0);
    EXPECT_EQ(RoundTripNumbers(count), "162432 0 0 0 0");
}

TEST(PanelViews, ViewWords)
{
    const char* const words[] = {"h", "h-wheel", "s", "i", "rgb", "error", "selection", "exact"};
    const PanelView views[] = {PanelView::Hue,       PanelView::HueWheel, PanelView::Saturation, PanelView::Intensity,
                               PanelView::Rgb,       PanelView::Error,    PanelView::Selection,  PanelView::Exact};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(PanelViewOfWord(words[k]), views[k]) << words[k];
        EXPECT_STREQ(NameOf(views[k]).word, words[k]);
    }
    for (const char* wrong : {"", "H", "hue", "wheel", "rgb "}) EXPECT_FALSE(PanelViewOfWord(wrong)) << wrong;
}
