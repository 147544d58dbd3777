// The two views drawn row by row through TBitmap::ScanLine: the pixels the
// per-pixel drawing gave, one change reported per view, and the picture's own
// size and format kept.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>

#include "views/Views.h"
#include "workspace/ChannelPlanes.h"
#include "platform/TColor.h"
#include "tests/support/QtPictures.h"

using namespace ChannelPlanes;

namespace {

// What a hue sample shows: red = the hue clamped to [0, 255], truncated.
struct ShadeCase {
    const char* name;
    double hue;
    // The red channel every pixel should show: the hue truncated toward zero after being held to
    // [0, 255], with NaN and anything below 0 giving 0.
    int red;
};

const double inf = std::numeric_limits<double>::infinity();

// Signed zero, fractions just under a whole number, the nearest double below 255, hues past 255 up
// to infinity, and NaN. For example, 359.999 is held at 255, and 119.9997 truncates to 119, not
// 120.
const ShadeCase kShades[] = {
    {"zero", 0.0, 0},
    {"minus zero", -0.0, 0},
    {"fraction", 0.99, 0},
    {"green hue", 119.99972345376631, 119},
    {"just below 255", std::nextafter(255.0, 0.0), 254},
    {"255", 255.0, 255},
    {"blue hue", 240.0002765462337, 240},
    {"top of the turn", 359.999, 255},
    {"huge", 1e300, 255},
    {"infinity", inf, 255},
    {"negative", -0.5, 0},
    {"minus infinity", -inf, 0},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), 0},
};

// Lets the parameterized test print the case's name instead of its bytes.
void PrintTo(const ShadeCase& c, std::ostream* os) { *os << c.name; }

class HueShade : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(HueShade, FillsTheWholeView)
{
    const ShadeCase& c = GetParam();
    std::fill_n(&H[0][0], PlaneSamples, c.hue);
    TPicture panel;
    TCanvas canvas(*panel.Bitmap, PlaneWidth, PlaneHeight);
    // Paints on a panel with no picture yet, so the view itself must give the bitmap its size and
    // its RGB32 format.
    PaintHueView(canvas);
    const QImage& image = ToQImage(*panel.Bitmap);
    // Checked before the pixel loop, because a panel left in another format would make the
    // per-pixel comparisons meaningless.
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    for (int y = 0; y < PlaneHeight; ++y)
        for (int x = 0; x < PlaneWidth; ++x)
            ASSERT_EQ(panel.Bitmap->Pixel(x, y), PackColor(std::uint8_t(c.red), 0, 0)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Hues, HueShade, ::testing::ValuesIn(kShades), CaseName{});

// Distinct values everywhere, so that a transposed or shifted copy shows.
void PatternPlanes()
{
    // Every sample is filled, so each earlier test's planes are overwritten. R wraps at 256 for x
    // of 256 and above, and B wraps likewise.
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y) {
            R[x][y] = std::uint8_t(x);
            G[x][y] = std::uint8_t(y);
            B[x][y] = std::uint8_t(x * 7 + y * 3);
            // The extra 0.5 checks that the hue view truncates. For example, x = 250, y = 10 gives
            // 260.5, which is held to 255, and x = 200, y = 100 gives 0.5, which shows as 0.
            H[x][y] = (x + y) % 300 + 0.5;
        }
}

TColor ExpectedReconstruction(int x, int y) { return PackColor(R[x][y], G[x][y], B[x][y]); }
TColor ExpectedHue(int x, int y) { return PackColor(std::uint8_t(std::min((x + y) % 300, 255)), 0, 0); }

}  // namespace

