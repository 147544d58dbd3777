// The rest of the bitmap format, each kind written here byte by byte and
// held to the pixels it was made from, worked out by hand (tests/bmp's own
// Scale8, Scale16 and OverWhite16), and to ImageMagick's reading wherever
// ImageMagick reads the kind: 2 bits a pixel, short palettes, OS/2 1.x and
// 2.x headers, the 52-, 56-, 108- and 124-byte headers, bit fields of any
// width with and without alpha, 64 bits a pixel, RLE24, JPEG and PNG files
// inside a bitmap; and the exact scaling of odd masks at its extremes.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/CaseName.h"
#include "BmpTestSupport.h"
#include "BmpWriter.h"
#include "io/LoadWarnings.h"
#include "jpeg/JpegImage.h"
#include "tests/support/JpegMaker.h"
#include "workspace/ChannelPlanes.h"

using namespace bmptest;

namespace {

constexpr int W = 23, H = 11;  // odd, so every row ends in padding

// A value from 0 to max that differs from pixel to pixel and channel to
// channel, with 0 and max among them.
std::uint32_t Value(int x, int y, int c, std::uint32_t max)
{
    if ((x + c) % 9 == 0) return 0;
    if ((x + y + c) % 7 == 0) return max;
    return static_cast<std::uint32_t>((std::uint64_t(x * 7919 + y * 104729 + c * 1299709) * 2654435761u) % (std::uint64_t(max) + 1));
}

int Bits(std::uint32_t mask)
{
    int n = 0;
    for (; mask; mask &= mask - 1) ++n;
    return n;
}
int Shift(std::uint32_t mask)
{
    int s = 0;
    while (mask && !(mask >> s & 1)) ++s;
    return s;
}

// A bit-field picture: the words, and what each shows by the program's
// rules, worked out here. `alpha`: the fourth mask is alpha (over white).
Made BitFields(int bitCount, std::vector<std::uint32_t> masks, std::uint32_t compression, std::uint32_t headerSize,
               bool topDown = false, bool alphaAllZero = false)
{
    const bool alpha = masks.size() == 4 && masks[3] != 0;
    std::vector<std::vector<std::uint32_t>> words(H, std::vector<std::uint32_t>(W));
    Picture expected = MakePicture(W, H, [&](int x, int y) {
        std::uint32_t v[4] = {};
        std::uint32_t word = 0;
        for (std::size_t c = 0; c < masks.size(); ++c) {
            if (!masks[c]) continue;
            const std::uint32_t max = masks[c] >> Shift(masks[c]);
            v[c] = c == 3 && alphaAllZero ? 0 : Value(x, y, int(c), max);
            word |= v[c] << Shift(masks[c]);
        }
        words[y][x] = word;
        const auto max = [&](int c) { return masks[std::size_t(c)] >> Shift(masks[std::size_t(c)]); };
        if (!alpha || alphaAllZero || v[3] == max(3))
            return Rgb{Scale8(v[0], Bits(masks[0])), Scale8(v[1], Bits(masks[1])), Scale8(v[2], Bits(masks[2]))};
        return OverWhite16(Scale16(v[0], Bits(masks[0])), Scale16(v[1], Bits(masks[1])), Scale16(v[2], Bits(masks[2])),
                           Scale16(v[3], Bits(masks[3])));
    });
    BmpParts parts;
    parts.headerSize = headerSize;
    parts.width = W;
    parts.height = topDown ? -H : H;
    parts.bitCount = static_cast<std::uint16_t>(bitCount);
    parts.compression = compression;
    parts.masks = masks;
    parts.pixels = PackRows(W, H, bitCount, topDown, [&](int x, int y) { return words[y][x]; });
    return {WriteBmp(parts), expected};
}

// A palette picture of `bits` bits whose indices reach past the `given`
// colours the file holds: those show black.
Made ShortPalette(int bits, int given, std::uint32_t headerSize, bool colorsUsedSaysSo)
{
    const int indices = 1 << bits;
    const std::vector<Rgb> palette = MakePalette(given);
    const IndexRows rows = MakeIndices(W, H, [&](int x, int y) { return static_cast<std::uint8_t>((x + 3 * y) % indices); });
    BmpParts parts;
    parts.headerSize = headerSize;
    parts.width = W;
    parts.height = H;
    parts.bitCount = static_cast<std::uint16_t>(bits);
    parts.palette = palette;
    parts.colorsUsed = colorsUsedSaysSo ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(given))
                                        : std::optional<std::uint32_t>(0u);
    parts.pixels = PackRows(W, H, bits, false, [&](int x, int y) { return std::uint32_t{rows[y][x]}; });
    std::vector<Rgb> shown = palette;
    shown.resize(std::size_t(indices), Rgb{0, 0, 0});
    return {WriteBmp(parts), FromIndices(rows, shown)};
}

