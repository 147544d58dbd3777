// Broken, cut off and mislabelled files. Each is made here from a good file by
// cutting or patching bytes, so the fault is in plain sight next to its test.
#include <gtest/gtest.h>

#include <climits>

#include "tests/support/CaseName.h"
#include "BmpTestSupport.h"
#include "BmpWriter.h"
#include "io/LoadWarnings.h"
#include "platform/Exception.h"
#include "workspace/ChannelPlanes.h"
#include "tests/support/QtPictures.h"

using namespace bmptest;

namespace {

// Odd width, so every stored row ends in padding. The expected messages below bake in these sizes:
// "its width is -37 pixels", "37 x 20 pixels" for the embedded pictures, and byte counts that
// follow from the strides.
constexpr int GoodWidth = 37;
constexpr int GoodHeight = 20;

// A good uncompressed file, the picture it shows, and the two numbers needed to cut it at a chosen
// row: where its pixels begin and how long each stored row is.
struct Good {
    Bytes file;
    Picture picture;
    // Read back from the written file's own header, so cuts stay right whatever palette or masks
    // lie before the pixels.
    std::size_t dataOffset;
    std::size_t stride;  // bytes a stored row takes, padding included
};

// Builds a 37 x 20 file through MakeUncompressed and records where to cut it. Cases that cut or
// patch bytes all start from here.
Good MakeGood(int bitCount, bool topDown = false)
{
    Made made = MakeUncompressed(GoodWidth, GoodHeight, bitCount, topDown);
    const std::size_t offset = ParseBmp(made.file).dataOffset;
    // Rows are padded to a whole number of 4-byte words. At 24 bits: 37 × 24 = 888 bits, (888 +
    // 31) / 32 = 28 words, so 112 bytes (111 of pixels and 1 of padding). At 8 bits this gives 40
    // bytes, at 16 bits 76, and at 1 bit 8.
    const std::size_t stride = ((static_cast<std::size_t>(GoodWidth) * bitCount + 31) / 32) * 4;
    return {std::move(made.file), std::move(made.expected), offset, stride};
}

// Returns only the first `keep` bytes. The argument is taken by value, so the file a case started
// from is left whole.
Bytes Cut(Bytes bytes, std::size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

// A copy of the file with one 32-bit field overwritten through Put32. The caller's bytes are
// untouched.
Bytes Patched32(Bytes bytes, std::size_t at, std::uint32_t value)
{
    Put32(bytes, at, value);
    return bytes;
}

// The same for a 16-bit field, such as the signature, the bit count or the planes.
Bytes Patched16(Bytes bytes, std::size_t at, std::uint16_t value)
{
    Put16(bytes, at, value);
    return bytes;
}

// A good 37 x 20 file whose header then claims another size. The pixel data still holds only 37 x
// 20. A negative height is stored as its two's-complement bits (INT_MIN becomes 0x80000000), which
// the reader takes as a top-down picture.
Bytes WithSize(int bitCount, std::int32_t width, std::int32_t height)
{
    Bytes bytes = MakeGood(bitCount).file;
    Put32(bytes, OffWidth, static_cast<std::uint32_t>(width));
    Put32(bytes, OffHeight, static_cast<std::uint32_t>(height));
    return bytes;
}

// A 40 x 4 run-length picture, rows stored bottom row first, to break in
// chosen places; wide enough that its memory can show stale contents. The
// good stream decodes to, top to bottom:
//   row 0: 20 21 ... 27, then 32 x 6     row 1: 20 x 2, 20 x 3
//   row 2: 10 11 ... 17, then 32 x 5     row 3: 40 x 1
constexpr int RleWidth = 40;
// RLE8 codes come in byte pairs: a count and an index give an encoded run, 0 0 ends a row, 0 1
// ends the picture, and 0 n starts an absolute run of n indices. Each row here fills exactly 40
// pixels before its 0 0.
const Bytes rleRow3 = {40, 1, 0, 0};
// An absolute run of 8 indices (even, so no pad byte), then 32 pixels of index 5: 8 + 32 = 40.
const Bytes rleRow2 = {0, 8, 10, 11, 12, 13, 14, 15, 16, 17, 32, 5, 0, 0};
// Two encoded runs of 20 pixels each, with indices 2 and 3.
const Bytes rleRow1 = {20, 2, 20, 3, 0, 0};
// Stored last, so this is the picture's top row (row 0 in Rle8Picture).
const Bytes rleRow0 = {0, 8, 20, 21, 22, 23, 24, 25, 26, 27, 32, 6, 0, 0};
// The end-of-bitmap code. Cases leave it off, or put it early, to test what happens without it.
const Bytes rleEnd = {0, 1};

// Concatenates the pieces in the order given. This is how the streams below are put together from
// the row constants, with broken pieces put in place of good ones.
Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// An absolute run of `count` pixels, `first` and up, padded to an even length.
Bytes AbsoluteRun(std::uint8_t count, std::uint8_t first)
{
    // The leading 0 marks an absolute run. An odd count gets one pad byte, so that what follows
    // starts on a 2-byte boundary. For example, 45 indices give 2 + 45 + 1 = 48 bytes.
    Bytes run = {0, count};
    for (int i = 0; i < count; ++i) run.push_back(static_cast<std::uint8_t>(first + i));
    if (count % 2) run.push_back(0);
    return run;
}

// The same at 4 bits: `count` pixels 1, 2, 3 ... 15, 1, 2 ...
Bytes AbsoluteRun4(std::uint8_t count)
{
    // Two pixels a byte, high nibble first. Values cycle through 1 to 15, so index 0 never
    // appears. For example, at i = 14 the byte is 0xF1. An odd count still takes a whole byte for
    // its last pixel, and the pad is decided by the byte count: 48 pixels give 24 bytes, so no pad
    // is added.
    Bytes run = {0, count};
    for (int i = 0; i < count; i += 2)
        run.push_back(static_cast<std::uint8_t>((i % 15 + 1) << 4 | ((i + 1) % 15 + 1)));
    if ((run.size() - 2) % 2) run.push_back(0);
    return run;
}

// The stream goes in as the pixel data exactly as given. A negative `height` marks the rows as
// top-down, which the Rle8TopDown cases use.
Bytes Rle8File(const Bytes& stream, std::int32_t height = 4)
{
    BmpParts parts;
    parts.width = RleWidth;
    parts.height = height;
    parts.bitCount = 8;
    parts.compression = BiRle8;
    parts.palette = MakePalette(256);
    parts.pixels = stream;
    return WriteBmp(parts);
}

// The undamaged stream decoded by hand. IndexRows runs top to bottom, so rows[0] is what rleRow0,
// stored last, describes.
Picture Rle8Picture()
{
    IndexRows rows(4, std::vector<std::uint8_t>(RleWidth));
    for (int x = 0; x < RleWidth; ++x) {
        rows[0][x] = static_cast<std::uint8_t>(x < 8 ? 20 + x : 6);
        rows[1][x] = static_cast<std::uint8_t>(x < 20 ? 2 : 3);
        rows[2][x] = static_cast<std::uint8_t>(x < 8 ? 10 + x : 5);
        rows[3][x] = 1;
    }
    return FromIndices(rows, MakePalette(256));
}

// The same at 4 bits, two rows: 1 2 3 4 5 6 7 8 then A B A B ... / 40 x 9.
Bytes Rle4File(const Bytes& stream)
{
    // A 4-bit RLE4 picture with a 16-colour palette, 2 rows high. The stream goes in unchanged.
    BmpParts parts;
    parts.width = RleWidth;
    parts.height = 2;
    parts.bitCount = 4;
    parts.compression = BiRle4;
    parts.palette = MakePalette(16);
    parts.pixels = stream;
    return WriteBmp(parts);
}

// An encoded run of 40 pixels whose byte 0x99 alternates nibbles 9 and 9, so the bottom row is all
// 9.
const Bytes rle4Row1 = {40, 0x99, 0, 0};
// 8 pixels 1 to 8 packed into 4 bytes, then 32 pixels alternating A and B, high nibble first: 8 +
// 32 = 40.
const Bytes rle4Row0 = {0, 8, 0x12, 0x34, 0x56, 0x78, 32, 0xAB, 0, 0};

// Every row starts filled with 9, which is all of row 1. Row 0 takes 1 to 8, then A at even x and
// B at odd x, because the encoded run starts at x = 8 with its high nibble.
Picture Rle4Picture()
{
    IndexRows rows(2, std::vector<std::uint8_t>(RleWidth, 9));
    for (int x = 0; x < RleWidth; ++x)
        rows[0][x] = static_cast<std::uint8_t>(x < 8 ? x + 1 : (x % 2 ? 0xB : 0xA));
    return FromIndices(rows, MakePalette(16));
}

// Another kind of picture under a bitmap's name; XPM as the source keeps
// ImageMagick from quantizing for GIF.
Bytes PictureAs(const char* coder)
{
    // Converts a 32-colour 37 x 20 XPM with ImageMagick. The `coder:` prefix picks the output
    // format, since the output path has no extension. The embedding cases rely on this size when
    // their headers disagree with it.
    ScratchDir dir;
    const IndexRows rows = MakeIndices(GoodWidth, GoodHeight, [](int x, int y) {
        return static_cast<std::uint8_t>((x + 2 * y) % 32);
    });
    WriteXpm(dir / "in.xpm", rows, MakePalette(32));
    Convert({(dir / "in.xpm").string(), std::string(coder) + ":" + (dir / "out").string()});
    return ReadBytes(dir / "out");
}

// ---------------------------------------------------------------------------
// Files that must be refused, with a message, the planes left white and the
// earlier picture kept.

enum class Place { File, Missing, Directory };

// One file that must be refused, and how the refusal message must read. `make` is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct FailureCase {
    const char* name;
    Bytes (*make)();
    Place place;
    const char* messageStart;  // followed by the file's name in quotes
    const char* reason;        // what the message says after it, in part
};

// Lets gtest print a case by its name in test output.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// The start of a message for a path that cannot be opened. Every other case here expects the
// second constant.
constexpr const char* cannotOpen = "Cannot open file";
constexpr const char* cannotRead = "Cannot read the bitmap";

// Empty bytes. For Missing and Directory cases nothing is written at all, so this is only used as
// a file's contents in EmptyFile.
Bytes Nothing() { return {}; }

// A good file of `bitCount` bits with its compression and masks as given,
// the masks right after its 40-byte header.
Bytes WithMasks(int bitCount, std::vector<std::uint32_t> masks, std::uint32_t compression = BiBitfields)
{
    // The pixel values do not matter here: every case built from this is refused on its masks or
    // bit count before any pixel is read.
    BmpParts parts;
    parts.width = GoodWidth;
    parts.height = GoodHeight;
    parts.bitCount = static_cast<std::uint16_t>(bitCount);
    parts.compression = compression;
    parts.masks = std::move(masks);
    parts.pixels = PackRows(GoodWidth, GoodHeight, bitCount, false, [](int x, int y) { return std::uint32_t(x * 977 + y); });
    return WriteBmp(parts);
}

// A 24-bit file of the given header size and compression field.
Bytes Header(std::uint32_t headerSize, std::uint32_t compression, int bitCount = 24)
{
    // 4000 bytes of pixels is more than a 37 x 20 picture needs at 24 bits (112 × 20 = 2240), so a
    // refusal cannot come from missing data. At 8 bits or fewer a full palette is added. The
    // Huffman 1D cases pass BiBitfields at 1 bit.
    BmpParts parts;
    parts.headerSize = headerSize;
    parts.width = GoodWidth;
    parts.height = GoodHeight;
    parts.bitCount = static_cast<std::uint16_t>(bitCount);
    parts.compression = compression;
    if (bitCount <= 8) parts.palette = MakePalette(1 << bitCount);
    parts.pixels = Bytes(4000, 0x11);
    return WriteBmp(parts);
}

Bytes WithProfile(std::uint32_t kind)
{
    BmpParts parts;
    parts.headerSize = 124;
    parts.colourSpace = kind;
    parts.width = GoodWidth;
    parts.height = GoodHeight;
    parts.pixels = MakeGood(24).file;  // any bytes will do
    return WriteBmp(parts);
}

// A JPEG or PNG file made by ImageMagick inside a bitmap whose header says
// `width` x `height`.
Bytes Embedding(const char* coder, std::uint32_t compression, std::int32_t width, std::int32_t height);

// Numbers in the messages follow from the layout. FileAndInfoHeader is 54 bytes ("at byte 54"),
// and a full 8-bit palette adds 4 × 256, giving 1078. Cutting 4 × 100 + 2 bytes into the palette
// leaves 100 whole colours. When width and height are both 0, the width is reported first.
const FailureCase failureCases[] = {
    {"MissingFile", Nothing, Place::Missing, cannotOpen, "No such file or directory"},
    {"DirectoryNamedBmp", Nothing, Place::Directory, cannotOpen, "Is a directory"},
    {"EmptyFile", Nothing, Place::File, cannotRead, "the file is empty"},
    {"CutInFileHeader", [] { return Cut(MakeGood(24).file, 9); }, Place::File, cannotRead,
     "it is cut short inside its file header (9 bytes of 18)"},
    {"CutInInfoHeader", [] { return Cut(MakeGood(24).file, 30); }, Place::File, cannotRead,
     "it is cut short inside its headers (30 bytes of 54)"},
    {"CutInPalette", [] { return Cut(MakeGood(8).file, FileAndInfoHeader + 4 * 100 + 2); }, Place::File, cannotRead,
     "it is cut short inside its palette (100 of 256 colours)"},
    {"CutInPaletteOf1Bit", [] { return Cut(MakeGood(1).file, FileAndInfoHeader + 5); }, Place::File, cannotRead,
     "it is cut short inside its palette (1 of 2 colours)"},
    {"CutInMasks",
     [] {
         // A 16-bit file relabelled as bit fields now expects 12 bytes of masks after its 54 bytes
         // of headers, 66 in all. Cutting at 60 leaves only 6 of them.
         Bytes b = MakeGood(16).file;
         Put32(b, OffCompression, BiBitfields);
         return Cut(b, FileAndInfoHeader + 6);
     },
     Place::File, cannotRead, "it is cut short inside its colour masks (60 bytes of 66)"},
    {"NoPixelData", [] { return Cut(MakeGood(24).file, FileAndInfoHeader); }, Place::File, cannotRead,
     "its pixel data would start past the end of the file (at byte 54)"},
    {"NoPixelDataAfterPalette", [] { return Cut(MakeGood(8).file, FileAndInfoHeader + 4 * 256); }, Place::File,
     cannotRead, "its pixel data would start past the end of the file (at byte 1078)"},
    {"PixelDataOffsetPastEnd",
     [] {
         // An offset 1000 bytes past the file's end, on an otherwise good file.
         const Good g = MakeGood(24);
         return Patched32(g.file, OffDataOffset, static_cast<std::uint32_t>(g.file.size() + 1000));
     },
     Place::File, cannotRead, "its pixel data would start past the end of the file"},
    {"PixelDataOffsetPastEnd_Bits8",
     [] {
         // The same at 8 bits, where a palette lies between the headers and the pixels.
         const Good g = MakeGood(8);
         return Patched32(g.file, OffDataOffset, static_cast<std::uint32_t>(g.file.size() + 1000));
     },
     Place::File, cannotRead, "its pixel data would start past the end of the file"},
    {"PixelDataOffsetHuge", [] { return Patched32(MakeGood(24).file, OffDataOffset, 0xFFFFFFF0u); }, Place::File,
     cannotRead, "its pixel data would start past the end of the file (at byte 4294967280)"},
    {"NotBitmapSignature", [] { return Patched16(MakeGood(24).file, 0, 0x5858); }, Place::File, cannotRead,
     "it is not a Windows bitmap (it does not start with \"BM\")"},
    {"Os2BitmapArray", [] { return Patched16(MakeGood(24).file, 0, 0x4142); }, Place::File,
     cannotRead, "it is an OS/2 bitmap array, which this program does not read"},
    {"ZeroWidth", [] { return WithSize(24, 0, GoodHeight); }, Place::File, cannotRead, "its width is 0 pixels"},
    {"NegativeWidth", [] { return WithSize(24, -GoodWidth, GoodHeight); }, Place::File, cannotRead,
     "its width is -37 pixels"},
    {"ZeroHeight", [] { return WithSize(24, GoodWidth, 0); }, Place::File, cannotRead, "its height is 0 pixels"},
    {"ZeroByZero", [] { return WithSize(24, 0, 0); }, Place::File, cannotRead, "its width is 0 pixels"},
    {"Huge_100000x100000", [] { return WithSize(24, 100000, 100000); }, Place::File, cannotRead,
     "its picture of 100000 x 100000 pixels is too large (more than 512 MiB of pixels)"},
    {"Huge_100000x100000_TopDown", [] { return WithSize(24, 100000, -100000); }, Place::File, cannotRead,
     "its picture of 100000 x 100000 pixels is too large"},
    {"Huge_100000x100000_Bits1", [] { return WithSize(1, 100000, 100000); }, Place::File, cannotRead,
     "its picture of 100000 x 100000 pixels is too large"},
    {"Huge_Width2Pow30", [] { return WithSize(24, 1 << 30, 1); }, Place::File, cannotRead,
     "its picture of 1073741824 x 1 pixels is too large"},
    {"Huge_MaxIntByMaxInt", [] { return WithSize(32, INT_MAX, INT_MAX); }, Place::File, cannotRead,
     "its picture of 2147483647 x 2147483647 pixels is too large"},
    {"HeightMinInt", [] { return WithSize(24, GoodWidth, INT_MIN); }, Place::File, cannotRead,
     "its height is -2147483648 pixels"},
    {"BitCount0", [] { return Patched16(MakeGood(24).file, OffBitCount, 0); }, Place::File, cannotRead,
     "it has 0 bits a pixel, which no bitmap has (1, 2, 4, 8, 16, 24, 32 or 64)"},
    {"BitCount7", [] { return Patched16(MakeGood(8).file, OffBitCount, 7); }, Place::File, cannotRead,
     "it has 7 bits a pixel, which no bitmap has"},
    {"TwoPlanes", [] { return Patched16(MakeGood(24).file, OffPlanes, 2); }, Place::File, cannotRead,
     "its planes field is 2, where a bitmap has 1"},
    {"HeaderSize66", [] { return Patched32(MakeGood(24).file, OffHeaderSize, 66); }, Place::File, cannotRead,
     "its info header has a size of 66 bytes, which no kind of bitmap has (12, 16 to 64, 108 or 124)"},
    {"UnknownCompression", [] { return Patched32(MakeGood(24).file, OffCompression, 9); }, Place::File, cannotRead,
     "its compression method 9 is none that bitmaps have"},
    {"Cmyk", [] { return Patched32(MakeGood(24).file, OffCompression, 11); }, Place::File, cannotRead,
     "it is a CMYK bitmap (compression 11)"},
    // What the format has and this program does not read, by name.
    {"Huffman1D_Os2Header", [] { return Header(64, BiBitfields, 1); }, Place::File, cannotRead,
     "it is an OS/2 bitmap compressed with Huffman 1D, which this program does not read"},
    {"Huffman1D_Header40", [] { return Header(40, BiBitfields, 1); }, Place::File, cannotRead,
     "it is an OS/2 bitmap compressed with Huffman 1D, which this program does not read"},
    {"EmbeddedProfile", [] { return WithProfile(0x4D424544); }, Place::File, cannotRead,
     "it carries a colour profile (embedded), whose colour transform this program does not apply"},
    {"LinkedProfile", [] { return WithProfile(0x4C494E4B); }, Place::File, cannotRead,
     "it carries a colour profile (linked), whose colour transform this program does not apply"},
    // A JPEG or PNG inside a bitmap that cannot be read, or does not fit it.
    {"CompressionJpegNotJpeg", [] { return Patched16(Patched32(MakeGood(24).file, OffCompression, BiJpeg), OffBitCount, 0); },
     Place::File, cannotRead, "its embedded JPEG picture cannot be read: JPEG error #"},
    {"CompressionPngNotPng", [] { return Patched32(MakeGood(24).file, OffCompression, BiPng); }, Place::File,
     cannotRead, "its embedded PNG picture cannot be read: it does not start with PNG's signature"},
    {"EmbeddedPngOfAnotherSize", [] { return Embedding("PNG", BiPng, GoodWidth + 1, GoodHeight); }, Place::File,
     cannotRead, "its embedded PNG picture is 37 x 20 pixels, where its header says 38 x 20"},
    {"EmbeddedJpegOfAnotherSize", [] { return Embedding("JPEG", BiJpeg, GoodWidth, GoodHeight - 1); }, Place::File,
     cannotRead, "its embedded JPEG picture is 37 x 20 pixels, where its header says 37 x 19"},
    {"Rle8At24Bits", [] { return Patched32(MakeGood(24).file, OffCompression, BiRle8); }, Place::File, cannotRead,
     "it is coded as RLE8 at 24 bits a pixel, where that coding takes 8 bits"},
    {"Rle8At4Bits", [] { return Patched32(MakeGood(4).file, OffCompression, BiRle8); }, Place::File, cannotRead,
     "it is coded as RLE8 at 4 bits a pixel"},
    {"Rle4At8Bits", [] { return Patched32(MakeGood(8).file, OffCompression, BiRle4); }, Place::File, cannotRead,
     "it is coded as RLE4 at 8 bits a pixel, where that coding takes 4 bits"},
    {"Rle24At8Bits", [] { return Header(64, BiJpeg, 8); }, Place::File, cannotRead,
     "it is coded as RLE24 at 8 bits a pixel, where that coding takes 24 bits"},
    {"BitfieldsAt24Bits", [] { return Patched32(MakeGood(24).file, OffCompression, BiBitfields); }, Place::File,
     cannotRead, "it is coded as bit fields at 24 bits a pixel, where that coding takes 16 or 32 bits"},
    {"BitfieldsAt8Bits", [] { return Patched32(MakeGood(8).file, OffCompression, BiBitfields); }, Place::File,
     cannotRead, "it is coded as bit fields at 8 bits a pixel"},
    {"BitfieldsAt64Bits", [] { return Patched16(WithMasks(32, {0xFF0000, 0xFF00, 0xFF}), OffBitCount, 64); },
     Place::File, cannotRead, "it is coded as bit fields at 64 bits a pixel, where that coding takes 16 or 32 bits"},
    {"MaskWithoutBits", [] { return WithMasks(16, {0xF800, 0x07E0, 0}); }, Place::File, cannotRead,
     "its bit fields give blue no bits (all its masks must be set)"},
    {"MaskNotOneRun", [] { return WithMasks(16, {0xF801, 0x07E0, 0x001E}); }, Place::File, cannotRead,
     "its red mask 0xF801 is not one run of bits, as the format requires"},
    {"MasksOverlap", [] { return WithMasks(32, {0xFF0000, 0x1FF00, 0xFF}); }, Place::File, cannotRead,
     "its green mask 0x1FF00 overlaps another channel's"},
    {"AlphaMaskOverlaps", [] { return WithMasks(32, {0xFF0000, 0xFF00, 0xFF, 0xFF800000}, BiAlphaBitfields); },
     Place::File, cannotRead, "its alpha mask 0xFF800000 overlaps another channel's"},
    {"MaskOutsideThePixel", [] { return WithMasks(16, {0x1F0000, 0x07E0, 0x001F}); }, Place::File, cannotRead,
     "its red mask 0x1F0000 lies outside its 16-bit pixels"},
    {"PaletteOf300Colours", [] { return Patched32(MakeGood(8).file, OffColorsUsed, 300); }, Place::File, cannotRead,
     "its palette of 300 colours is more than 8 bits a pixel can index (256)"},
    {"PaletteOfBillionsOfColours", [] { return Patched32(MakeGood(8).file, OffColorsUsed, 0x7FFFFFFF); },
     Place::File, cannotRead, "its palette of 2147483647 colours is more than 8 bits a pixel can index (256)"},
    // Run-length data that would write outside the picture.
    {"Rle8RunPastRowEnd", [] { return Rle8File(Join({rleRow3, {200, 5, 0, 0}, rleRow1, rleRow0, rleEnd})); },
     Place::File, cannotRead,
     "its RLE8 data is broken: a run of 200 pixels at (0, 2) goes past the end of its row (40 pixels)"},
    {"Rle8AbsoluteRunPastRowEnd",
     [] { return Rle8File(Join({rleRow3, AbsoluteRun(45, 50), {0, 0}, rleRow1, rleRow0, rleEnd})); }, Place::File,
     cannotRead, "its RLE8 data is broken: a run of 45 pixels at (0, 2) goes past the end of its row (40 pixels)"},
    {"Rle8JumpPastPictureEnd", [] { return Rle8File(Join({rleRow3, {0, 2, 255, 255, 4, 9}, rleEnd})); }, Place::File,
     cannotRead, "its RLE8 data is broken: a jump of (255, 255) goes past the picture's edge"},
    {"Rle8MoreRowsThanHeight",
     [] { return Rle8File(Join({rleRow3, rleRow2, rleRow1, rleRow0, rleRow2, rleEnd})); }, Place::File, cannotRead,
     "its RLE8 data is broken: it goes on past the picture's last row (its height is 4)"},
    {"Rle4RunPastRowEnd", [] { return Rle4File(Join({{200, 0x55, 0, 0}, rle4Row0, rleEnd})); }, Place::File,
     cannotRead, "its RLE4 data is broken: a run of 200 pixels at (0, 1) goes past the end of its row (40 pixels)"},
    {"Rle8TopDown", [] { return Rle8File(Join({rleRow3, rleRow2, rleRow1, rleRow0, rleEnd}), -4); }, Place::File,
     cannotRead, "its run-length coded rows are said to be stored top row first, which the format does not allow"},
    {"PngNamedBmp", [] { return PictureAs("PNG"); }, Place::File, cannotRead,
     "it is not a Windows bitmap but a PNG picture"},
    {"JpegNamedBmp", [] { return PictureAs("JPEG"); }, Place::File, cannotRead,
     "it is not a Windows bitmap but a JPEG picture"},
    {"GifNamedBmp", [] { return PictureAs("GIF"); }, Place::File, cannotRead,
     "it is not a Windows bitmap but a GIF picture"},
};

// Defined after the table, which names it through the declaration above. Whatever the header says,
// the picture inside is always PictureAs's 37 x 20, so any other width or height disagrees with
// it.
Bytes Embedding(const char* coder, std::uint32_t compression, std::int32_t width, std::int32_t height)
{
    BmpParts parts;
    parts.headerSize = 124;
    parts.width = width;
    parts.height = height;
    parts.bitCount = 0;
    parts.compression = compression;
    parts.pixels = PictureAs(coder);
    return WriteBmp(parts);
}

// Each failure case runs in a fresh BmpLoadTest fixture.
class BmpMalformed : public BmpLoadTest, public ::testing::WithParamInterface<FailureCase> {};

// Every case must be refused, must not raise peak memory much, and must produce a message that
// starts exactly as expected.
TEST_P(BmpMalformed, FailsWithAMessageAndChangesNothing)
{
    const FailureCase& c = GetParam();
    const std::filesystem::path file = dir_ / "broken.bmp";
    // Only File cases write bytes. A Missing case leaves the path absent, and a Directory case
    // puts a directory there.
    if (c.place == Place::File) WriteBytes(file, c.make());
    if (c.place == Place::Directory) std::filesystem::create_directory(file);

    // PeakResidentKb is a high-water mark, so the difference is how far this one load pushed the
    // peak. 256 × 1024 KB is 256 MiB. The huge-size cases pass only if they are refused before
    // anything that size is allocated.
    const long peakBefore = PeakResidentKb();
    const std::string message = ExpectCleanFailure(file);
    EXPECT_LT(PeakResidentKb() - peakBefore, 256 * 1024) << "kilobytes taken by a refused file";

    // Saves the full message among gtest's recorded properties.
    RecordProperty("message", message);
    // The message must begin with the case's start, a space, and the path in double quotes.
    const std::string start = std::string(c.messageStart) + " \"" + file.string() + "\"";
    EXPECT_EQ(message.substr(0, start.size()), start) << message;
    // The reason is searched for anywhere after that start, so it may be a fragment: "JPEG error
    // #" matches whatever number follows it.
    EXPECT_NE(message.find(c.reason, start.size()), std::string::npos) << message << "\nwanted: " << c.reason;
}

// CaseName{} names each instance after its case.
INSTANTIATE_TEST_SUITE_P(BmpMalformed, BmpMalformed, ::testing::ValuesIn(failureCases), CaseName{});

// ---------------------------------------------------------------------------
// Damaged files a reader may refuse, or read as far as it can. Either is
// fine; what is not is a crash or a picture that depends on what was in
// memory before. Rows the file does hold in full must come out right.

struct Damaged {
    // The damaged bytes that are loaded.
    Bytes file;
    Picture good;       // what the undamaged file shows
    int firstKnownRow;  // rows [first, end) of `good` lie whole in the file
    // An exclusive end. When it equals firstKnownRow, as Unknown sets both to 0, no row is
    // compared.
    int endKnownRow;
    // Bits of each channel compared: at 16 bits only those stored, as how
    // they widen is the variant tests' business.
    Rgb keep = {0xFF, 0xFF, 0xFF};
};

// A damaged file whose load may succeed or fail. `make` is a plain function pointer, so the
// lambdas cannot capture.
struct DamagedCase {
    const char* name;
    Damaged (*make)();
};

// Lets gtest print a case by its name.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

// Keeps the headers and `rows` whole stored rows and half of the next.
Damaged CutInPixels(int bitCount, bool topDown, int rows)
{
    // With 7 rows at 24 bits, the file keeps 7 × 112 + 56 bytes of pixels. Stored rows run bottom
    // first unless the picture is top-down, so the whole ones are picture rows 13 to 19 (20 − 7 =
    // 13), or rows 0 to 6 when top-down.
    Good g = MakeGood(bitCount, topDown);
    const std::size_t keep = g.dataOffset + g.stride * rows + g.stride / 2;
    const int first = topDown ? 0 : GoodHeight - rows;
    // At 16 bits only the top five bits of each channel are compared.
    const Rgb bits = bitCount == 16 ? Rgb{0xF8, 0xF8, 0xF8} : Rgb{0xFF, 0xFF, 0xFF};
    return {Cut(g.file, keep), g.picture, first, first + rows, bits};
}

// The whole picture is held to `good`: rows 0 up to its height.
Damaged Whole(Bytes file, Picture good)
{
    const int height = good.height;
    return {std::move(file), std::move(good), 0, height};
}
// No row is compared. The case checks only that loading does not crash and gives the same result
// whatever was in memory. An empty Picture is enough.
Damaged Unknown(Bytes file, Picture good) { return {std::move(file), std::move(good), 0, 0}; }

// The RLE cuts stop right after the bottom row, inside an encoded run (a count of 4 with no
// index), inside a 4-bit absolute run (one byte of four), or 5 bytes into row 2's absolute run
// (the escape, the count and 3 of 8 indices).
const DamagedCase damagedCases[] = {
    {"CutInPixelData_Bits1", [] { return CutInPixels(1, false, 7); }},
    {"CutInPixelData_Bits4", [] { return CutInPixels(4, false, 7); }},
    {"CutInPixelData_Bits8", [] { return CutInPixels(8, false, 7); }},
    {"CutInPixelData_Bits16", [] { return CutInPixels(16, false, 7); }},
    {"CutInPixelData_Bits24", [] { return CutInPixels(24, false, 7); }},
    {"CutInPixelData_Bits32", [] { return CutInPixels(32, false, 7); }},
    {"CutInPixelData_Bits8_TopDown", [] { return CutInPixels(8, true, 7); }},
    {"CutInPixelData_Bits24_TopDown", [] { return CutInPixels(24, true, 7); }},
    {"CutInFirstRow_Bits24", [] { return CutInPixels(24, false, 0); }},
    {"CutInRle8BetweenRows", [] { return Damaged{Rle8File(rleRow3), Rle8Picture(), 3, 4}; }},
    {"CutInRle8EncodedRun", [] { return Damaged{Rle8File(Join({rleRow3, {4}})), Rle8Picture(), 3, 4}; }},
    {"CutInRle4", [] { return Damaged{Rle4File(Join({rle4Row1, {0, 8, 0x12}})), Rle4Picture(), 1, 2}; }},
    {"CutInRle8AbsoluteRun",
     [] { return Damaged{Rle8File(Cut(Join({rleRow3, rleRow2}), rleRow3.size() + 5)), Rle8Picture(), 3, 4}; }},
    // A 32-bit file said to have 64 bits a pixel: half its rows are there.
    {"BitCount64", [] { return Unknown(Patched16(MakeGood(32).file, OffBitCount, 64), {}); }},
    // Ended before the last rows, which Windows leaves as they were and
    // ImageMagick refuses.
    {"Rle8EarlyEndOfBitmap", [] { return Damaged{Rle8File(Join({rleRow3, rleEnd})), Rle8Picture(), 3, 4}; }},
    {"Rle4EarlyEndOfBitmap", [] { return Damaged{Rle4File(Join({rle4Row1, rleEnd})), Rle4Picture(), 1, 2}; }},
    // The streams these cases break, whole: what the known rows are held to.
    {"Rle8Undamaged", [] { return Whole(Rle8File(Join({rleRow3, rleRow2, rleRow1, rleRow0, rleEnd})), Rle8Picture()); }},
    {"Rle4Undamaged", [] { return Whole(Rle4File(Join({rle4Row1, rle4Row0, rleEnd})), Rle4Picture()); }},
    // Runs that go on past the end of their row or of the picture.
    {"Rle8RunPastRowEnd", [] { return Unknown(Rle8File(Join({rleRow3, {200, 5, 0, 0}, rleRow1, rleRow0, rleEnd})),
                                              Rle8Picture()); }},
    {"Rle8RunPastPictureEnd",
     [] { return Unknown(Rle8File(Join({rleRow3, rleRow2, rleRow1, {255, 7}, rleEnd})), Rle8Picture()); }},
    {"Rle8AbsoluteRunPastRowEnd",
     [] { return Unknown(Rle8File(Join({rleRow3, AbsoluteRun(45, 50), {0, 0}, rleRow1, rleRow0, rleEnd})),
                         Rle8Picture()); }},
    {"Rle8JumpPastPictureEnd",
     [] { return Unknown(Rle8File(Join({rleRow3, {0, 2, 255, 255, 4, 9}, rleEnd})), Rle8Picture()); }},
    {"Rle8MoreRowsThanHeight",
     [] {
         // Whole: if the extra rows after the fourth are accepted, they must not overwrite
         // anything, and all four rows must still match.
         return Whole(Rle8File(Join({rleRow3, rleRow2, rleRow1, rleRow0, rleRow2, rleRow3, rleEnd})), Rle8Picture());
     }},
    {"Rle4RunPastRowEnd",
     [] { return Unknown(Rle4File(Join({{200, 0x55, 0, 0}, rle4Row0, rleEnd})), Rle4Picture()); }},
    {"Rle4AbsoluteRunPastRowEnd",
     [] { return Unknown(Rle4File(Join({rle4Row1, AbsoluteRun4(48), {0, 0}, rleEnd})), Rle4Picture()); }},
    // Run-length data the header calls top-down.
    {"Rle8TopDown",
     [] { return Unknown(Rle8File(Join({rleRow3, rleRow2, rleRow1, rleRow0, rleEnd}), -4), Rle8Picture()); }},
    // Indices past the end of a 4-colour palette.
    {"IndexPastPalette",
     [] {
         // An 8-bit picture with only 4 palette colours, whose indices run from 0 to 8.
         BmpParts parts;
         parts.width = GoodWidth;
         parts.height = GoodHeight;
         parts.bitCount = 8;
         parts.palette = MakePalette(4);
         parts.pixels = PackRows(GoodWidth, GoodHeight, 8, false,
                                 [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 9); });
         // Only stability is checked, so no expected picture is given.
         return Unknown(WriteBmp(parts), {});
     }},
    {"PaletteOfMinusOneColours", [] { return Unknown(Patched32(MakeGood(8).file, OffColorsUsed, 0xFFFFFFFFu), {}); }},
    // The pixel data said to start inside the headers: the palette's end is
    // the only place it can start.
    {"PixelDataOffsetZero",
     [] {
         // The offset points inside the headers.
         Good g = MakeGood(8);
         // Whole, so a reader that accepts this file but reads pixels from anywhere except right
         // after the palette fails on every row.
         return Whole(Patched32(g.file, OffDataOffset, 0), g.picture);
     }},
    {"InfoHeaderSizeZero", [] { return Unknown(Patched32(MakeGood(24).file, OffHeaderSize, 0), {}); }},
    {"InfoHeaderSize1000", [] { return Unknown(Patched32(MakeGood(24).file, OffHeaderSize, 1000), {}); }},
    {"BitfieldsAllMasksZero",
     [] {
         // The 16-bit file relabelled as bit fields.
         Bytes b = MakeGood(16).file;
         Put32(b, OffCompression, BiBitfields);
         // Three masks of zero go in right after the 54 bytes of headers.
         b.insert(b.begin() + FileAndInfoHeader, 12, 0);
         // The offset moves by the same 12 bytes, so the pixels are still found where they now
         // lie.
         Put32(b, OffDataOffset, static_cast<std::uint32_t>(FileAndInfoHeader + 12));
         return Unknown(b, {});
     }},
    // Sizes past the reader's allocation limit with almost nothing behind
    // them: refused at once.
    {"LargeHeaderTinyFile_Bits8", [] { return Unknown(Cut(WithSize(8, 16000, 16000), 2000), {}); }},
    {"LargeHeaderTinyFile_Bits8_TopDown", [] { return Unknown(Cut(WithSize(8, 16000, -16000), 2000), {}); }},
    {"LargeHeaderTinyFile_Bits24", [] { return Unknown(Cut(WithSize(24, 8000, 8000), 2000), {}); }},
    // Within the limit: 9 MB of picture for a 2 KB file.
    {"LargeHeaderTinyFile_Bits8_3000", [] { return Unknown(Cut(WithSize(8, 3000, 3000), 2000), {}); }},
    {"LargeHeaderTinyFile_Bits8_3000_TopDown", [] { return Unknown(Cut(WithSize(8, 3000, -3000), 2000), {}); }},
};

