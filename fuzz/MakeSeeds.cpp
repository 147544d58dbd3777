// fuzz_seeds DIR: the fuzzers' first inputs. Writes DIR/bmp/ (bitmaps of
// every depth and header kind, RLE included), DIR/jpeg/ (CMYK and YCCK, which
// cjpeg cannot write) and DIR/synthetic.ppm and DIR/synthetic.pgm for
// scripts/fuzz.sh to feed cjpeg in its many modes. Small pictures, so every
// execution is quick, with odd widths, so row padding is exercised.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/JpegMaker.h"
#include "tests/support/Ppm.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

void Write(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

void Put(Bytes& b, std::uint32_t v, int n)
{
    for (int k = 0; k < n; ++k) b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// Colour of pixel (x, y), different in every neighbouring row and column.
std::uint8_t Channel(int x, int y, int c) { return static_cast<std::uint8_t>((x * 37 + y * 91 + c * 73) % 251); }

// Channel() of every pixel, interleaved, top row first.
std::vector<std::uint8_t> Samples(int width, int height, int channels)
{
    std::vector<std::uint8_t> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) samples.push_back(Channel(x, y, c));
    return samples;
}

struct Bmp {
    int width = 13;
    int height = 7;       // negative: top row first
    int bitCount = 24;
    int compression = 0;  // 0 RGB, 1 RLE8, 2 RLE4, 3 bit fields (OS/2 2.x: Huffman), 4 JPEG (OS/2 2.x: RLE24), 5 PNG, 6 bit fields with alpha
    int headerSize = 40;  // 12 (OS/2 1.x), 16 and 64 (OS/2 2.x), 40, 52, 56, 108 (V4), 124 (V5)
    int colours = -1;     // palette entries; -1: 1 << bitCount below 16 bits
    std::vector<std::uint32_t> masks;  // after a 40-byte header, or inside V4/V5
    Bytes pixels;                      // empty: uncompressed rows made here
};

Bytes Rows(const Bmp& b)
{
    const int h = b.height < 0 ? -b.height : b.height;
    const std::size_t stride = ((static_cast<std::size_t>(b.width) * b.bitCount + 31) / 32) * 4;
    Bytes out(stride * h, 0);
    for (int row = 0; row < h; ++row) {
        std::uint8_t* line = out.data() + stride * row;
        for (int x = 0; x < b.width; ++x) {
            const int y = b.height < 0 ? row : h - 1 - row;
            const std::uint32_t index = static_cast<std::uint32_t>(x + 2 * y);
            switch (b.bitCount) {
            case 1:
            case 2:
            case 4:
            case 8: {
                const int bit = x * b.bitCount;
                const std::uint32_t v = index % (1u << b.bitCount);
                line[bit / 8] = static_cast<std::uint8_t>(line[bit / 8] | v << (8 - b.bitCount - bit % 8));
                break;
            }
            case 64:
                for (int c = 0; c < 4; ++c) {
                    const std::uint32_t v = std::uint32_t{Channel(x, y, c)} * 40;  // about 0 to 1.2 in s2.13
                    line[8 * x + 2 * c] = static_cast<std::uint8_t>(v);
                    line[8 * x + 2 * c + 1] = static_cast<std::uint8_t>(v >> 8);
                }
                break;
            case 16: {
                const std::uint32_t v = std::uint32_t{Channel(x, y, 0)} >> 3 << 10 | std::uint32_t{Channel(x, y, 1)} >> 3 << 5 |
                                        Channel(x, y, 2) >> 3;
                line[2 * x] = static_cast<std::uint8_t>(v);
                line[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                break;
            }
            default:
                for (int c = 0; c < b.bitCount / 8; ++c) line[b.bitCount / 8 * x + c] = Channel(x, y, c);
            }
        }
    }
    return out;
}

Bytes Make(const Bmp& b)
{
    const int colours = b.colours >= 0 ? b.colours : (b.bitCount > 0 && b.bitCount < 16 ? 1 << b.bitCount : 0);
    const int entry = b.headerSize == 12 ? 3 : 4;
    const bool masksInside = b.headerSize >= 52 && b.headerSize != 64;
    const std::size_t extraMasks = masksInside ? 0 : 4 * b.masks.size();
    const Bytes pixels = b.pixels.empty() ? Rows(b) : b.pixels;
    const auto offset = static_cast<std::uint32_t>(14 + b.headerSize + extraMasks + colours * entry);
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    Put(out, static_cast<std::uint32_t>(offset + pixels.size()), 4);
    Put(out, 0, 4);
    Put(out, offset, 4);
    Put(out, static_cast<std::uint32_t>(b.headerSize), 4);
    if (b.headerSize == 12) {
        Put(out, static_cast<std::uint32_t>(b.width), 2);
        Put(out, static_cast<std::uint32_t>(b.height), 2);
        Put(out, 1, 2);
        Put(out, static_cast<std::uint32_t>(b.bitCount), 2);
    } else {
        Put(out, static_cast<std::uint32_t>(b.width), 4);
        Put(out, static_cast<std::uint32_t>(b.height), 4);
        Put(out, 1, 2);
        Put(out, static_cast<std::uint32_t>(b.bitCount), 2);
        if (b.headerSize > 16) {
            Put(out, static_cast<std::uint32_t>(b.compression), 4);
            Put(out, static_cast<std::uint32_t>(pixels.size()), 4);
            Put(out, 2835, 4);
            Put(out, 2835, 4);
            Put(out, static_cast<std::uint32_t>(b.colours >= 0 ? b.colours : 0), 4);
            Put(out, 0, 4);
        }
        if (masksInside) {
            // V2 to V5: the masks, then V4's colour space, endpoints, gamma (and V5's rest).
            for (int k = 0; k < (b.headerSize == 52 ? 3 : 4); ++k)
                Put(out, k < static_cast<int>(b.masks.size()) ? b.masks[k] : 0, 4);
            if (b.headerSize >= 108) Put(out, 0x73524742, 4);  // 'sRGB'
        }
        out.resize(14 + static_cast<std::size_t>(b.headerSize), 0);
        if (!masksInside)
            for (std::uint32_t m : b.masks) Put(out, m, 4);
    }
    for (int i = 0; i < colours; ++i) {
        out.push_back(Channel(i, 0, 2));
        out.push_back(Channel(i, 0, 1));
        out.push_back(Channel(i, 0, 0));
        if (entry == 4) out.push_back(0);
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// A run, an absolute run, a delta jump, end of line and end of bitmap: each
// escape of the format at least once. At 4 bits a byte holds two pixels.
Bytes Rle(bool fourBits)
{
    const std::uint8_t a = fourBits ? 0x12 : 3, c = fourBits ? 0x45 : 9;
    Bytes out = {5, a, 0, 0};  // a run, end of line
    out.insert(out.end(), {0, 4, c, a});  // an absolute run of four pixels
    if (!fourBits) out.insert(out.end(), {c, a});
    out.insert(out.end(), {0, 0, 0, 2, 3, 1});  // end of line, then 3 right and 1 down
    out.insert(out.end(), {7, c, 0, 0, 2, a, 0, 1});  // a run, end of line, a run, end of bitmap
    return out;
}

Bytes Jpeg3(int width, int height)
{
    testsupport::CompressSettings how;
    how.width = width;
    how.height = height;
    how.components = 3;
    how.in = JCS_RGB;
    how.coded = JCS_YCbCr;
    return testsupport::CompressJpeg(how, Samples(width, height, 3));
}

void PutBig(Bytes& b, std::uint32_t v)
{
    for (int k = 3; k >= 0; --k) b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

void Chunk(Bytes& png, const char* type, const Bytes& data)
{
    PutBig(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBig(png, Crc32(png.data() + start, png.size() - start));
}

// An 8-bit RGB PNG of Channel()'s colours, its rows in one stored (not
// compressed) deflate block: no zlib needed to make it.
Bytes StoredPng(int width, int height)
{
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) raw.push_back(Channel(x, y, c));
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    Bytes zlib = {0x78, 0x01, 0x01};
    const auto n = static_cast<std::uint16_t>(raw.size());
    zlib.insert(zlib.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                             static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
    zlib.insert(zlib.end(), raw.begin(), raw.end());
    PutBig(zlib, b << 16 | a);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    PutBig(ihdr, static_cast<std::uint32_t>(width));
    PutBig(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", {});
    return png;
}

void WriteBitmaps(const fs::path& dir)
{
    fs::create_directories(dir);
    const auto seed = [&](const std::string& name, const Bmp& b) { Write(dir / (name + ".bmp"), Make(b)); };
    for (int bits : {1, 2, 4, 8, 16, 24, 32}) {
        Bmp b;
        b.bitCount = bits;
        seed("rgb" + std::to_string(bits), b);
        b.height = -b.height;
        seed("topdown" + std::to_string(bits), b);
    }
    Bmp few;
    few.bitCount = 8;
    few.colours = 3;
    seed("palette3", few);
    Bmp rle8;
    rle8.bitCount = 8;
    rle8.compression = 1;
    rle8.colours = 16;
    rle8.pixels = Rle(false);
    seed("rle8", rle8);
    Bmp rle4 = rle8;
    rle4.bitCount = 4;
    rle4.compression = 2;
    rle4.pixels = Rle(true);
    seed("rle4", rle4);
    Bmp f565;
    f565.bitCount = 16;
    f565.compression = 3;
    f565.masks = {0xF800, 0x07E0, 0x001F};
    seed("bitfields565", f565);
    Bmp f32;
    f32.bitCount = 32;
    f32.compression = 3;
    f32.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    seed("bitfields32", f32);
    Bmp v4 = f32;
    v4.headerSize = 108;
    v4.masks.push_back(0xFF000000);
    seed("v4alpha", v4);
    Bmp v5 = v4;
    v5.headerSize = 124;
    seed("v5alpha", v5);
    Bmp core;
    core.headerSize = 12;
    seed("core24", core);
    core.bitCount = 8;
    seed("core8", core);
    core.colours = 5;  // a short palette, told by where the pixels start
    seed("core8short", core);
    for (int size : {16, 52, 56, 64}) {
        Bmp h = size == 16 || size == 64 ? Bmp{} : f32;
        h.headerSize = size;
        if (size == 16 || size == 64) h.bitCount = 8;
        if (size == 56) h.masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000};  // 10-10-10-2
        seed("header" + std::to_string(size), h);
    }
    Bmp odd;
    odd.bitCount = 32;
    odd.compression = 6;
    odd.masks = {0xFC000000, 0x03FFFE00, 0x000001F0, 0x0000000F};  // 6-17-5-4
    seed("alphabitfields", odd);
    Bmp odd16;
    odd16.bitCount = 16;
    odd16.compression = 3;
    odd16.masks = {0xE000, 0x1FF8, 0x0007};  // 3-10-3
    seed("bitfields3103", odd16);
    Bmp deep;
    deep.bitCount = 64;
    seed("rgba64", deep);
    Bmp rle24;
    rle24.headerSize = 64;
    rle24.compression = 4;
    rle24.pixels = {5, 1, 2, 3, 0, 0, 0, 3, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 2, 3, 1, 4, 7, 7, 7, 0, 1};
    seed("rle24", rle24);
    Bmp inJpeg;
    inJpeg.width = 19;
    inJpeg.height = 11;
    inJpeg.bitCount = 0;
    inJpeg.compression = 4;
    inJpeg.headerSize = 124;
    inJpeg.pixels = Jpeg3(inJpeg.width, inJpeg.height);
    seed("jpeg-inside", inJpeg);
    Bmp inPng = inJpeg;
    inPng.compression = 5;
    inPng.pixels = StoredPng(inPng.width, inPng.height);
    seed("png-inside", inPng);
}

// The colours of Channel(), 4 components, as CMYK or YCCK, with or without
// the Adobe marker that says which ink convention the file uses.
Bytes Jpeg4(J_COLOR_SPACE coded, bool adobe)
{
    testsupport::CompressSettings how;
    how.width = 19;
    how.height = 11;
    how.components = 4;
    how.in = JCS_CMYK;
    how.coded = coded;
    how.adobeMarker = adobe;
    return testsupport::CompressJpeg(how, Samples(how.width, how.height, how.components));
}

void WritePnm(const fs::path& path, int width, int height, int channels)
{
    testsupport::WritePnm(path.string(), width, height, channels, Samples(width, height, channels));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: fuzz_seeds DIR\n", stderr);
        return 2;
    }
    const fs::path dir = argv[1];
    try {
        WriteBitmaps(dir / "bmp");
        fs::create_directories(dir / "jpeg");
        Write(dir / "jpeg" / "cmyk-adobe.jpg", Jpeg4(JCS_CMYK, true));
        Write(dir / "jpeg" / "cmyk.jpg", Jpeg4(JCS_CMYK, false));
        Write(dir / "jpeg" / "ycck.jpg", Jpeg4(JCS_YCCK, true));
        WritePnm(dir / "synthetic.ppm", 37, 21, 3);
        WritePnm(dir / "synthetic.pgm", 37, 21, 1);
        // Wider than the workspace: the decoder's crop of the columns comes in.
        WritePnm(dir / "wide.ppm", 460, 9, 3);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
