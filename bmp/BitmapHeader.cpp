/*
 * Reads and checks the file and info headers of a Windows or OS/2 bitmap, and returns a
 * BitmapLayout saying how its pixels are coded and where its palette and pixels lie. The first 154
 * bytes are read once and worked from. The file is read again only to peek at the data's start for
 * a JPEG marker, at the palette's last byte and at the first pixel byte. Checks run in order:
 * signature, header size, dimensions against the size limit, planes, compression with bit count,
 * masks, colour profile, then the palette and the data offset. Each refusal throws a BitmapError
 * that says what the file is or what in it is wrong.
 */
#include "bmp/BitmapHeader.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>

#include "bmp/BitmapError.h"
#include "bmp/FileBytes.h"
#include "io/Limits.h"
#include "io/PictureFile.h"
#include "io/PictureKind.h"
#include "io/PictureWords.h"

namespace {

// The file header (14 bytes), the largest info header (124) and four masks after it.
constexpr std::size_t kHeadBytes = 14 + 124 + 16;

// The compression field's values.
enum : std::uint32_t {
    BiRgb = 0,
    BiRle8 = 1,
    BiRle4 = 2,
    BiBitfields = 3,  // OS/2 2.x: Huffman 1D
    BiJpeg = 4,       // OS/2 2.x: RLE24
    BiPng = 5,
    BiAlphaBitfields = 6,
    BiCmyk = 11,
    BiCmykRle8 = 12,
    BiCmykRle4 = 13,
};

// bV5CSType of a profile in the file or named by it.
constexpr std::uint32_t ProfileEmbedded = 0x4D424544;  // 'MBED'
constexpr std::uint32_t ProfileLinked = 0x4C494E4B;    // 'LINK'

// Upper-case hex with a 0x prefix, such as 0x7C00; 16 characters hold any 32-bit value and the
// terminator.
std::string Hex(std::uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", v);
    return text;
}

// The singular only for exactly 1, so 0 reads "0 bytes".
Phrase Bytes(std::uint64_t n)
{
    if (n == 1) return Phrase(QT_TRANSLATE_NOOP("Messages", "%1 byte"), {std::to_string(n)});
    return Phrase(QT_TRANSLATE_NOOP("Messages", "%1 bytes"), {std::to_string(n)});
}

// What a file that is no bitmap at all is, by its first bytes.
Phrase NotABitmap(const unsigned char* head, std::size_t size)
{
    // Needs two bytes, so a one-byte file matches no signature.
    const auto starts = [&](const char* two) { return size >= 2 && head[0] == two[0] && head[1] == two[1]; };
    if (starts("BA"))
        return Phrase(QT_TRANSLATE_NOOP("Messages", "it is an OS/2 bitmap array, which this program does not read"), {});
    for (const char* icon : {"CI", "CP", "IC", "PT"})
        if (starts(icon))
            return Phrase(QT_TRANSLATE_NOOP("Messages", "it is an OS/2 icon or pointer, which this program does not read"), {});
    // Any other picture kind the sniffer recognises is named in the message.
    const PictureKind kind = SniffPictureKind({head, size});
    if (kind != PictureKind::Unknown)
        return Phrase(QT_TRANSLATE_NOOP("Messages", "it is not a Windows bitmap but %1"), {KindPhrase(kind)});
    return Phrase(QT_TRANSLATE_NOOP("Messages", "it is not a Windows bitmap (it does not start with \"BM\")"), {});
}

// The masks of the usual layout of 16 and 32 bits a pixel.
void UsualMasks(BitmapLayout& layout)
{
    // 16 bits defaults to 5-5-5 with the top bit unused, and 32 bits to 8-8-8 with the top byte
    // unused; neither sets alpha.
    const std::uint32_t x555[] = {0x7C00, 0x03E0, 0x001F, 0};
    const std::uint32_t x888[] = {0xFF0000, 0xFF00, 0xFF, 0};
    std::memcpy(layout.masks, layout.bitCount == 16 ? x555 : x888, sizeof layout.masks);
}

// Masks that say where each channel lies: red, green and blue each one run
// of bits inside the pixel, none overlapping another or alpha.
void CheckMasks(const BitmapLayout& layout, const std::string& name)
{
    const Phrase channel[] = {Phrase(QT_TRANSLATE_NOOP("Messages", "red"), {}),
                              Phrase(QT_TRANSLATE_NOOP("Messages", "green"), {}),
                              Phrase(QT_TRANSLATE_NOOP("Messages", "blue"), {}),
                              Phrase(QT_TRANSLATE_NOOP("Messages", "alpha"), {})};
    // Every bit the pixel holds, computed in 64 bits so that 32 bits a pixel gives 0xFFFFFFFF
    // without overflow; 16 bits gives 0xFFFF.
    const std::uint64_t pixel = (std::uint64_t{1} << layout.bitCount) - 1;
    std::uint32_t seen = 0;
    for (int k = 0; k < 4; ++k) {
        const std::uint32_t m = layout.masks[k];
        if (m == 0) {
            // Red, green and blue must each have bits, while alpha (k = 3) may be absent.
            if (k < 3)
                throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "its bit fields give %1 no bits (all its masks must be set)"),
                                               {channel[k]}));
            continue;
        }
        if (m > pixel)
            throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "its %1 mask %2 lies outside its %3-bit pixels"),
                                           {channel[k], Hex(m), std::to_string(layout.bitCount)}));
        // Shifting out the trailing zeros leaves the run at the bottom. One run is then all ones,
        // so run + 1 shares no bit with it: 0x03E0 gives 0x1F and 0x1F & 0x20 = 0, while 0x0500
        // gives 5 and 5 & 6 = 4, which is refused.
        const std::uint32_t run = m >> std::countr_zero(m);
        if ((run & (run + 1)) != 0)
            throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "its %1 mask %2 is not one run of bits, as the format requires"),
                                           {channel[k], Hex(m)}));
        // seen holds every bit of the masks checked so far, so any shared bit is an overlap.
        if (seen & m)
            throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "its %1 mask %2 overlaps another channel's"),
                                           {channel[k], Hex(m)}));
        seen |= m;
    }
}

}  // namespace