// What one load produced: accepted or refused, the message if refused, and the planes either way.
struct Outcome {
    bool accepted = false;
    std::string message;
    PlaneSnapshot planes;
};

class BmpDamaged : public BmpLoadTest, public ::testing::WithParamInterface<DamagedCase> {
protected:
    // Reads width and height straight from the raw bytes: 32-bit values, low byte first. The file
    // must hold both fields, and every damaged case keeps its headers. The top byte is widened to
    // unsigned before the shift, because shifting a byte of 0x80 or more left by 24 as an int
    // would overflow.
    Outcome LoadOver(const std::filesystem::path& file, std::uint8_t garbage)
    {
        // Only the size from the header: the rest may be nonsense.
        const Bytes bytes = ReadBytes(file);
        auto field = [&](std::size_t at) {
            return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                             static_cast<std::uint32_t>(bytes[at + 3]) << 24);
        };
        // Prepare gets the absolute size (a top-down height is negative) and the garbage byte
        // before each load, so loads with different garbage can be compared.
        HeapPoison poison;
        poison.Prepare(std::abs(field(OffWidth)), std::abs(field(OffHeight)), garbage);
        ResetPlanes();
        Outcome o;
        // On refusal, the planes must be all white and the bitmap must still equal before_, the
        // picture from before the load.
        try {
            Load(file);
            o.accepted = true;
        } catch (const Exception& e) {
            o.message = e.Message();
            EXPECT_TRUE(PlanesAllWhite());
            EXPECT_TRUE(ToQImage(*source_.Bitmap) == before_);
        }
        // The planes are taken whether the load was accepted or refused, so both outcomes are
        // compared across garbage values.
        o.planes = SnapshotPlanes();
        return o;
    }
};

