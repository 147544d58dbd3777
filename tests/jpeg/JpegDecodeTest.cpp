// TJPEGImage::Decode against libjpeg-turbo's own djpeg with the same settings
// (float DCT, fancy upsampling, block smoothing, 236 colours with F-S dither),
// bit for bit.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/jpeg/JpegTestSupport.h"
#include "tests/support/CaseName.h"
#include "platform/Exception.h"
#include "jpeg/JpegImage.h"
#include "tests/support/QtPictures.h"

using namespace jpegtest;

namespace {

// Decodes with the given settings (JPEGDefaults unless told otherwise) and converts to QImage, so
// that Differences and pixel reads can compare against djpeg.
QImage LoadAndDecode(const std::string& path, const JPEGSettings& settings = JPEGDefaults)
{
    TJPEGImage jpeg(settings);
    jpeg.LoadFromFile(path);
    return ToQImage(jpeg.Decode());
}

// Collects every pixel's QRgb in a set; its size is the number of different colours, used to hold
// palette output to at most 236.
std::size_t DistinctColours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return colours.size();
}

// Every comparison below needs them; without them the tests fail, they do not skip.
TEST(Tools, DjpegAndCjpegAreThere)
{
    EXPECT_NO_THROW(DjpegPath());
    EXPECT_NO_THROW(CjpegPath());
}

// ---- Files cjpeg can write ----------------------------------------------------

struct KindCase {
    const char* name;
    QStringList cjpeg;
    // Passed to JPEGSettingsForDisplay; in the table, colour files give RGB32 at depths 24 and 16
    // and Indexed8 at 8 and 4, while gray is indexed at every depth.
    int screenDepth;
    QImage::Format format;  // what Decode gives
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// The djpeg options that match an indexed decode: the same 236-colour palette.
const QStringList kPalette{"-colors", "236"};
constexpr auto kRgb32 = QImage::Format_RGB32;
constexpr auto kIndexed = QImage::Format_Indexed8;

// Each row is one cjpeg mode, a display depth and the format Decode must give; the rows cover
// sampling, quality, progressive, restart, arithmetic and RGB coding.
const KindCase kKinds[] = {
    {"baseline 444", {"-sample", "1x1"}, 24, kRgb32},
    {"baseline 422", {"-sample", "2x1"}, 24, kRgb32},
    {"baseline 420", {"-sample", "2x2"}, 24, kRgb32},
    {"baseline 440", {"-sample", "1x2"}, 24, kRgb32},
    {"quality 100", {"-quality", "100", "-sample", "1x1"}, 24, kRgb32},
    {"quality 10", {"-quality", "10"}, 24, kRgb32},
    {"optimized tables", {"-optimize"}, 24, kRgb32},
    {"progressive 420", {"-progressive"}, 24, kRgb32},
    {"progressive 444", {"-progressive", "-sample", "1x1"}, 24, kRgb32},
    {"restart every row", {"-restart", "1"}, 24, kRgb32},
    {"restart every MCU", {"-restart", "1B"}, 24, kRgb32},
    {"arithmetic", {"-arithmetic"}, 24, kRgb32},
    {"arithmetic progressive", {"-arithmetic", "-progressive"}, 24, kRgb32},
    {"coded as RGB", {"-rgb"}, 24, kRgb32},
    {"16 bit display", {"-sample", "2x2"}, 16, kRgb32},
    // Gray always comes through the palette (the one-pass quantizer).
    {"grayscale", {"-grayscale"}, 24, kIndexed},
    {"grayscale progressive", {"-grayscale", "-progressive"}, 24, kIndexed},
    {"grayscale 8 bit display", {"-grayscale"}, 8, kIndexed},
    // Colour on 8-bit displays: the two-pass quantizer.
    {"8 bit display 420", {"-sample", "2x2"}, 8, kIndexed},
    {"8 bit display progressive", {"-progressive"}, 8, kIndexed},
    {"8 bit display coded as RGB", {"-rgb"}, 8, kIndexed},
    {"4 bit display", {"-sample", "1x1"}, 4, kIndexed},
};

class Kinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(Kinds, DecodeAsDjpegDoes)
{
    const KindCase& c = GetParam();
    const JPEGSettings settings = JPEGSettingsForDisplay(c.screenDepth);
    // 101 x 67: neither a multiple of 8 nor of 16, so edge blocks are partial.
    const std::string file = Cjpeg(SyntheticPpm(101, 67), c.cjpeg, std::string(c.name) + ".jpg");
    TJPEGImage jpeg(settings);
    jpeg.LoadFromFile(file);
    EXPECT_EQ(jpeg.Width(), 101);
    EXPECT_EQ(jpeg.Height(), 67);