BitmapLayout ReadBitmapHeaders(const PictureFile& file, const std::string& name)
{
    unsigned char head[kHeadBytes] = {};
    const std::size_t have = file.Read(0, head, sizeof head);
    // An empty file gets its own message before the signature test.
    if (have == 0) throw BitmapError(name, FileIsEmpty());
    if (have < 2 || head[0] != 'B' || head[1] != 'M') throw BitmapError(name, NotABitmap(head, have));
    const auto cutShort = [&](const char* where, std::uint64_t need) {
        return BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "it is cut short inside its %1 (%2 of %3)"),
                                        {Phrase(where, {}), Bytes(have), std::to_string(need)}));
    };
    // 18 bytes reach through the info header's size field at offset 14.
    if (have < 18) throw cutShort(QT_TRANSLATE_NOOP("Messages", "file header"), 18);

    BitmapLayout layout;
    layout.headerSize = Le32(head + 14);
    const std::uint32_t size = layout.headerSize;
    const bool known = size == 12 || (size >= 16 && size <= 64) || size == 108 || size == 124;
    if (!known)
        throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "its info header has a size of %1, which no kind of bitmap has (12, 16 to 64, 108 or 124)"),
                                       {Bytes(size)}));
    // Every accepted size below 108 except 40, 52 and 56 counts as OS/2, so 12, 16 and 64 are OS/2
    // while 40 is Windows.
    layout.os2 = size != 40 && size != 52 && size != 56 && size < 108;
    // The header size is at most 124, so a complete header always fits in the buffer read.
    if (have < 14 + size) throw cutShort(QT_TRANSLATE_NOOP("Messages", "headers"), 14 + size);
    // A field of the info header, 0 where a short OS/2 2.x header leaves it out.
    const auto field32 = [&](std::uint32_t at) { return at + 4 <= size ? Le32(head + 14 + at) : 0u; };

    std::uint64_t rawWidth = 0;
    std::int64_t rawHeight = 0;
    std::uint32_t planes = 0, compression = BiRgb, colorsUsed = 0;
    // The 12-byte header has 16-bit unsigned width and height and three-byte palette entries;
    // there is no compression field, so it stays BiRgb.
    if (size == 12) {
        rawWidth = Le16(head + 18);
        rawHeight = Le16(head + 20);
        planes = Le16(head + 22);
        layout.bitCount = Le16(head + 24);
        layout.paletteEntryBytes = 3;
    } else {
        rawWidth = Le32(head + 18);
        // The height is signed here: negative means the rows are stored top row first.
        rawHeight = static_cast<std::int32_t>(Le32(head + 22));
        planes = Le16(head + 26);
        layout.bitCount = Le16(head + 28);
        compression = field32(16);
        layout.dataSize = field32(20);
        colorsUsed = field32(32);
    }
    const std::uint32_t dataOffset = Le32(head + 10);

    // The size first: nothing else is read for a picture that cannot be held.
    const auto signedWidth = static_cast<std::int32_t>(static_cast<std::uint32_t>(rawWidth));
    if (signedWidth <= 0)
        throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "its width is %1 pixels"), {std::to_string(signedWidth)}));
    // INT_MIN is refused because its negation would not fit the int height.
    if (rawHeight == 0 || rawHeight == INT_MIN)
        throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "its height is %1 pixels"), {std::to_string(rawHeight)}));
    layout.width = signedWidth;
    layout.topDown = rawHeight < 0;
    layout.height = static_cast<int>(rawHeight < 0 ? -rawHeight : rawHeight);
    // The limit counts four bytes a pixel, computed in 64 bits; a 10000 × 10000 picture counts as
    // 400,000,000 bytes.
    if (std::uint64_t(layout.width) * std::uint64_t(layout.height) * 4 > PictureBytesLimit)
        throw BitmapError(name, PictureTooLarge(std::uint64_t(layout.width), std::uint64_t(layout.height)));
    if (planes != 1)
        throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "its planes field is %1, where a bitmap has 1"),
                                       {std::to_string(planes)}));

    // What the compression field means, with the bit count: OS/2 2.x gives 3
    // and 4 meanings of its own, which Windows files take only at bit counts
    // their own meanings never have.
    const int bits = layout.bitCount;
    const auto needBits = [&](const Phrase& coding, const Phrase& counts) {
        return BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "it is coded as %1 at %2 bits a pixel, where that coding takes %3"),
                                        {coding, std::to_string(bits), counts}));
    };
    const auto bitsOf = [](const char* count) { return Phrase(QT_TRANSLATE_NOOP("Messages", "%1 bits"), {count}); };
    const Phrase bits16or32(QT_TRANSLATE_NOOP("Messages", "%1 or %2 bits"), {"16", "32"});
    bool masksAfterHeader = false;
    switch (compression) {
    case BiRgb:
        if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32 && bits != 64)
            throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "it has %1 bits a pixel, which no bitmap has (1, 2, 4, 8, 16, 24, 32 or 64)"),
                                           {std::to_string(bits)}));
        layout.coding = BitmapCoding::Rgb;
        break;
    case BiRle8:
        if (bits != 8) throw needBits("RLE8", bitsOf("8"));
        layout.coding = BitmapCoding::Rle8;
        break;
    case BiRle4:
        if (bits != 4) throw needBits("RLE4", bitsOf("4"));
        layout.coding = BitmapCoding::Rle4;
        break;
    case BiBitfields:
        // Code 3 under an OS/2 header, or at 1 bit a pixel, means Huffman 1D.
        if (layout.os2 || bits == 1)
            throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "it is an OS/2 bitmap compressed with Huffman 1D, which this program does not read"), {}));
        if (bits != 16 && bits != 32) throw needBits(Phrase(QT_TRANSLATE_NOOP("Messages", "bit fields"), {}), bits16or32);
        layout.coding = BitmapCoding::BitFields;
        // Only a 40-byte header has its masks after it; longer Windows headers hold them from
        // offset 40.
        masksAfterHeader = size == 40;
        break;
    case BiAlphaBitfields:
        if (bits != 16 && bits != 32)
            throw needBits(Phrase(QT_TRANSLATE_NOOP("Messages", "bit fields with alpha"), {}), bits16or32);
        layout.coding = BitmapCoding::BitFields;
        masksAfterHeader = size == 40;
        break;
    case BiJpeg: {
        // A Windows file with a JPEG says so by its data; RLE24 is OS/2's.
        unsigned char start[2] = {};
        // FF D8 is the JPEG start-of-image marker, looked for at the stated data offset.
        const bool jpegData = file.Read(dataOffset, start, 2) == 2 && start[0] == 0xFF && start[1] == 0xD8;
        // Under an OS/2 header the code means RLE24, and a non-24-bit picture is refused. A
        // Windows header at 24 bits without the marker is also RLE24, and every other case is
        // JPEG.
        if (layout.os2 || (bits == 24 && !jpegData)) {
            if (bits != 24) throw needBits("RLE24", bitsOf("24"));
            layout.coding = BitmapCoding::Rle24;
        } else {
            layout.coding = BitmapCoding::Jpeg;
        }
        break;
    }
    case BiPng:
        layout.coding = BitmapCoding::Png;
        break;
    case BiCmyk:
    case BiCmykRle8:
    case BiCmykRle4:
        throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "it is a CMYK bitmap (compression %1), a kind only printers' metafiles use, which this program does not read"),
                                       {std::to_string(compression)}));
    default:
        throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "its compression method %1 is none that bitmaps have"),
                                       {std::to_string(compression)}));
    }
    const bool runLength = layout.coding == BitmapCoding::Rle8 || layout.coding == BitmapCoding::Rle4 ||
                           layout.coding == BitmapCoding::Rle24;
    if (runLength && layout.topDown)
        throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "its run-length coded rows are said to be stored top row first, which the format does not allow (run-length bitmaps are stored bottom row first)"), {}));

    // Masks: after a 40-byte header, or in a longer Windows header, for bit
    // fields; the usual layout otherwise.
    if (layout.bitCount == 16 || layout.bitCount == 32) UsualMasks(layout);
    if (layout.coding == BitmapCoding::BitFields) {
        const int count = compression == BiAlphaBitfields ? 4 : 3;
        if (masksAfterHeader) {
            if (have < 14 + size + 4u * count)
                throw cutShort(QT_TRANSLATE_NOOP("Messages", "colour masks"), 14 + size + 4u * count);
            for (int k = 0; k < count; ++k) layout.masks[k] = Le32(head + 14 + size + 4 * k);
            // With three masks alpha is cleared, leaving the picture without alpha.
            layout.masks[3] = count == 4 ? layout.masks[3] : 0;
        } else {
            // Red, green and blue lie at offsets 40, 44 and 48; alpha at 52 needs a header of at
            // least 56 bytes.
            for (int k = 0; k < 3; ++k) layout.masks[k] = field32(40 + 4 * std::uint32_t(k));
            layout.masks[3] = size >= 56 ? field32(52) : 0;
        }
        CheckMasks(layout, name);
        layout.alpha = layout.masks[3] != 0;
    }
    // 64-bit RGB always counts as having alpha.
    if (layout.bitCount == 64 && layout.coding == BitmapCoding::Rgb) layout.alpha = true;

    if (size == 124) {
        // Offset 56 holds the colour space type; an embedded or linked profile is refused.
        const std::uint32_t colourSpace = field32(56);
        if (colourSpace == ProfileEmbedded || colourSpace == ProfileLinked)
            throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "it carries a colour profile (%1), whose colour transform this program does not apply"),
                                           {colourSpace == ProfileEmbedded ? Phrase(QT_TRANSLATE_NOOP("Messages", "embedded"), {})
                                                                           : Phrase(QT_TRANSLATE_NOOP("Messages", "linked"), {})}));
    }

    // The palette follows the headers and masks; the pixels start where the
    // file header says, unless that is inside the headers (some writers put
    // 0 there), where they can only start after the palette.
    layout.paletteOffset = 14 + std::uint64_t{size} + (masksAfterHeader ? 4u * (compression == BiAlphaBitfields ? 4 : 3) : 0);
    std::uint64_t offset = dataOffset;
    if (bits <= 8 && layout.coding != BitmapCoding::Jpeg && layout.coding != BitmapCoding::Png) {
        // Eight bits index 256 colours, and four bits index 16.
        const std::uint32_t indexable = 1u << bits;
        // The 12-byte header has no colours-used field, and 0 there means the full count.
        const std::uint64_t declared = size == 12 || colorsUsed == 0 ? indexable : colorsUsed;
        const std::uint64_t entry = std::uint64_t(layout.paletteEntryBytes);
        // A pixel offset inside the headers is moved to just after the palette: 8 bits with a
        // 40-byte header and offset 0 gives 54 + 256 × 4 = 1078.
        if (offset < layout.paletteOffset) offset = layout.paletteOffset + std::min<std::uint64_t>(declared, indexable) * entry;
        // More colours than the pixels can index are read past when they lie
        // before the pixels, and otherwise a broken field.
        if (declared > indexable && layout.paletteOffset + declared * entry > offset)
            throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "its palette of %1 colours is more than %2 bits a pixel can index (%3)"),
                                           {std::to_string(declared), std::to_string(bits), std::to_string(indexable)}));
        // A palette never reaches into the pixels: one cut short by them is short.
        layout.paletteSize = static_cast<std::uint32_t>(
            std::min<std::uint64_t>({declared, indexable, (offset - layout.paletteOffset) / entry}));
        const std::uint64_t paletteEnd = layout.paletteOffset + layout.paletteSize * entry;
        unsigned char last = 0;
        // Reading the palette's last byte shows whether the file holds it all; the message counts
        // the whole entries present after paletteOffset.
        if (layout.paletteSize > 0 && file.Read(paletteEnd - 1, &last, 1) != 1) {
            const std::uint64_t fileSize = file.Size();
            throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "it is cut short inside its palette (%1 of %2 colours)"),
                                           {std::to_string((fileSize - std::min(fileSize, layout.paletteOffset)) / entry),
                                            std::to_string(layout.paletteSize)}));
        }
    } else if (offset < layout.paletteOffset) {
        offset = layout.paletteOffset;
    }
    layout.dataOffset = offset;
    unsigned char first = 0;
    // One byte read at the data offset shows whether the pixel data starts inside the file.
    if (file.Read(layout.dataOffset, &first, 1) != 1)
        throw BitmapError(name, Phrase(QT_TRANSLATE_NOOP("Messages", "its pixel data would start past the end of the file (at byte %1)"),
                                       {std::to_string(layout.dataOffset)}));
    return layout;
}
