// DecodeTopLeft, which decodes only what reaches the workspace, gives exactly
// the pixels of a full decode there: for every kind of file, for pictures
// smaller and larger than the corner, and at sizes off the block grid.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/jpeg/JpegTestSupport.h"
#include "tests/support/CaseName.h"
#include "jpeg/JpegImage.h"
#include "tests/support/QtPictures.h"

using namespace jpegtest;

namespace {

struct RegionCase {
    const char* name;
    QStringList cjpeg;
    int screenDepth;
};

void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

const RegionCase kKinds[] = {
    {"baseline 444", {"-sample", "1x1"}, 24},
    {"baseline 422", {"-sample", "2x1"}, 24},
    {"baseline 420", {"-sample", "2x2"}, 24},
    {"baseline 440", {"-sample", "1x2"}, 24},
    {"progressive 420", {"-progressive"}, 24},  // block smoothing looks at neighbouring blocks
    {"progressive 444", {"-progressive", "-sample", "1x1"}, 24},
    {"restart every MCU", {"-restart", "1B"}, 24},
    {"arithmetic", {"-arithmetic"}, 24},
    {"coded as RGB", {"-rgb"}, 24},
    {"grayscale", {"-grayscale"}, 24},                 // one-pass dithering along whole rows
    {"8 bit display", {"-sample", "2x2"}, 8},          // two-pass: the palette needs every pixel
    {"8 bit display progressive", {"-progressive"}, 8},
};

struct Size {
    int width, height;
};

const Size kSizes[] = {
    {101, 67},    // smaller than the corner
    {423, 384},   // exactly the corner
    {437, 391},   // a little larger, off the block grid
    {1000, 500},  // much wider
    {300, 900},   // narrower and much taller
    {2000, 40},   // very wide and short
};

class Region : public ::testing::TestWithParam<std::tuple<RegionCase, Size>> {};

TEST_P(Region, TopLeftIsExactlyTheFullDecodesCorner)
{
    const auto& [kind, size] = GetParam();
    const JPEGSettings settings = JPEGSettingsForDisplay(kind.screenDepth);
    const std::string name =
        std::string(kind.name) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".jpg";
    TJPEGImage jpeg(settings);
    jpeg.LoadFromFile(Cjpeg(SyntheticPpm(size.width, size.height), kind.cjpeg, name));

    const TBitmap full = jpeg.Decode();
    const TBitmap corner = jpeg.DecodeTopLeft(423, 384);
    ASSERT_EQ(corner.Width(), std::min(size.width, 423));
    ASSERT_EQ(corner.Height(), std::min(size.height, 384));
    int differing = 0;
    for (int y = 0; y < corner.Height(); ++y)
        for (int x = 0; x < corner.Width(); ++x)
            if (corner.Pixel(x, y) != full.Pixel(x, y) && differing++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
    EXPECT_EQ(differing, 0);
}

std::string RegionName(const ::testing::TestParamInfo<std::tuple<RegionCase, Size>>& info)
{
    const auto& [kind, size] = info.param;
    std::string n = kind.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Region, ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kSizes)),
                         RegionName);

TEST(Region, CutInsideTheScanStillMatches)
{
    // Rows past the cut come from the library's filler; the corner must agree.
    const Bytes whole = ReadBytes(Cjpeg(SyntheticPpm(900, 700), {"-sample", "2x2"}, "region_cut.jpg"));
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 6)));
    const QImage full = ToQImage(jpeg.Decode());
    EXPECT_EQ(ToQImage(jpeg.DecodeTopLeft(423, 384)), full.copy(0, 0, 423, 384));
}

// Regions anywhere in the picture, through DecodeRegion's skipping and
// cropping, against the same full decode: inside, on every edge, across the
// bottom-right corner, and wholly past it.
struct Place {
    const char* name;
    int x, y;
};

const Place kPlaces[] = {
    {"origin", 0, 0},
    {"off the block grid", 17, 33},
    {"inside", 301, 257},
    {"left edge", 0, 300},
    {"top edge", 350, 0},
    {"right edge", 577, 120},
    {"bottom edge", 200, 516},
    {"across the corner", 800, 700},
    {"wholly past", 1000, 900},
};

class AnyRegion : public ::testing::TestWithParam<std::tuple<RegionCase, Place>> {};

TEST_P(AnyRegion, IsExactlyTheFullDecodeCutThere)
{
    const auto& [kind, place] = GetParam();
    TJPEGImage jpeg(JPEGSettingsForDisplay(kind.screenDepth));
    jpeg.LoadFromFile(Cjpeg(SyntheticPpm(1000, 900), kind.cjpeg, std::string(kind.name) + "_1000x900.jpg"));
    const QImage full = ToQImage(jpeg.Decode());
    const TBitmap region = jpeg.DecodeRegion(place.x, place.y, 423, 384);
    const QRect inside = QRect(place.x, place.y, 423, 384) & full.rect();
    if (inside.isEmpty()) {
        EXPECT_TRUE(region.Empty());
    } else {
        EXPECT_EQ(ToQImage(region), full.copy(inside));
    }
}

std::string AnyRegionName(const ::testing::TestParamInfo<std::tuple<RegionCase, Place>>& info)
{
    std::string n = std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnyRegion, ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kPlaces)),
                         AnyRegionName);

}  // namespace