Made FullPalette(int bits, std::uint32_t headerSize) { return ShortPalette(bits, 1 << bits, headerSize, false); }

Made Direct24(std::uint32_t headerSize)
{
    const Picture picture = Pattern(W, H);
    BmpParts parts;
    parts.headerSize = headerSize;
    parts.width = W;
    parts.height = H;
    parts.pixels = PackRows(W, H, 24, false, [&](int x, int y) {
        const Rgb c = picture.At(x, y);
        return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    });
    return {WriteBmp(parts), picture};
}

// 64 bits a pixel: blue, green, red, alpha as signed fixed point with 13
// fraction bits in linear light, held to 0 … 1 and given the sRGB curve.
std::int16_t Fixed(int x, int y, int c)
{
    const int v[] = {0, 8192, 4096, 1024, -500, 9000, 300, 6000, 16383, -32768};
    return static_cast<std::int16_t>(v[(x * 3 + y * 5 + c * 7) % 10]);
}

double SrgbOf(std::int16_t sample)
{
    const double l = std::clamp(sample / 8192.0, 0.0, 1.0);
    return l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
}

Made Bits64()
{
    Picture expected = MakePicture(W, H, [&](int x, int y) {
        const double a = std::clamp(Fixed(x, y, 3) / 8192.0, 0.0, 1.0);
        const auto to = [](double v, double scale) { return static_cast<std::uint32_t>(std::lround(v * scale)); };
        if (a >= 1.0)
            return Rgb{static_cast<std::uint8_t>(to(SrgbOf(Fixed(x, y, 2)), 255)),
                       static_cast<std::uint8_t>(to(SrgbOf(Fixed(x, y, 1)), 255)),
                       static_cast<std::uint8_t>(to(SrgbOf(Fixed(x, y, 0)), 255))};
        return OverWhite16(to(SrgbOf(Fixed(x, y, 2)), 65535), to(SrgbOf(Fixed(x, y, 1)), 65535),
                           to(SrgbOf(Fixed(x, y, 0)), 65535), to(a, 65535));
    });
    const std::size_t stride = std::size_t(W) * 8;
    Bytes rows(stride * H);
    for (int row = 0; row < H; ++row)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 4; ++c) Put16(rows, stride * row + 8 * x + 2 * c, static_cast<std::uint16_t>(Fixed(x, H - 1 - row, c)));
    BmpParts parts;
    parts.width = W;
    parts.height = H;
    parts.bitCount = 64;
    parts.pixels = rows;
    return {WriteBmp(parts), expected};
}

// RLE24 of a 23 x 11 picture: in each row an encoded run, an absolute run
// of an odd count (padded to a whole word) and, in row 2, a jump; rows
// left short and the pixels jumped over are black.
Made Rle24(std::uint32_t headerSize)
{
    Picture expected = MakePicture(W, H, [](int, int) { return Rgb{0, 0, 0}; });
    auto set = [&](int x, int y, Rgb c) { expected.pixels[std::size_t(y) * W + std::size_t(x)] = c; };
    Bytes data;
    for (int row = 0; row < H; ++row) {
        const int y = H - 1 - row;
        const Rgb run = PatternColour(0, y);
        data.insert(data.end(), {7, run.b, run.g, run.r});
        for (int x = 0; x < 7; ++x) set(x, y, run);
        data.insert(data.end(), {0, 5});
        for (int k = 0; k < 5; ++k) {
            const Rgb c = PatternColour(7 + k, y);
            data.insert(data.end(), {c.b, c.g, c.r});
            set(7 + k, y, c);
        }
        data.push_back(0);  // 15 bytes: padded to 16
        if (row == 2) {
            data.insert(data.end(), {0, 2, 3, 1});  // 3 right and one row up: the rest of this row and the next start stay black
            const Rgb c = PatternColour(15, y - 1);
            data.insert(data.end(), {2, c.b, c.g, c.r});
            set(15, y - 1, c);
            set(16, y - 1, c);
            ++row;
        }
        data.insert(data.end(), {0, 0});
    }
    data.insert(data.end(), {0, 1});
    BmpParts parts;
    parts.headerSize = headerSize;
    parts.width = W;
    parts.height = H;
    parts.compression = BiJpeg;  // RLE24 in OS/2's numbering, at 24 bits
    parts.pixels = data;
    return {WriteBmp(parts), expected};
}