TEST(Views, EmptyPanelGetsItsSizeAndEveryPixel)
{
    PatternPlanes();
    for (bool hue : {false, true}) {
        TPicture panel;
        TCanvas canvas(*panel.Bitmap, PlaneWidth, PlaneHeight);
        int changes = 0;
        // Counts change notifications, so the test catches a drawing that notifies once per pixel
        // instead of once per view.
        panel.Bitmap->OnChange = [&] { ++changes; };
        hue ? PaintHueView(canvas) : PaintReconstructionView(canvas);
        ASSERT_EQ(panel.Bitmap->Width(), PlaneWidth);
        ASSERT_EQ(panel.Bitmap->Height(), PlaneHeight);
        for (int y = 0; y < PlaneHeight; ++y)
            for (int x = 0; x < PlaneWidth; ++x)
                ASSERT_EQ(panel.Bitmap->Pixel(x, y), hue ? ExpectedHue(x, y) : ExpectedReconstruction(x, y))
                    << (hue ? "hue " : "reconstruction ") << x << "," << y;
        // One for the new picture, one for the drawing: not one per pixel.
        EXPECT_EQ(changes, 2) << (hue ? "hue" : "reconstruction");
        // Repainting a panel that already has the right size adds only the drawing's one change,
        // not a new-picture change.
        hue ? PaintHueView(canvas) : PaintReconstructionView(canvas);
        EXPECT_EQ(changes, 3) << (hue ? "hue" : "reconstruction");
    }
}

TEST(Views, PictureOfAnotherSizeIsDrawnWhereItReaches)
{
    PatternPlanes();
    struct {
        int width, height;
    } const sizes[] = {{1, 1}, {100, 50}, {423, 7}, {9, 384}, {500, 400}, {423, 384}};
    for (const auto& size : sizes) {
        TPicture panel;
        // The panel keeps its own size after painting. Pixels inside both the panel and the
        // workspace take the planes' colours, and the rest stay white.
        panel.Bitmap->SetSize(size.width, size.height);  // white
        TCanvas canvas(*panel.Bitmap, PlaneWidth, PlaneHeight);
        PaintReconstructionView(canvas);
        ASSERT_EQ(panel.Bitmap->Width(), size.width);
        ASSERT_EQ(panel.Bitmap->Height(), size.height);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                // For the 500 x 400 panel, the pixel at (450, 10) lies beyond the workspace's 423
                // columns, so it stays 0xFFFFFF.
                const TColor expected = x < PlaneWidth && y < PlaneHeight ? ExpectedReconstruction(x, y) : 0xFFFFFFu;
                ASSERT_EQ(panel.Bitmap->Pixel(x, y), expected)
                    << size.width << "x" << size.height << " at " << x << "," << y;
            }
    }
}

TEST(Views, PalettePictureIsPaintedOverAndKeptBeyond)
{
    PatternPlanes();
    // The picture is ten columns wider than the workspace and filled with palette entry 1, (200,
    // 100, 50). This shows that a palette picture is converted before drawing and that its extra
    // columns survive.
    QImage indexed(PlaneWidth + 10, PlaneHeight, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
    indexed.fill(1);
    TPicture panel;
    panel.Bitmap->Assign(ToBitmap(indexed));
    TCanvas canvas(*panel.Bitmap, PlaneWidth, PlaneHeight);
    PaintHueView(canvas);
    EXPECT_EQ(panel.Bitmap->Pixel(0, 0), ExpectedHue(0, 0));
    EXPECT_EQ(panel.Bitmap->Pixel(PlaneWidth - 1, PlaneHeight - 1), ExpectedHue(PlaneWidth - 1, PlaneHeight - 1));
    EXPECT_EQ(panel.Bitmap->Pixel(PlaneWidth + 3, 5), PackColor(200, 100, 50));  // beyond the workspace: kept
}

TEST(Bitmap, ScanLineIsTheRowAndTellsNoOne)
{
    TBitmap bitmap;
    QImage indexed(4, 3, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3)});
    indexed.fill(0);
    bitmap.Assign(ToBitmap(indexed));
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    // Writing through the row pointer changes Pixel's result at once, but fires no OnChange until
    // Changed is called.
    TPixel* row = bitmap.ScanLine(2);
    EXPECT_EQ(row[0], PixelOf(1, 2, 3));  // the palette colour, held directly
    row[3] = PixelOf(40, 50, 60);
    EXPECT_EQ(bitmap.Pixel(3, 2), PackColor(40, 50, 60));
    EXPECT_EQ(bitmap.Pixel(3, 1), PackColor(1, 2, 3));
    EXPECT_EQ(changes, 0);
    bitmap.Changed();
    EXPECT_EQ(changes, 1);
}