// Loads the file three times, with garbage 0x00, 0xA5 and 0x5A, the last two being complementary
// bit patterns. Whether it is accepted, the message and the planes must not change between loads.
TEST_P(BmpDamaged, NoCrashAndTheSameResultWhateverWasInMemory)
{
    const Damaged d = GetParam().make();
    const std::filesystem::path file = Write("damaged.bmp", d.file);

    const long peakBefore = PeakResidentKb();
    const Outcome first = LoadOver(file, 0x00);
    // 1024 × 1024 KB is 1 GiB. LargeHeaderTinyFile_Bits8 alone would claim 256 MB of picture.
    EXPECT_LT(PeakResidentKb() - peakBefore, 1024 * 1024) << "kilobytes taken by a damaged file";
    RecordProperty("outcome", first.accepted ? "accepted" : "refused: " + first.message);
    for (std::uint8_t garbage : {std::uint8_t{0xA5}, std::uint8_t{0x5A}}) {
        const Outcome again = LoadOver(file, garbage);
        EXPECT_EQ(again.accepted, first.accepted) << "garbage " << int(garbage);
        EXPECT_EQ(again.message, first.message);
        EXPECT_TRUE(SameSnapshot(first.planes, again.planes))
            << "pixels the file does not hold came from memory (garbage " << int(garbage) << ")";
    }

    // source_.Bitmap holds the last load's result, made over garbage 0x5A.
    if (first.accepted) {
        const Picture got = FromBitmap(*source_.Bitmap);
        for (int y = d.firstKnownRow; y < d.endKnownRow; ++y)
            for (int x = 0; x < d.good.width; ++x) {
                const Rgb g = got.At(x, y), w = d.good.At(x, y);
                // XOR masked by `keep`: a channel differs only in the bits kept. At 16 bits with
                // keep 0xF8, 0x7B against 0x7F gives 0x04 & 0xF8 = 0, so it passes. ASSERT stops
                // at the first wrong pixel.
                ASSERT_TRUE(!((g.r ^ w.r) & d.keep.r || (g.g ^ w.g) & d.keep.g || (g.b ^ w.b) & d.keep.b))
                    << "(" << x << ',' << y << ") is " << g << ", expected " << w << ", in a row the file holds";
            }
    } else {
        // A refusal must still explain itself.
        EXPECT_FALSE(first.message.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(BmpDamaged, BmpDamaged, ::testing::ValuesIn(damagedCases), CaseName{});

// ---------------------------------------------------------------------------
// A file that ends inside its pixels loads what it holds and says which rows
// are missing, in the words every format uses; a whole file says nothing.

struct EndsEarlyCase {
    // A file that must load, with the one warning it must give, or none.
    const char* name;
    Bytes (*make)();
    // The warning is also held to exactly this text: the quoted path followed by the string here.
    const char* warning;  // after the quoted name; empty: no warning at all
};

void PrintTo(const EndsEarlyCase& c, std::ostream* os) { *os << c.name; }

// Whole rows plus `more` bytes of the next one. With 24 bits, 7 rows and 50 bytes, row 8's data is
// cut 61 bytes short of its 111.
Bytes CutRows(int bitCount, bool topDown, int rows, std::size_t more)
{
    const Good g = MakeGood(bitCount, topDown);
    return Cut(g.file, g.dataOffset + g.stride * rows + more);
}

// Bottom-up, 7 whole rows plus a partial one are rows 13 to 19 and a broken row 12, so rows 0 to
// 12 are missing. Cutting 1 byte of a 24-bit file drops only the last row's pad byte. A 1-bit row
// takes 8 bytes, so 2 bytes hold no whole row. An RLE stream that ends with its own end code, or
// covers every row without one, gives no warning.
const EndsEarlyCase endsEarlyCases[] = {
    {"Whole_Bits24", [] { return MakeGood(24).file; }, ""},
    // The last row needs no padding after it.
    {"WithoutTheLastPadding_Bits24", [] { return Cut(MakeGood(24).file, MakeGood(24).file.size() - 1); }, ""},
    {"SevenRowsAndAHalf_BottomUp", [] { return CutRows(24, false, 7, 50); }, " ends early: rows 0 to 12 are missing"},
    {"SevenRowsAndAHalf_TopDown", [] { return CutRows(24, true, 7, 50); }, " ends early: rows 7 to 19 are missing"},
    {"AllButTheTopRow_Bits8", [] { return CutRows(8, false, GoodHeight - 1, 3); }, " ends early: row 0 is missing"},
    {"NoWholeRow_Bits1", [] { return CutRows(1, false, 0, 2); }, " ends early: rows 0 to 19 are missing"},
    {"HalfOfItsRows_Bits16", [] { return CutRows(16, false, 10, 0); }, " ends early: rows 0 to 9 are missing"},
    {"Rle8Whole", [] { return Rle8File(Join({rleRow3, rleRow2, rleRow1, rleRow0, rleEnd})); }, ""},
    {"Rle8EarlyEndOfBitmap", [] { return Rle8File(Join({rleRow3, rleEnd})); }, ""},
    {"Rle8WithoutEndOfBitmap", [] { return Rle8File(Join({rleRow3, rleRow2, rleRow1, rleRow0})); }, ""},
    {"Rle8CutBetweenRows", [] { return Rle8File(rleRow3); }, " ends early: rows 0 to 2 are missing"},
    {"Rle8CutInAnAbsoluteRun", [] { return Rle8File(Cut(Join({rleRow3, rleRow2}), rleRow3.size() + 5)); },
     " ends early: rows 0 to 2 are missing"},
    {"Rle4CutInTheTopRow", [] { return Rle4File(Join({rle4Row1, {0, 8, 0x12}})); }, " ends early: row 0 is missing"},
};

// Each case runs in a fresh BmpLoadTest fixture.
class BmpEndsEarly : public BmpLoadTest, public ::testing::WithParamInterface<EndsEarlyCase> {};

// The file must load, and must give exactly the expected warning or none.
TEST_P(BmpEndsEarly, LoadsAndSaysWhichRowsAreMissing)
{
    const EndsEarlyCase& c = GetParam();
    const std::filesystem::path file = Write("cut.bmp", c.make());
    const LoadWarnings warnings;
    // A cut file is never refused; only its warning shows the cut.
    ASSERT_NO_THROW(Load(file));
    if (*c.warning == '\0') {
        // gtest evaluates the streamed message only when the check fails, so front() is called
        // only when there is a warning.
        EXPECT_TRUE(warnings.Said().empty()) << warnings.Said().front();
    } else {
        // Exactly one warning. The next check then compares its full text.
        ASSERT_EQ(warnings.Said().size(), 1u);
        EXPECT_EQ(warnings.Said()[0], "\"" + file.string() + "\"" + c.warning);
    }
}

// CaseName{} names each instance after its case.
INSTANTIATE_TEST_SUITE_P(BmpEndsEarly, BmpEndsEarly, ::testing::ValuesIn(endsEarlyCases), CaseName{});

}  // namespace
