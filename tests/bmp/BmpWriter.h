#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "BmpPicture.h"

// Writes Windows bitmaps byte by byte, for the kinds ImageMagick will not
// write (RLE4, top-down rows, bit fields after a 40-byte header) and for
// files broken on purpose. Knows nothing of the reader under test.
namespace bmptest {

inline constexpr std::uint32_t BiRgb = 0;
inline constexpr std::uint32_t BiRle8 = 1;
inline constexpr std::uint32_t BiRle4 = 2;
inline constexpr std::uint32_t BiBitfields = 3;  // OS/2 2.x: Huffman 1D
inline constexpr std::uint32_t BiJpeg = 4;       // OS/2 2.x: RLE24
inline constexpr std::uint32_t BiPng = 5;
inline constexpr std::uint32_t BiAlphaBitfields = 6;

// Offsets of header fields, from the start of the file.
inline constexpr std::size_t OffDataOffset = 10;
inline constexpr std::size_t OffHeaderSize = 14;
inline constexpr std::size_t OffWidth = 18;
inline constexpr std::size_t OffHeight = 22;
inline constexpr std::size_t OffPlanes = 26;
inline constexpr std::size_t OffBitCount = 28;
inline constexpr std::size_t OffCompression = 30;
inline constexpr std::size_t OffColorsUsed = 46;
inline constexpr std::size_t FileAndInfoHeader = 54;

struct BmpParts {
    // 12: OS/2 1.x (16-bit sizes, palette entries of 3 bytes); 16 to 64: OS/2
    // 2.x, the fields past the size left out; 40: Windows' own; 52, 56, 108,
    // 124: the longer Windows headers, with the masks inside them.
    std::uint32_t headerSize = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: rows stored top row first
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = BiRgb;
    std::vector<Rgb> palette;                // stored as B, G, R, 0
    std::optional<std::uint32_t> colorsUsed;  // palette.size() unless given
    // Red, green, blue and maybe alpha: inside a header of 52 bytes or more,
    // right after a shorter one.
    std::vector<std::uint32_t> masks;
    std::uint32_t colourSpace = 0x73524742;   // 'sRGB', in headers of 108 bytes or more
    Bytes pixels;                             // stored as given
    std::optional<std::uint32_t> dataOffset;  // right after the palette unless given
    std::optional<std::uint32_t> imageSize;   // the size of `pixels` unless given
};
Bytes WriteBmp(const BmpParts& parts);

// Uncompressed rows in file order, each padded to four bytes. `value` is asked
// in picture coordinates (y = 0 the top row): a palette index below 8 bits,
// the raw 16- or 32-bit word, or 0xRRGGBB at 24 bits. (64-bit rows: Put16
// each sample into a buffer of the stride PackRows gives at 32 bits × 2.)
Bytes PackRows(int width, int height, int bitCount, bool topDown,
               const std::function<std::uint32_t(int x, int y)>& value);

// Rows given top row first, stored bottom row first: encoded runs for repeats
// (alternating pairs at 4 bits), absolute runs for the rest, an end of line
// after every row and an end of bitmap last.
using IndexRows = std::vector<std::vector<std::uint8_t>>;
Bytes EncodeRle8(const IndexRows& rows);
Bytes EncodeRle4(const IndexRows& rows);

// Little-endian stores, for patching headers.
void Put16(Bytes& bytes, std::size_t at, std::uint16_t value);
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value);

// Palette pictures made from indices and a palette.
IndexRows MakeIndices(int width, int height, const std::function<std::uint8_t(int x, int y)>& index);
Picture FromIndices(const IndexRows& rows, const std::vector<Rgb>& palette);
// `count` distinct colours (up to 256), none white.
std::vector<Rgb> MakePalette(int count);

// A file and the pixels it holds.
struct Made {
    Bytes file;
    Picture expected;
};
// An uncompressed file of any depth: a palette of distinct colours below 16
// bits, x555 words without masks at 16, Pattern() at 24 and 32.
Made MakeUncompressed(int width, int height, int bitCount, bool topDown = false);

// A palette picture as XPM text: ImageMagick reads it as a palette picture
// and writes palette bitmaps of it without requantizing, which is both exact
// and many times faster.
void WriteXpm(const std::filesystem::path& path, const IndexRows& rows, const std::vector<Rgb>& palette);

// A `bits`-bit channel value widened to 8 bits by repeating its top bits, as
// both Windows and ImageMagick do. `bits` from 1 to 8.
std::uint8_t Widen(std::uint32_t value, int bits);
// A `bits`-bit channel value scaled exactly to 8 bits, as the program does
// for every mask: value × 255 / (2^bits − 1), rounded to nearest. Worked out
// in floating point here, apart from the program's integer arithmetic.
// `bits` from 1 to 32.
std::uint8_t Scale8(std::uint64_t value, int bits);
// The same to 16 bits.
std::uint32_t Scale16(std::uint64_t value, int bits);
// A colour of 16-bit samples over white by its 16-bit alpha, rounded to 8
// bits at the end: mixed = (v × a + 65535 × (65535 − a)) / 65535 rounded,
// then mixed × 255 / 65535 rounded.
Rgb OverWhite16(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a);

}  // namespace bmptest