    const QImage image = ToQImage(jpeg.Decode());
    // Taken from the expected format, not the depth, so the grayscale rows at 24 bits are compared
    // against the palette reference too.
    const bool indexed = c.format == kIndexed;
    // Through the library's colour map: at most the palette's 236 colours.
    if (indexed) {
        EXPECT_LE(DistinctColours(image), 236u);
    }
    EXPECT_EQ(Differences(image, DjpegFloat(file, indexed ? kPalette : QStringList{})), "");
}

TEST_P(Kinds, DecodeTwiceGivesTheSamePicture)
{
    const JPEGSettings settings = JPEGSettingsForDisplay(GetParam().screenDepth);
    TJPEGImage jpeg(settings);
    jpeg.LoadFromFile(Cjpeg(SyntheticPpm(101, 67), GetParam().cjpeg, std::string(GetParam().name) + ".jpg"));
    // Two decodes of one loaded object must match, so Decode must not leave anything behind (read
    // position, quantizer state) that changes the second result.
    EXPECT_EQ(jpeg.Decode(), jpeg.Decode());
}

INSTANTIATE_TEST_SUITE_P(Cjpeg, Kinds, ::testing::ValuesIn(kKinds), CaseName{});

// ---- Files cut off inside their scan data ----------------------------------

struct CutCase {
    const char* name;
    QStringList cjpeg;
    int screenDepth;
    double keep;  // the share of the file kept
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

// Each row cuts the same 200 x 150 picture at a share of its bytes; the progressive 20 percent cut
// keeps little beyond the first scans.
const CutCase kCuts[] = {
    {"baseline at 60 percent", {"-sample", "2x2"}, 24, 0.6},
    {"baseline at 95 percent", {"-sample", "1x1"}, 24, 0.95},
    {"baseline on an 8 bit display", {"-sample", "2x2"}, 8, 0.6},
    {"progressive at 50 percent", {"-progressive"}, 24, 0.5},
    {"progressive at 20 percent", {"-progressive"}, 24, 0.2},  // most AC data missing: block smoothing shows
    {"arithmetic at 70 percent", {"-arithmetic"}, 24, 0.7},
    {"grayscale at 50 percent", {"-grayscale"}, 24, 0.5},
};

class CutInScan : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutInScan, DecodesWithoutErrorAsDjpegDoes)
{
    const CutCase& c = GetParam();
    const JPEGSettings settings = JPEGSettingsForDisplay(c.screenDepth);
    const Bytes whole = ReadBytes(Cjpeg(SyntheticPpm(200, 150), c.cjpeg, std::string(c.name) + ".jpg"));
    // Rounded down: a 10000-byte file at 0.6 keeps 6000 bytes.
    const auto keep = static_cast<std::size_t>(static_cast<double>(whole.size()) * c.keep);
    // The cut must lie at least 100 bytes past the SOS marker, inside entropy-coded data; a cut in
    // the header fails the load rather than decoding.
    ASSERT_GT(keep, MarkerOffset(whole, 0xDA) + 100) << "the cut must fall inside the scan data";
    const std::string cut = TempPath(std::string(c.name) + ".cut.jpg");
    WriteBytes(cut, Bytes(whole.begin(), whole.begin() + static_cast<long>(keep)));