Made EmbeddedJpeg()
{
    testsupport::CompressSettings how;
    how.width = W;
    how.height = H;
    how.components = 3;
    how.in = JCS_RGB;
    how.coded = JCS_YCbCr;
    std::vector<std::uint8_t> samples;
    const Picture picture = Pattern(W, H);
    for (const Rgb& c : picture.pixels) samples.insert(samples.end(), {c.r, c.g, c.b});
    const std::vector<unsigned char> jpeg = testsupport::CompressJpeg(how, samples);
    // What the JPEG path decodes of the same bytes.
    TJPEGImage image;
    image.LoadFromBytes(jpeg);
    BmpParts parts;
    parts.headerSize = 124;
    parts.width = W;
    parts.height = H;
    parts.bitCount = 0;
    parts.compression = BiJpeg;
    parts.pixels.assign(jpeg.begin(), jpeg.end());
    return {WriteBmp(parts), FromBitmap(image.Decode())};
}

Made EmbeddedPng()
{
    ScratchDir dir;
    WritePpm(dir / "in.ppm", Pattern(W, H));
    Convert({(dir / "in.ppm").string(), "PNG24:" + (dir / "in.png").string()});
    BmpParts parts;
    parts.headerSize = 124;
    parts.width = W;
    parts.height = H;
    parts.bitCount = 0;
    parts.compression = BiPng;
    parts.pixels = ReadBytes(dir / "in.png");
    return {WriteBmp(parts), Pattern(W, H)};
}

// A palette of 300 colours for 8 bits a pixel, all of it before the pixels:
// the first 256 are read and the pixels found where the header says.
Made OversizePalette()
{
    BmpParts parts;
    parts.width = W;
    parts.height = H;
    parts.bitCount = 8;
    parts.palette = MakePalette(256);
    parts.palette.resize(300, Rgb{1, 2, 3});
    parts.colorsUsed = 300;
    const IndexRows rows = MakeIndices(W, H, [](int x, int y) { return static_cast<std::uint8_t>((x * 11 + y) % 256); });
    parts.pixels = PackRows(W, H, 8, false, [&](int x, int y) { return std::uint32_t{rows[y][x]}; });
    return {WriteBmp(parts), FromIndices(rows, MakePalette(256))};
}

enum class ImageMagickReads {
    Same,
    OverWhite,    // its RGBA put over white as the program does it
    WithinOne,    // it repeats the top bits of 5- and 6-bit channels, and rounds wider ones apart
    NotCompared,  // `why` says why
};

