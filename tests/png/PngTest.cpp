// PNG pictures through libspng: every colour type and bit depth, interlaced
// and not, with tRNS and alpha, held to ImageMagick's decode at 16 bits put
// over white by the test's own arithmetic; cut files load the rows they hold
// and say so; every refusal names what is wrong.
#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "io/LoadWarnings.h"
#include "io/PictureFile.h"
#include "platform/Exception.h"
#include "png/DecodePng.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ShellRun.h"

namespace fs = std::filesystem;
using shellrun::Quote;

namespace {

using Bytes = std::vector<unsigned char>;

// ---- Files ---------------------------------------------------------------------


const ScratchFolder& Files()
{
    // A function-local static: one scratch folder for every test in the process, made on first
    // use.
    static const ScratchFolder scratch("hsi-png-test");
    return scratch;
}

Bytes ReadBytes(const std::string& path)
{
    // shellrun::ReadFile gives a std::string; its bytes are copied unchanged.
    const std::string s = shellrun::ReadFile(path);
    return Bytes(s.begin(), s.end());
}

// ---- A PNG writer of the test's own, for what ImageMagick will not write ---------

void PutBig(Bytes& b, std::uint32_t v)
{
    // Big-endian, most significant byte first, as PNG stores every integer: 61 becomes 00 00 00
    // 3D.
    for (int k = 3; k >= 0; --k) b.push_back(static_cast<unsigned char>(v >> (8 * k)));
}

// Lays out a chunk as PNG does: the data's length, four type bytes, the data, then a CRC.
Bytes Chunk(const char* type, const Bytes& data)
{
    Bytes c;
    PutBig(c, static_cast<std::uint32_t>(data.size()));
    c.insert(c.end(), type, type + 4);
    c.insert(c.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length, hence the start four bytes in;
    // crc32(0, nullptr, 0) gives zlib's starting value.
    const uLong crc = ::crc32(::crc32(0, nullptr, 0), c.data() + 4, static_cast<uInt>(c.size() - 4));
    PutBig(c, static_cast<std::uint32_t>(crc));
    return c;
}

// The raw pieces WritePng assembles into a file; the defaults are 8-bit RGB, colour type 2.
struct PngParts {
    int width = 0, height = 0, depth = 8, colourType = 2;
    // No filtering is done for the caller, so each row must already start with its filter byte.
    Bytes rows;                 // filtered rows as they are compressed: a filter byte, then the samples
    std::vector<Bytes> before;  // whole chunks between IHDR and IDAT
    // Example: 300 compressed bytes with a size of 97 give IDAT chunks of 97, 97, 97 and 9 bytes.
    std::size_t idatSize = 0;   // the compressed data in IDAT chunks of at most this size; 0: one chunk
};

// Writes the signature, IHDR, the caller's chunks, IDAT and IEND in that order. The rows are
// compressed once as one zlib stream and only then split, so chunk boundaries fall at arbitrary
// bytes, even mid-row.
Bytes WritePng(const PngParts& p)
{
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    PutBig(ihdr, static_cast<std::uint32_t>(p.width));
    PutBig(ihdr, static_cast<std::uint32_t>(p.height));
    // The three zeros are compression method, filter method and interlace method, so every file
    // written here is non-interlaced; IHDR's data is 13 bytes.
    ihdr.insert(ihdr.end(), {static_cast<unsigned char>(p.depth), static_cast<unsigned char>(p.colourType), 0, 0, 0});
    const Bytes header = Chunk("IHDR", ihdr);
    out.insert(out.end(), header.begin(), header.end());
    for (const Bytes& c : p.before) out.insert(out.end(), c.begin(), c.end());
    uLongf size = ::compressBound(static_cast<uLong>(p.rows.size()));
    Bytes z(size);
    // compressBound sizes the buffer for the worst case; compress2 then sets size to the bytes it
    // used, which the resize keeps.
    if (::compress2(z.data(), &size, p.rows.data(), static_cast<uLong>(p.rows.size()), 9) != Z_OK)
        throw std::runtime_error("compress2 failed");
    z.resize(size);
    // An idatSize of 0 puts everything in one chunk; std::min keeps the last piece from running
    // past the end.
    const std::size_t part = p.idatSize ? p.idatSize : z.size();
    for (std::size_t at = 0; at < z.size(); at += part) {
        const Bytes idat = Chunk("IDAT", Bytes(z.begin() + long(at), z.begin() + long(std::min(z.size(), at + part))));
        out.insert(out.end(), idat.begin(), idat.end());
    }
    const Bytes end = Chunk("IEND", {});
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

// A 16-bit sample that differs from its neighbours and takes every high byte.
std::uint16_t Sample(int x, int y, int c) { return static_cast<std::uint16_t>((x * 2591 + y * 7919 + c * 21011) * 13); }

// Rows of 16-bit samples, filter byte 0, one colour `key` in every seventh
// pixel: RGB (colour type 2) or, with one sample a pixel, gray (type 0).
PngParts Keyed16(int width, int height, std::initializer_list<std::uint16_t> key)
{
    // One key sample gives gray (type 0), three give RGB (type 2); only these two counts are used.
    const int channels = int(key.size());
    PngParts p;
    p.width = width;
    p.height = height;
    p.depth = 16;
    p.colourType = channels == 3 ? 2 : 0;
    for (int y = 0; y < height; ++y) {
        // Filter byte 0 stores each row's samples as they are.
        p.rows.push_back(0);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                // The key falls on diagonals where (x + y) is a multiple of 7, such as (0, 0), (7,
                // 0) and (3, 4); every other pixel takes Sample's value.
                const std::uint16_t v = (x + y) % 7 == 0 ? key.begin()[c] : Sample(x, y, c);
                // Each 16-bit sample is stored high byte first.
                p.rows.insert(p.rows.end(), {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
            }
    }
    return p;
}

PngParts Rgb16(int width, int height, const std::uint16_t key[3])
{
    return Keyed16(width, height, {key[0], key[1], key[2]});
}

PngParts Gray16(int width, int height, std::uint16_t key) { return Keyed16(width, height, {key}); }

// For gray and RGB, tRNS holds one 16-bit sample per channel naming the one transparent colour;
// callers put it in `before` so it precedes IDAT.
Bytes Trns(std::initializer_list<std::uint16_t> samples)
{
    Bytes d;
    for (std::uint16_t v : samples) d.insert(d.end(), {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
    return Chunk("tRNS", d);
}

// ---- The reference: ImageMagick at 16 bits, over white by the test's arithmetic --

// 0xRRGGBB of a colour of 16-bit samples over white: the mix rounded to 16
// bits, then to 8, each to nearest.
std::uint32_t OverWhite(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
{
    // Blends v over white at 16 bits, v * a + 65535 * (65535 - a) over 65535, rounds, then scales
    // to 8 bits and rounds again. Example: a = 65535 and v = 0x1234 = 4660 gives 4660 * 255 /
    // 65535 = 18.13, so 18; a = 0 gives 65535, so 255.
    const auto mix = [&](std::uint32_t v) {
        const double mixed = std::floor((double(v) * a + 65535.0 * (65535 - a)) / 65535 + 0.5);
        return static_cast<std::uint32_t>(std::floor(mixed * 255 / 65535 + 0.5));
    };
    return mix(r) << 16 | mix(g) << 8 | mix(b);
}

struct Colours {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, top row first
};

// Two ImageMagick runs: the first prints width and height, the second dumps RGBA at 16 bits,
// big-endian, eight bytes a pixel.
Colours ImageMagickOverWhite(const std::string& file)
{
    Colours c;
    std::sscanf(shellrun::Output(std::string(HSI_CONVERT) + " " + Quote(file) + " -format '%w %h' info:").c_str(), "%d %d",
                &c.width, &c.height);
    const std::string raw =
        shellrun::Output(std::string(HSI_CONVERT) + " " + Quote(file) + " -alpha on -depth 16 -endian MSB rgba:-");
    // A dump whose length differs from width * height * 8 would misalign every later pixel, so it
    // throws.
    if (raw.size() != std::size_t(c.width) * std::size_t(c.height) * 8) throw std::runtime_error("odd rgba from ImageMagick");
    const auto at = [&](std::size_t k) {
        // Each char goes through unsigned char, since std::string's char may be signed, before two
        // bytes are joined high first.
        return std::uint32_t{static_cast<unsigned char>(raw[k])} << 8 | static_cast<unsigned char>(raw[k + 1]);
    };
    // Each pixel's eight bytes hold R, G, B and A at offsets 0, 2, 4 and 6.
    for (std::size_t k = 0; k < raw.size(); k += 8) c.pixels.push_back(OverWhite(at(k), at(k + 2), at(k + 4), at(k + 6)));
    return c;
}

Colours Ours(const TBitmap& picture)
{
    // Only the low 24 bits of each pixel are kept, the same 0xRRGGBB form OverWhite gives.
    Colours c{picture.Width(), picture.Height(), {}};
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) c.pixels.push_back(picture.ScanLine(y)[x] & 0xFFFFFF);
    return c;
}

::testing::AssertionResult Same(const Colours& got, const Colours& want)
{
    // Sizes are checked first; with different widths the flat pixel lists would not line up.
    if (got.width != want.width || got.height != want.height)
        return ::testing::AssertionFailure() << got.width << " x " << got.height << ", not " << want.width << " x "
                                             << want.height;
    int wrong = 0;
    std::string first;
    for (std::size_t k = 0; k < want.pixels.size(); ++k)
        if (got.pixels[k] != want.pixels[k] && wrong++ == 0) {
            char text[96];
            std::snprintf(text, sizeof text, "(%d, %d) is %06X, not %06X", int(k % std::size_t(want.width)),
                          int(k / std::size_t(want.width)), got.pixels[k], want.pixels[k]);
            first = text;
        }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ; " << first;
}

// A 16-bit source with alpha, for ImageMagick to write every kind from.
const std::string& Source()
{
    // Runs the lambda once on first use and keeps the written file's path; the header's 61 and 37
    // must match width and height below.
    static const std::string path = [] {
        const int width = 61, height = 37;
        std::string pam = "P7\nWIDTH 61\nHEIGHT 37\nDEPTH 4\nMAXVAL 65535\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 4; ++c) {
                    // Alpha: opaque, clear and in between, in bands.
                    const std::uint16_t v = c < 3 ? Sample(x, y, c)
                                                  : static_cast<std::uint16_t>(x < 10 ? 65535 : x < 20 ? 0 : (x * 4099 + y * 257) % 65536);
                    pam += static_cast<char>(v >> 8);
                    pam += static_cast<char>(v);
                }
        return Files().Write("source.pam", Bytes(pam.begin(), pam.end()));
    }();
    return path;
}

TBitmap Decode(const std::string& file) { return DecodePng(PictureFile(file), file); }

// ---- Every kind, against ImageMagick ----------------------------------------------

struct KindCase {
    const char* name;
    // With an empty option string, `make` writes the file instead.
    const char* imageMagick;  // options and output prefix; empty: made by the test's writer
    std::function<Bytes()> make = nullptr;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// The key colour of the 16-bit tRNS cases; Trns below checks its 8-bit values.
const std::uint16_t kKey[3] = {0x1234, 0x5678, 0x9ABC};

// Each option string ends in an output prefix such as PNG24:, which the test joins directly to the
// quoted path.
const KindCase kKinds[] = {
    {"Rgb8", "-alpha off -depth 8 PNG24:"},
    {"Rgb16", "-alpha off -depth 16 PNG48:"},
    {"Rgba8", "-depth 8 PNG32:"},
    {"Rgba16", "-depth 16 PNG64:"},
    {"Palette", "-alpha off -colors 50 PNG8:"},
    {"PaletteWithTrns", "-channel A -threshold 50% +channel -colors 50 PNG8:"},
    {"Gray1", "-alpha off -colorspace gray -depth 1 -define png:bit-depth=1 -define png:color-type=0 PNG:"},
    {"Gray2", "-alpha off -colorspace gray -depth 2 -define png:bit-depth=2 -define png:color-type=0 PNG:"},
    {"Gray4", "-alpha off -colorspace gray -depth 4 -define png:bit-depth=4 -define png:color-type=0 PNG:"},
    {"Gray8", "-alpha off -colorspace gray -depth 8 -define png:color-type=0 PNG:"},
    {"Gray16", "-alpha off -colorspace gray -depth 16 -define png:color-type=0 PNG:"},
    {"GrayAlpha8", "-colorspace gray -depth 8 -define png:color-type=4 PNG:"},
    {"GrayAlpha16", "-colorspace gray -depth 16 -define png:color-type=4 PNG:"},
    {"InterlacedRgb8", "-alpha off -depth 8 -interlace PNG PNG24:"},
    {"InterlacedRgba16", "-depth 16 -interlace PNG PNG64:"},
    {"InterlacedPalette", "-alpha off -colors 50 -interlace PNG PNG8:"},
    {"InterlacedGray2", "-alpha off -colorspace gray -depth 2 -define png:bit-depth=2 -define png:color-type=0 -interlace PNG PNG:"},
    // tRNS on 16-bit colour and gray, which Qt's reader got wrong: only the
    // key colour is transparent.
    {"Rgb16WithTrns", "", [] {
         PngParts p = Rgb16(61, 37, kKey);
         p.before.push_back(Trns({kKey[0], kKey[1], kKey[2]}));
         return WritePng(p);
     }},
    {"Gray16WithTrns", "", [] {
         PngParts p = Gray16(61, 37, 0x4321);
         p.before.push_back(Trns({0x4321}));
         return WritePng(p);
     }},
    {"Rgb16InManyIdatChunks", "", [] {
         PngParts p = Rgb16(61, 37, kKey);
         // 97 bytes per chunk spreads the stream over several IDAT chunks, breaking inside rows.
         p.idatSize = 97;
         return WritePng(p);
     }},
};

class Kinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(Kinds, AreImageMagicksSixteenBitDecodeOverWhite)
{
    const KindCase& c = GetParam();
    const std::string file = Files().Path(std::string(c.name) + ".png");
    // Cases with `make` are written by the test's own writer; the rest are converted from Source
    // by ImageMagick.
    if (c.make)
        Files().Write(std::string(c.name) + ".png", c.make());
    else
        shellrun::Output(std::string(HSI_CONVERT) + " " + Quote(Source()) + " " + c.imageMagick + Quote(file));
    // Made before the decode so that what this decode says is gathered; a good file must say
    // nothing.
    const LoadWarnings warnings;
    EXPECT_TRUE(Same(Ours(Decode(file)), ImageMagickOverWhite(file)));
    EXPECT_TRUE(warnings.Said().empty());
}

INSTANTIATE_TEST_SUITE_P(Png, Kinds, ::testing::ValuesIn(kKinds), CaseName{});

// The key colour of a 16-bit tRNS is white on the panel; the next colour up
// is not.
TEST(Trns, SixteenBitKeyIsTransparentAndItsNeighbourIsNot)
{
    // Rgb16 only sets the size, depth and colour type; the rows are replaced right after.
    PngParts p = Rgb16(3, 1, kKey);
    // One row, filter byte 0, then three pixels: the key, the key with blue one higher, and
    // 0xFFFF, 0, 0x8000.
    p.rows = {0};
    for (const std::uint16_t v : {kKey[0], kKey[1], kKey[2], kKey[0], kKey[1], std::uint16_t(kKey[2] + 1), std::uint16_t(0xFFFF), std::uint16_t(0), std::uint16_t(0x8000)})
        p.rows.insert(p.rows.end(), {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
    p.before.push_back(Trns({kKey[0], kKey[1], kKey[2]}));
    const TBitmap picture = Decode(Files().Write("key.png", WritePng(p)));
    EXPECT_EQ(picture.ScanLine(0)[0], PixelOf(255, 255, 255));
    // 0x1234 and 0x5678 to 8 bits: 18 and 86; 0x9ABD: 154.
    EXPECT_EQ(picture.ScanLine(0)[1], PixelOf(18, 86, 154));
    // 0x8000 scales to 32768 * 255 / 65535 = 127.5, which rounds up to 128.
    EXPECT_EQ(picture.ScanLine(0)[2], PixelOf(255, 0, 128));
}

// ---- Cut files ------------------------------------------------------------------------

struct CutCase {
    const char* name;
    std::function<Bytes()> make;
    // Example: 0.5 keeps the first half of the file's bytes.
    double keep;  // the share of the file kept
    // Chooses which warning is expected and how pixels are checked.
    bool interlaced;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

// Always writes made.png, overwriting it, and returns its bytes.
Bytes ImageMagickPng(const char* options)
{
    const std::string file = Files().Path("made.png");
    shellrun::Output(std::string(HSI_CONVERT) + " " + Quote(Source()) + " " + options + Quote(file));
    return ReadBytes(file);
}

const CutCase kCuts[] = {
    // libspng takes a chunk's data whole: a cut inside one long IDAT chunk
    // still gives the rows before it.
    {"OneIdatChunk", [] { return WritePng(Rgb16(61, 37, kKey)); }, 0.5, false},
    {"OneIdatChunkNearItsEnd", [] { return WritePng(Rgb16(61, 37, kKey)); }, 0.95, false},
    {"ManyIdatChunks", [] {
         PngParts p = Rgb16(61, 37, kKey);
         p.idatSize = 200;
         return WritePng(p);
     }, 0.4, false},
    {"Interlaced", [] { return ImageMagickPng("-depth 16 -interlace PNG PNG64:"); }, 0.6, true},
};

class Cut : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cut, LoadsTheRowsItHoldsAndSaysWhichAreMissing)
{
    const CutCase& c = GetParam();
    // The whole and the cut file come from the same bytes.
    const Bytes whole = c.make();
    const std::string full = Files().Write(std::string(c.name) + "-whole.png", whole);
    const std::string cut = Files().Write(std::string(c.name) + ".png",
                                          Bytes(whole.begin(), whole.begin() + long(double(whole.size()) * c.keep)));
    // The reference is this decoder's own decode of the whole file, so only the effect of the cut
    // is tested.
    const Colours want = Ours(Decode(full));
    // Made after the whole file's decode, so only the cut file's warnings count.
    const LoadWarnings warnings;
    const Colours got = Ours(Decode(cut));
    ASSERT_EQ(warnings.Said().size(), 1u);
    const std::string& warning = warnings.Said()[0];
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    if (c.interlaced) {
        // Either form is accepted, depending on where in the passes the cut falls.
        EXPECT_TRUE(std::regex_match(warning, std::regex("\".*\" ends early: (passes [1-6] to 7 of its 7 interlaced "
                                                         "passes are missing or incomplete|the last of its 7 "
                                                         "interlaced passes is incomplete)")))
            << warning;
        // Every pixel is the whole file's, or black where its pass is missing.
        int kept = 0;
        for (std::size_t k = 0; k < want.pixels.size(); ++k) {
            // A pixel is either the whole file's or 0, black once the top byte is masked.
            EXPECT_TRUE(got.pixels[k] == want.pixels[k] || got.pixels[k] == 0) << k;
            kept += got.pixels[k] == want.pixels[k];
        }
        // More than a quarter right shows the held passes were really decoded: over 564 of 61 x 37
        // pixels.
        EXPECT_GT(kept, got.width * got.height / 4);
        return;
    }
    std::smatch rows;
    // The last missing row must be height - 1; the first missing row is captured.
    ASSERT_TRUE(std::regex_match(warning, rows, std::regex("\"" + cut + "\" ends early: rows ([0-9]+) to " +
                                                           std::to_string(want.height - 1) + " are missing")))
        << warning;
    const int first = std::stoi(rows[1]);
    // A first missing row of 0 would mean nothing at all was decoded.
    EXPECT_GT(first, 0) << "the rows the file holds are decoded";
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            const std::size_t k = std::size_t(y) * std::size_t(want.width) + std::size_t(x);
            // Rows before the first missing one match the whole file; every later row is black.
            ASSERT_EQ(got.pixels[k], y < first ? want.pixels[k] : 0u) << "(" << x << ", " << y << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(Png, Cut, ::testing::ValuesIn(kCuts), CaseName{});

// ---- Refusals -------------------------------------------------------------------------

// A small good file to break: 8-bit RGB, 9 x 5, with a text chunk.
Bytes Good()
{
    // Default depth and colour type: 8-bit RGB, so a row is 9 x 3 = 27 samples.
    PngParts p;
    p.width = 9;
    p.height = 5;
    for (int y = 0; y < 5; ++y) {
        p.rows.push_back(0);
        // x * 9 + y reaches at most 26 * 9 + 4 = 238, which fits a byte.
        for (int x = 0; x < 27; ++x) p.rows.push_back(static_cast<unsigned char>(x * 9 + y));
    }
    // A tEXt chunk: keyword "Comment", a zero byte, then the text "hi".
    p.before.push_back(Chunk("tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'}));
    return WritePng(p);
}

// Where each chunk starts in a file.
std::size_t ChunkAt(const Bytes& png, const char* type)
{
    // Starts after the 8-byte signature; each chunk is 12 bytes plus its data length. Throws when
    // no chunk of that type is found.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        // The type sits four bytes into the chunk, after the length.
        if (std::memcmp(png.data() + at + 4, type, 4) == 0) return at;
        at += 12 + (std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 | std::size_t{png[at + 2]} << 8 | png[at + 3]);
    }
    throw std::runtime_error(std::string("no chunk ") + type);
}

// The IHDR's field at `offset` (from the chunk's data) set, its CRC made right.
Bytes WithIhdr(std::size_t offset, std::initializer_list<unsigned char> bytes)
{
    // IHDR's data starts at 16 (signature 8, length 4, type 4) and runs 13 bytes: width at 0,
    // height 4, bit depth 8, colour type 9, compression 10, filter 11, interlace 12. The chunk is
    // rewritten at 8 with a fresh CRC.
    Bytes b = Good();
    std::copy(bytes.begin(), bytes.end(), b.begin() + long(16 + offset));
    const Bytes fixed = Chunk("IHDR", Bytes(b.begin() + 16, b.begin() + 29));
    std::copy(fixed.begin(), fixed.end(), b.begin() + 8);
    return b;
}

Bytes Without(const char* type)
{
    Bytes b = Good();
    const std::size_t at = ChunkAt(b, type);
    // Only the length's low two bytes are read, so the removed chunk must be shorter than 65536
    // bytes, as Good's chunks are.
    const std::size_t length = std::size_t{b[at + 2]} << 8 | b[at + 3];
    b.erase(b.begin() + long(at), b.begin() + long(at + 12 + length));
    return b;
}

Bytes Flipped(std::size_t at)
{
    Bytes b = Good();
    // Changes one byte: offset 1 falls in the signature, offset 20 in IHDR's width, whose CRC then
    // fails.
    b.at(at) ^= 0x5A;
    return b;
}

// Rows whose filter byte is `filter`.
Bytes WithFilter(unsigned char filter)
{
    PngParts p;
    p.width = 4;
    p.height = 2;
    // 4 x 2 at 8-bit RGB: each row is a filter byte plus 12 samples; the first row uses filter 0,
    // the second `filter`.
    p.rows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, filter, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    return WritePng(p);
}

struct RefusalCase {
    const char* name;
    std::function<Bytes()> make;
    // The reason may appear anywhere in the message after that start.
    const char* reason;  // after "Cannot read the PNG picture "NAME": "
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

const RefusalCase kRefusals[] = {
    {"EmptyFile", [] { return Bytes{}; }, "the file is empty"},
    {"JpegNamedPng", [] { return Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1}; },
     "it is not a PNG picture but a JPEG picture"},
    {"SignatureDamaged", [] { return Flipped(1); },
     "it does not start with PNG's signature: it is not a PNG picture, or its first bytes are damaged"},
    {"IhdrCrc", [] { return Flipped(20); }, "its IHDR chunk fails its CRC check: the file is damaged"},
    {"IdatCrc", [] {
         Bytes b = Good();
         // Ten bytes in is the second byte of IDAT's data; one flipped bit leaves the stored CRC
         // wrong.
         b.at(ChunkAt(b, "IDAT") + 10) ^= 0x01;
         return b;
     }, "its IDAT chunk fails its CRC check: the file is damaged"},
    {"WidthZero", [] { return WithIhdr(0, {0, 0, 0, 0}); },
     "its IHDR chunk gives a width of 0, where PNG allows 1 to 2147483647 pixels"},
    {"BitDepth3", [] { return WithIhdr(8, {3}); },
     "its IHDR chunk gives a bit depth of 3, where PNG allows 1, 2, 4, 8 or 16, as its colour type takes them"},
    {"ColourType1", [] { return WithIhdr(9, {1}); }, "its IHDR chunk gives colour type 1, where PNG allows 0, 2, 3, 4 or 6"},
    {"CompressionMethod1", [] { return WithIhdr(10, {1}); },
     "its IHDR chunk gives compression method 1, where PNG allows only 0"},
    {"InterlaceMethod2", [] { return WithIhdr(12, {2}); },
     "its IHDR chunk gives interlace method 2, where PNG allows 0 or 1"},
    {"TooLarge", [] { return WithIhdr(0, {0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0}); },
     "its picture of 100000 x 100000 pixels is too large (more than 512 MiB of pixels)"},
    {"NoImageData", [] { return Without("IDAT"); }, "its image data (IDAT) is missing"},
    {"FilterType9", [] { return WithFilter(9); },
     "a row of its image data has an unknown filter type: the file is damaged"},
    {"UnknownCriticalChunk", [] {
         Bytes b = Good();
         // An upper-case first letter marks a chunk critical in PNG's naming, so an unknown one
         // cannot be skipped; it is put just before IDAT.
         const Bytes odd = Chunk("HSIx", {1, 2, 3});
         b.insert(b.begin() + long(ChunkAt(b, "IDAT")), odd.begin(), odd.end());
         return b;
     }, "it has a critical chunk of a kind this program does not know"},
    {"CutInItsHeader", [] {
         Bytes b = Good();
         // 20 bytes keep the signature, IHDR's length and type, and four bytes of its data.
         b.resize(20);
         return b;
     }, "it is cut short after 20 bytes, before its first row"},
    {"CutBeforeItsImageData", [] {
         Bytes b = Good();
         // Keeps IDAT's length field but not its type.
         b.resize(ChunkAt(b, "IDAT") + 4);
         return b;
     }, "before its first row"},
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, SaysWhatIsWrong)
{
    const RefusalCase& c = GetParam();
    const std::string file = Files().Write(std::string(c.name) + ".png", c.make());
    try {
        Decode(file);
        FAIL() << "loaded";
    } catch (const Exception& e) {
        const std::string start = "Cannot read the PNG picture \"" + file + "\": ";
        // The start must match exactly; the reason is checked separately.
        EXPECT_EQ(e.Message().substr(0, start.size()), start) << e.Message();
        EXPECT_NE(e.Message().find(c.reason), std::string::npos) << e.Message() << "\nwanted: " << c.reason;
    }
}

INSTANTIATE_TEST_SUITE_P(Png, Refusal, ::testing::ValuesIn(kRefusals), CaseName{});

// An ancillary chunk whose CRC fails is passed over, as libpng does.
TEST(Ancillary, ChunkWithABadCrcIsPassedOver)
{
    Bytes b = Good();
    // Nine bytes in is the keyword's second byte; 0x20 flips its case, so the tEXt CRC fails while
    // the pixels are untouched.
    b.at(ChunkAt(b, "tEXt") + 9) ^= 0x20;
    const Colours damaged = Ours(Decode(Files().Write("text-crc.png", b)));
    // The damaged file must decode exactly like the good one.
    EXPECT_TRUE(Same(damaged, Ours(Decode(Files().Write("good.png", Good())))));
}

}  // namespace