    QImage image;
    ::testing::internal::CaptureStderr();
    ASSERT_NO_THROW(image = LoadAndDecode(cut, settings));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the library's warning must stay quiet";
    // CutCase has no format field, so the indexed rule is written out: depth 8 or less, or a
    // grayscale file.
    const bool indexed = c.screenDepth <= 8 || c.cjpeg.contains("-grayscale");
    EXPECT_EQ(Differences(image, DjpegFloat(cut, indexed ? kPalette : QStringList{}, true)), "");
}

INSTANTIATE_TEST_SUITE_P(Truncated, CutInScan, ::testing::ValuesIn(kCuts), CaseName{});

// ---- CMYK and YCCK ------------------------------------------------------------

// Adobe's inverted CMYK of the synthetic picture: 255 is no ink, and
// C * K / 255 gives back red, and so on.
std::vector<std::uint8_t> InvertedCmykPicture(int width, int height)
{
    // Per pixel, K is the largest of R, G and B, and each ink is round(v * 255 / K). For
    // (200,100,50): K = 200, inks 255, 128, 64, and 128 * 200 / 255 gives 100 back. Black (K = 0)
    // takes 255 for every ink.
    std::vector<std::uint8_t> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = SyntheticPixel(x, y);
            const int k = std::max({qRed(c), qGreen(c), qBlue(c)});
            auto part = [k](int v) { return static_cast<std::uint8_t>(k == 0 ? 255 : (v * 255 + k / 2) / k); };
            samples.insert(samples.end(), {part(qRed(c)), part(qGreen(c)), part(qBlue(c)), static_cast<std::uint8_t>(k)});
        }
    return samples;
}

// coded is the colour space stored in the file, CMYK or YCCK; the input is always CMYK samples.
struct CmykCase {
    const char* name;
    J_COLOR_SPACE coded;
    bool progressive;
    int screenDepth;
};

void PrintTo(const CmykCase& c, std::ostream* os) { *os << c.name; }

// The 8-bit rows expect the same 24-bit decode as the others, so their reference below takes no
// palette.
const CmykCase kCmyk[] = {
    {"CMYK", JCS_CMYK, false, 24},
    {"YCCK", JCS_YCCK, false, 24},  // K and Y subsampled 2x2 by default
    {"YCCK progressive", JCS_YCCK, true, 24},
    // The library's quantizer cannot do CMYK well: 24-bit on any display.
    {"CMYK 8 bit display", JCS_CMYK, false, 8},
    {"YCCK 8 bit display", JCS_YCCK, false, 8},
};

class Cmyk : public ::testing::TestWithParam<CmykCase> {};

// djpeg's PPM writer turns CMYK into RGB as Adobe's inverted data: the
// reference for files with the Adobe marker.
TEST_P(Cmyk, AdobeFileDecodesAsDjpegDoes)
{
    const CmykCase& c = GetParam();
    const JPEGSettings settings = JPEGSettingsForDisplay(c.screenDepth);
    // 101 x 67 with the Adobe marker, so edge blocks are partial and the samples are read as
    // inverted.
    CompressSettings how;
    how.width = 101;
    how.height = 67;
    how.components = 4;
    how.in = JCS_CMYK;
    how.coded = c.coded;
    how.adobeMarker = true;
    how.progressive = c.progressive;
    how.quality = 90;
    const std::string file = TempPath(std::string(c.name) + ".jpg");
    WriteBytes(file, CompressJpeg(how, InvertedCmykPicture(how.width, how.height)));

    // No palette options at any depth: CMYK pictures come out 24-bit.
    EXPECT_EQ(Differences(LoadAndDecode(file, settings), DjpegFloat(file)), "");
}

INSTANTIATE_TEST_SUITE_P(FourComponents, Cmyk, ::testing::ValuesIn(kCmyk), CaseName{});

// Flat 8x8 blocks at quality 100 come back exactly, so the colours are known
// without any decoder: Adobe's data inverted, plain data (no Adobe marker)
// with 0 for no ink.
struct InkCase {
    // One flat ink block with the colour it must give with the Adobe marker and without it.
    std::uint8_t c, m, y, k;
    QRgb adobe, plain;
};

