// A JPEG file through TBitmap::Assign and CopyPictureToPlanes: the workspace's
// R, G and B hold djpeg's decode over the top-left 423 x 384, white beyond.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/jpeg/JpegTestSupport.h"
#include "tests/support/CaseName.h"
#include "input/CopyPictureToPlanes.h"
#include "platform/Exception.h"
#include "platform/Graphics.h"
#include "jpeg/JpegImage.h"
#include "workspace/ChannelPlanes.h"

using namespace jpegtest;
using namespace ChannelPlanes;

namespace {

// One picture to load: its size and the cjpeg options that write it; the name is also the JPEG's
// file name and what PrintTo shows for the case.
struct PlanesCase {
    const char* name;
    int width;
    int height;
    QStringList cjpeg;
};

// The sizes fall below, on and beyond the workspace in each direction, so clipping is checked on
// the right edge, the bottom edge, both and neither.
const PlanesCase kPictures[] = {
    {"smaller 100x100", 100, 100, {}},
    {"smaller 37x21", 37, 21, {}},  // not a whole number of 16x16 blocks
    {"exactly the workspace", PlaneWidth, PlaneHeight, {}},
    {"wider, lower 500x300", 500, 300, {}},
    {"narrower, taller 300x500", 300, 500, {}},
    {"larger 1000x1000", 1000, 1000, {}},
    {"grayscale 37x21", 37, 21, {"-grayscale"}},
    {"grayscale 1000x1000", 1000, 1000, {"-grayscale"}},
};

void PrintTo(const PlanesCase& c, std::ostream* os) { *os << c.name; }

class PlanesFromJpeg : public ::testing::TestWithParam<PlanesCase> {};

TEST_P(PlanesFromJpeg, HoldTheDecodedPictureAndWhiteBeyond)
{
    const PlanesCase& c = GetParam();
    const std::string file = Cjpeg(SyntheticPpm(c.width, c.height), c.cjpeg, std::string(c.name) + ".jpg");
    // Grayscale files decode through the palette, so their reference is djpeg with "-colors 236";
    // colour files are compared with djpeg's plain output.
    const Pnm reference = DjpegFloat(file, c.cjpeg.contains("-grayscale") ? QStringList{"-colors", "236"} : QStringList{});
    TJPEGImage jpeg;
    jpeg.LoadFromFile(file);
    TBitmap bitmap;
    bitmap.Assign(jpeg.Decode());
    // Asserted, not expected, because the loop below takes "inside" from c.width and c.height.
    ASSERT_EQ(bitmap.Width(), c.width);
    ASSERT_EQ(bitmap.Height(), c.height);

    // Something other than white first, so that "white beyond" is the copy's doing.
    std::fill(&R[0][0], &R[0][0] + PlaneSamples, 7);
    std::fill(&G[0][0], &G[0][0] + PlaneSamples, 7);
    std::fill(&B[0][0], &B[0][0] + PlaneSamples, 7);
    CopyPictureToPlanes(bitmap);

    long wrong = 0;
    std::ostringstream first;
    // Every workspace sample is checked, not only the picture. For 500 x 300, columns 0..422 of
    // rows 0..299 must match djpeg, and rows 300..383 must be white.
    for (int x = 0; x < PlaneWidth; ++x)
        for (int y = 0; y < PlaneHeight; ++y) {
            const bool inside = x < c.width && y < c.height;
            const QRgb want = inside ? reference.At(x, y) : qRgb(255, 255, 255);
            if (R[x][y] == qRed(want) && G[x][y] == qGreen(want) && B[x][y] == qBlue(want)) continue;
            // wrong counts every mismatch, but only the first three go into the message, so a
            // whole-plane failure stays readable.
            if (++wrong <= 3)
                first << " (" << x << "," << y << ") " << int{R[x][y]} << "," << int{G[x][y]} << "," << int{B[x][y]}
                      << " not " << qRed(want) << "," << qGreen(want) << "," << qBlue(want) << ";";
        }
    EXPECT_EQ(wrong, 0) << first.str();
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlanesFromJpeg, ::testing::ValuesIn(kPictures), CaseName{});

TEST(AssignJpeg, DecodingErrorLeavesThePictureAsItWas)
{
    TBitmap bitmap;
    bitmap.SetSize(5, 4);
    TJPEGImage empty;
    // The Exception comes from Decode, which runs before Assign is called, so the check is that
    // the 5 x 4 bitmap keeps its size through the failed statement.
    EXPECT_THROW(bitmap.Assign(empty.Decode()), Exception);
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.Height(), 4);
}

}  // namespace