struct FormatCase {
    const char* name;
    std::function<Made()> make;
    ImageMagickReads imageMagick;
    const char* why = "";  // why ImageMagick is not asked
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

const FormatCase kFormats[] = {
    {"Bits2", [] { return FullPalette(2, 40); }, ImageMagickReads::NotCompared, "ImageMagick 6 refuses 2 bits a pixel"},
    {"Bits2_ThreeColours", [] { return ShortPalette(2, 3, 40, true); }, ImageMagickReads::NotCompared,
     "ImageMagick 6 refuses 2 bits a pixel"},
    {"Bits8_FiveColours", [] { return ShortPalette(8, 5, 40, true); }, ImageMagickReads::NotCompared,
     "ImageMagick refuses an index past the palette"},
    {"Bits4_PaletteCutShortByThePixels", [] { return ShortPalette(4, 6, 40, false); }, ImageMagickReads::NotCompared,
     "ImageMagick reads the pixels as the rest of the palette"},
    {"Bits8_OversizePalette", OversizePalette, ImageMagickReads::NotCompared, "ImageMagick refuses a palette of more than 256 colours"},
    {"Os2v1_Bits1", [] { return FullPalette(1, 12); }, ImageMagickReads::Same},
    {"Os2v1_Bits4", [] { return FullPalette(4, 12); }, ImageMagickReads::Same},
    {"Os2v1_Bits8", [] { return FullPalette(8, 12); }, ImageMagickReads::Same},
    {"Os2v1_Bits8_ShortPalette", [] { return ShortPalette(8, 20, 12, false); }, ImageMagickReads::NotCompared,
     "ImageMagick refuses an OS/2 palette shorter than the bits can index"},
    {"Os2v1_Bits24", [] { return Direct24(12); }, ImageMagickReads::Same},
    {"Os2v2_Header16_Bits8", [] { return FullPalette(8, 16); }, ImageMagickReads::NotCompared,
     "ImageMagick refuses a 16-byte header"},
    {"Os2v2_Header64_Bits4", [] { return FullPalette(4, 64); }, ImageMagickReads::NotCompared,
     "ImageMagick reads an OS/2 2.x palette otherwise"},
    {"Os2v2_Header64_Bits24", [] { return Direct24(64); }, ImageMagickReads::Same},
    {"Header52_Bitfields565", [] { return BitFields(16, {0xF800, 0x07E0, 0x001F}, BiBitfields, 52); },
     ImageMagickReads::WithinOne},
    {"Header56_Bitfields8888", [] { return BitFields(32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, BiBitfields, 56); },
     ImageMagickReads::OverWhite},
    {"Header108_Bitfields8888", [] { return BitFields(32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, BiBitfields, 108); },
     ImageMagickReads::OverWhite},
    {"Header124_Bitfields1010102", [] { return BitFields(32, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}, BiBitfields, 124); },
     ImageMagickReads::NotCompared, "ImageMagick scales channels of more than 8 bits otherwise"},
    {"Bitfields3103", [] { return BitFields(16, {0xE000, 0x1FF8, 0x0007}, BiBitfields, 40); },
     ImageMagickReads::NotCompared, "ImageMagick scales channels of more than 8 bits otherwise"},
    {"Bitfields7187", [] { return BitFields(32, {0xFE000000, 0x01FFFF80, 0x7F}, BiBitfields, 40); },
     ImageMagickReads::NotCompared, "ImageMagick scales channels of more than 8 bits otherwise"},
    {"Bitfields111110", [] { return BitFields(32, {0xFFE00000, 0x1FFC00, 0x3FF}, BiBitfields, 40); },
     ImageMagickReads::WithinOne},
    {"Bitfields_RedInTheLowBits", [] { return BitFields(32, {0xFF, 0xFF00, 0xFF0000}, BiBitfields, 40); },
     ImageMagickReads::Same},
    {"Bitfields_TopDown", [] { return BitFields(32, {0x7FE00000, 0x1FF800, 0x7FF}, BiBitfields, 40, true); },
     ImageMagickReads::WithinOne},
    {"AlphaBitfields4444", [] { return BitFields(16, {0x0F00, 0x00F0, 0x000F, 0xF000}, BiAlphaBitfields, 40); },
     ImageMagickReads::NotCompared, "ImageMagick refuses BI_ALPHABITFIELDS"},
    {"AlphaBitfields5551", [] { return BitFields(16, {0x7C00, 0x03E0, 0x001F, 0x8000}, BiAlphaBitfields, 40); },
     ImageMagickReads::NotCompared, "ImageMagick refuses BI_ALPHABITFIELDS"},
    {"AlphaBitfields1924", [] { return BitFields(16, {0x8000, 0x7FC0, 0x0030, 0x000F}, BiAlphaBitfields, 40); },
     ImageMagickReads::NotCompared, "ImageMagick refuses BI_ALPHABITFIELDS"},
    {"AlphaBitfields61754", [] { return BitFields(32, {0xFC000000, 0x03FFFE00, 0x1F0, 0xF}, BiAlphaBitfields, 40); },
     ImageMagickReads::NotCompared, "ImageMagick refuses BI_ALPHABITFIELDS"},
    {"AlphaBitfields81284", [] { return BitFields(32, {0xFF000000, 0xFFF000, 0xFF0, 0xF}, BiAlphaBitfields, 40); },
     ImageMagickReads::NotCompared, "ImageMagick refuses BI_ALPHABITFIELDS"},
    // Alpha 0 everywhere is a writer that did not mean alpha: opaque.
    {"AlphaAllZeroIsOpaque", [] { return BitFields(32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, BiBitfields, 124, false, true); },
     ImageMagickReads::NotCompared, "ImageMagick shows every pixel transparent: white"},
    {"Bits64", Bits64, ImageMagickReads::NotCompared, "ImageMagick 6 refuses 64 bits a pixel"},
    {"Rle24_Os2Header", [] { return Rle24(64); }, ImageMagickReads::NotCompared, "ImageMagick 6 refuses RLE24"},
    {"Rle24_Header40", [] { return Rle24(40); }, ImageMagickReads::NotCompared, "ImageMagick 6 refuses RLE24"},
    // ImageMagick 6 refuses both; the JPEG is held to the JPEG path's decode of
    // the same bytes, the PNG to its pixels.
    {"JpegInside", EmbeddedJpeg, ImageMagickReads::NotCompared, "ImageMagick 6 refuses BI_JPEG"},
    {"PngInside", EmbeddedPng, ImageMagickReads::NotCompared, "ImageMagick 6 refuses BI_PNG"},
};