// With Adobe data, each channel is ink * K / 255; without it, (255 - ink) * (255 - K) / 255. For
// {255,255,0,128}: Adobe gives 128,128,0; plain gives 0,0,127 (255 * 127 / 255).
const InkCase kInks[] = {
    {255, 255, 255, 255, qRgb(255, 255, 255), qRgb(0, 0, 0)},
    {0, 0, 0, 0, qRgb(0, 0, 0), qRgb(255, 255, 255)},
    {0, 255, 255, 255, qRgb(0, 255, 255), qRgb(0, 0, 0)},
    {0, 255, 255, 0, qRgb(0, 0, 0), qRgb(255, 0, 0)},
    {255, 0, 255, 0, qRgb(0, 0, 0), qRgb(0, 255, 0)},
    {255, 255, 0, 128, qRgb(128, 128, 0), qRgb(0, 0, 127)},
    {200, 100, 50, 0, qRgb(0, 0, 0), qRgb(55, 155, 205)},
    {200, 100, 50, 100, qRgb(78, 39, 20), qRgb(33, 94, 125)},  // 78.4 39.2 19.6; 33.4 94.2 124.6
    {1, 127, 128, 255, qRgb(1, 127, 128), qRgb(0, 0, 0)},
    {1, 127, 128, 1, qRgb(0, 0, 1), qRgb(253, 127, 127)},  // 0.498 0.502; 127.498 126.502
};

// The inks lie side by side as 8 x 8 blocks in one row, 8 * n pixels wide, each flat, so at
// quality 100 each decodes to exactly its colour.
std::string InkPicture(bool adobeMarker)
{
    constexpr int n = static_cast<int>(std::size(kInks));
    CompressSettings how;
    how.width = 8 * n;
    how.height = 8;
    how.components = 4;
    how.in = JCS_CMYK;
    how.coded = JCS_CMYK;
    how.adobeMarker = adobeMarker;
    how.quality = 100;
    std::vector<std::uint8_t> samples;
    for (int y = 0; y < how.height; ++y)
        for (int x = 0; x < how.width; ++x) {
            // x / 8 picks the block: x = 17 falls in block 2, ink {0,255,255,255}.
            const InkCase& ink = kInks[x / 8];
            samples.insert(samples.end(), {ink.c, ink.m, ink.y, ink.k});
        }
    const std::string file = TempPath(adobeMarker ? "inks_adobe.jpg" : "inks_plain.jpg");
    WriteBytes(file, CompressJpeg(how, samples));
    return file;
}

TEST(CmykInks, AdobeMarkerMeansInvertedData)
{
    const QImage image = LoadAndDecode(InkPicture(true));
    for (int i = 0; i < static_cast<int>(std::size(kInks)); ++i)
        for (int y = 0; y < 8; ++y)
            for (int x = 8 * i; x < 8 * i + 8; ++x)
                ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu, kInks[i].adobe & 0xFFFFFFu) << "block " << i;
}

TEST(CmykInks, WithoutAdobeMarkerZeroIsNoInk)
{
    const QImage image = LoadAndDecode(InkPicture(false));
    for (int i = 0; i < static_cast<int>(std::size(kInks)); ++i)
        for (int y = 0; y < 8; ++y)
            for (int x = 8 * i; x < 8 * i + 8; ++x)
                ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu, kInks[i].plain & 0xFFFFFFu) << "block " << i;
}

// ---- Component counts that have no colour meaning ------------------------------

class OddComponents : public ::testing::TestWithParam<int> {};

// 2, 5 and 10 components compress and load, and Width reads the header; only Decode refuses,
// naming the count.
TEST_P(OddComponents, LoadButRefuseToDecode)
{
    CompressSettings how;
    how.width = 16;
    how.height = 8;
    how.components = GetParam();
    how.adobeMarker = true;
    how.quality = 90;
    // Every sample is 99; the content does not matter, only the component count.
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(how.width * how.height * how.components), 99);
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(CompressJpeg(how, samples));
    EXPECT_EQ(jpeg.Width(), 16);
    try {
        jpeg.Decode();
        FAIL() << "decoded a picture of " << GetParam() << " components";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "JPEG picture has " + std::to_string(GetParam()) +
                                   " colour components; only 1 (gray), 3 (colour) or 4 (CMYK) can be shown");
    }
}

INSTANTIATE_TEST_SUITE_P(Unknown, OddComponents, ::testing::Values(2, 5, 10));

}  // namespace