class BmpFormat : public BmpLoadTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(BmpFormat, ShowsWhatItWasMadeFrom)
{
    const FormatCase& c = GetParam();
    const Made made = c.make();
    const std::filesystem::path file = Write("format.bmp", made.file);
    const LoadWarnings warnings;
    ResetPlanes();
    Load(file);
    EXPECT_TRUE(BitmapShows(*source_.Bitmap, made.expected));
    EXPECT_TRUE(PlanesShow(made.expected));
    EXPECT_TRUE(warnings.Said().empty()) << warnings.Said().front();
    if (c.imageMagick == ImageMagickReads::Same) {
        EXPECT_TRUE(SamePicture(DecodeWithImageMagick(file), made.expected)) << "ImageMagick reads it otherwise";
    }
    if (c.imageMagick == ImageMagickReads::OverWhite) {
        EXPECT_TRUE(SamePicture(DecodeWithImageMagickOverWhite(file), made.expected)) << "ImageMagick reads it otherwise";
    }
    if (c.imageMagick == ImageMagickReads::WithinOne) {
        EXPECT_TRUE(WithinOne(DecodeWithImageMagick(file), made.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(BmpFormat, BmpFormat, ::testing::ValuesIn(kFormats), CaseName{});

// ---------------------------------------------------------------------------
// Odd masks at their extremes: v × 255 / (2^n − 1), rounded to nearest,
// worked out by hand for a one-pixel picture whose red mask has n bits.

struct ScalingCase {
    const char* name;
    int bits;
    std::uint32_t value;
    std::uint8_t shown;
};
void PrintTo(const ScalingCase& c, std::ostream* os) { *os << c.name; }

const ScalingCase kScalings[] = {
    {"OneBitSet", 1, 1, 255},         {"TwoBits1", 2, 1, 85},           {"TwoBits2", 2, 2, 170},
    {"ThreeBits3", 3, 3, 109},        {"FiveBits3", 5, 3, 25},          {"FiveBits24", 5, 24, 197},
    {"SixBits11", 6, 11, 45},         {"TenBits0", 10, 0, 0},           {"TenBits2", 10, 2, 0},
    {"TenBits3", 10, 3, 1},           {"TenBits512", 10, 512, 128},     {"TenBits1022", 10, 1022, 255},
    {"TenBitsFull", 10, 1023, 255},   {"SixteenBitsHalfUp", 16, 32768, 128},
    {"SixteenBitsHalfDown", 16, 32767, 127},                          {"SixteenBits1", 16, 1, 0},
    {"SixteenBits129", 16, 129, 1},   {"ThirtyBitsHalfUp", 30, 1u << 29, 128},
    {"ThirtyBitsHalfDown", 30, (1u << 29) - 1, 127},                  {"ThirtyBitsFull", 30, (1u << 30) - 1, 255},
};

class OddMask : public BmpLoadTest, public ::testing::WithParamInterface<ScalingCase> {};

TEST_P(OddMask, ScalesExactlyToEightBits)
{
    const ScalingCase& c = GetParam();
    // Red in the low bits, green and blue one bit each above it.
    const std::uint32_t red = c.bits == 32 ? 0xFFFFFFFF : (1u << c.bits) - 1;
    BmpParts parts;
    parts.width = 1;
    parts.height = 1;
    parts.bitCount = 32;
    parts.compression = BiBitfields;
    parts.masks = {red, 1u << c.bits, 1u << (c.bits + 1)};
    parts.pixels = PackRows(1, 1, 32, false, [&](int, int) { return c.value | 1u << (c.bits + 1); });
    ResetPlanes();
    Load(Write("odd.bmp", WriteBmp(parts)));
    EXPECT_EQ(FromBitmap(*source_.Bitmap).At(0, 0), (Rgb{c.shown, 0, 255}));
    EXPECT_EQ(c.shown, Scale8(c.value, c.bits)) << "the test's own scaling agrees";
}

INSTANTIATE_TEST_SUITE_P(BmpFormat, OddMask, ::testing::ValuesIn(kScalings), CaseName{});

}  // namespace
