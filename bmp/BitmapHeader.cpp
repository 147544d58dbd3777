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

std::string Hex(std::uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", v);
    return text;
}

std::string Bytes(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// What a file that is no bitmap at all is, by its first bytes.
std::string NotABitmap(const unsigned char* head, std::size_t size)
{
    const auto starts = [&](const char* two) { return size >= 2 && head[0] == two[0] && head[1] == two[1]; };
    if (starts("BA")) return "it is an OS/2 bitmap array, which this program does not read";
    for (const char* icon : {"CI", "CP", "IC", "PT"})
        if (starts(icon)) return "it is an OS/2 icon or pointer, which this program does not read";
    const std::string kind = KindWords(SniffPictureKind({head, size}));
    if (!kind.empty()) return "it is not a Windows bitmap but " + kind;
    return "it is not a Windows bitmap (it does not start with \"BM\")";
}

// The masks of the usual layout of 16 and 32 bits a pixel.
void UsualMasks(BitmapLayout& layout)
{
    const std::uint32_t x555[] = {0x7C00, 0x03E0, 0x001F, 0};
    const std::uint32_t x888[] = {0xFF0000, 0xFF00, 0xFF, 0};
    std::memcpy(layout.masks, layout.bitCount == 16 ? x555 : x888, sizeof layout.masks);
}

// Masks that say where each channel lies: red, green and blue each one run
// of bits inside the pixel, none overlapping another or alpha.
void CheckMasks(const BitmapLayout& layout, const std::string& name)
{
    const char* channel[] = {"red", "green", "blue", "alpha"};
    const std::uint64_t pixel = (std::uint64_t{1} << layout.bitCount) - 1;
    std::uint32_t seen = 0;
    for (int k = 0; k < 4; ++k) {
        const std::uint32_t m = layout.masks[k];
        if (m == 0) {
            if (k < 3)
                throw BitmapError(name, std::string("its bit fields give ") + channel[k] +
                                            " no bits (all its masks must be set)");
            continue;
        }
        if (m > pixel)
            throw BitmapError(name, std::string("its ") + channel[k] + " mask " + Hex(m) + " lies outside its " +
                                        std::to_string(layout.bitCount) + "-bit pixels");
        const std::uint32_t run = m >> std::countr_zero(m);
        if ((run & (run + 1)) != 0)
            throw BitmapError(name, std::string("its ") + channel[k] + " mask " + Hex(m) +
                                        " is not one run of bits, as the format requires");
        if (seen & m)
            throw BitmapError(name, std::string("its ") + channel[k] + " mask " + Hex(m) +
                                        " overlaps another channel's");
        seen |= m;
    }
}

}  // namespace

BitmapLayout ReadBitmapHeaders(const PictureFile& file, const std::string& name)
{
    unsigned char head[kHeadBytes] = {};
    const std::size_t have = file.Read(0, head, sizeof head);
    if (have == 0) throw BitmapError(name, "the file is empty");
    if (have < 2 || head[0] != 'B' || head[1] != 'M') throw BitmapError(name, NotABitmap(head, have));
    const auto cutShort = [&](const std::string& where, std::uint64_t need) {
        return BitmapError(name, "it is cut short inside its " + where + " (" + Bytes(have) + " of " +
                                     std::to_string(need) + ")");
    };
    if (have < 18) throw cutShort("file header", 18);

    BitmapLayout layout;
    layout.headerSize = Le32(head + 14);
    const std::uint32_t size = layout.headerSize;
    const bool known = size == 12 || (size >= 16 && size <= 64) || size == 108 || size == 124;
    if (!known)
        throw BitmapError(name, "its info header has a size of " + Bytes(size) +
                                    ", which no kind of bitmap has (12, 16 to 64, 108 or 124)");
    layout.os2 = size != 40 && size != 52 && size != 56 && size < 108;
    if (have < 14 + size) throw cutShort("headers", 14 + size);
    // A field of the info header, 0 where a short OS/2 2.x header leaves it out.
    const auto field32 = [&](std::uint32_t at) { return at + 4 <= size ? Le32(head + 14 + at) : 0u; };

    std::uint64_t rawWidth = 0;
    std::int64_t rawHeight = 0;
    std::uint32_t planes = 0, compression = BiRgb, colorsUsed = 0;
    if (size == 12) {
        rawWidth = Le16(head + 18);
        rawHeight = Le16(head + 20);
        planes = Le16(head + 22);
        layout.bitCount = Le16(head + 24);
        layout.paletteEntryBytes = 3;
    } else {
        rawWidth = Le32(head + 18);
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
    if (signedWidth <= 0) throw BitmapError(name, "its width is " + std::to_string(signedWidth) + " pixels");
    if (rawHeight == 0 || rawHeight == INT_MIN)
        throw BitmapError(name, "its height is " + std::to_string(rawHeight) + " pixels");
    layout.width = signedWidth;
    layout.topDown = rawHeight < 0;
    layout.height = static_cast<int>(rawHeight < 0 ? -rawHeight : rawHeight);
    if (std::uint64_t(layout.width) * std::uint64_t(layout.height) * 4 > PictureBytesLimit)
        throw BitmapError(name, "its picture of " + std::to_string(layout.width) + " x " +
                                    std::to_string(layout.height) + " pixels is too large (more than " +
                                    std::to_string(PictureBytesLimit >> 20) + " MiB of pixels)");
    if (planes != 1)
        throw BitmapError(name, "its planes field is " + std::to_string(planes) + ", where a bitmap has 1");

    // What the compression field means, with the bit count: OS/2 2.x gives 3
    // and 4 meanings of its own, which Windows files take only at bit counts
    // their own meanings never have.
    const int bits = layout.bitCount;
    const auto needBits = [&](const char* coding, const char* counts) {
        return BitmapError(name, std::string("it is coded as ") + coding + " at " + std::to_string(bits) +
                                     " bits a pixel, where that coding takes " + counts);
    };
    bool masksAfterHeader = false;
    switch (compression) {
    case BiRgb:
        if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32 && bits != 64)
            throw BitmapError(name, "it has " + std::to_string(bits) +
                                        " bits a pixel, which no bitmap has (1, 2, 4, 8, 16, 24, 32 or 64)");
        layout.coding = BitmapCoding::Rgb;
        break;
    case BiRle8:
        if (bits != 8) throw needBits("RLE8", "8 bits");
        layout.coding = BitmapCoding::Rle8;
        break;
    case BiRle4:
        if (bits != 4) throw needBits("RLE4", "4 bits");
        layout.coding = BitmapCoding::Rle4;
        break;
    case BiBitfields:
        if (layout.os2 || bits == 1)
            throw BitmapError(name, "it is an OS/2 bitmap compressed with Huffman 1D, which this program does not read");
        if (bits != 16 && bits != 32) throw needBits("bit fields", "16 or 32 bits");
        layout.coding = BitmapCoding::BitFields;
        masksAfterHeader = size == 40;
        break;
    case BiAlphaBitfields:
        if (bits != 16 && bits != 32) throw needBits("bit fields with alpha", "16 or 32 bits");
        layout.coding = BitmapCoding::BitFields;
        masksAfterHeader = size == 40;
        break;
    case BiJpeg: {
        // A Windows file with a JPEG says so by its data; RLE24 is OS/2's.
        unsigned char start[2] = {};
        const bool jpegData = file.Read(dataOffset, start, 2) == 2 && start[0] == 0xFF && start[1] == 0xD8;
        if (layout.os2 || (bits == 24 && !jpegData)) {
            if (bits != 24) throw needBits("RLE24", "24 bits");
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
        throw BitmapError(name, "it is a CMYK bitmap (compression " + std::to_string(compression) +
                                    "), a kind only printers' metafiles use, which this program does not read");
    default:
        throw BitmapError(name, "its compression method " + std::to_string(compression) +
                                    " is none that bitmaps have");
    }
    const bool runLength = layout.coding == BitmapCoding::Rle8 || layout.coding == BitmapCoding::Rle4 ||
                           layout.coding == BitmapCoding::Rle24;
    if (runLength && layout.topDown)
        throw BitmapError(name, "its run-length coded rows are said to be stored top row first, which the format "
                                "does not allow (run-length bitmaps are stored bottom row first)");

    // Masks: after a 40-byte header, or in a longer Windows header, for bit
    // fields; the usual layout otherwise.
    if (layout.bitCount == 16 || layout.bitCount == 32) UsualMasks(layout);
    if (layout.coding == BitmapCoding::BitFields) {
        const int count = compression == BiAlphaBitfields ? 4 : 3;
        if (masksAfterHeader) {
            if (have < 14 + size + 4u * count) throw cutShort("colour masks", 14 + size + 4u * count);
            for (int k = 0; k < count; ++k) layout.masks[k] = Le32(head + 14 + size + 4 * k);
            layout.masks[3] = count == 4 ? layout.masks[3] : 0;
        } else {
            for (int k = 0; k < 3; ++k) layout.masks[k] = field32(40 + 4 * std::uint32_t(k));
            layout.masks[3] = size >= 56 ? field32(52) : 0;
        }
        CheckMasks(layout, name);
        layout.alpha = layout.masks[3] != 0;
    }
    if (layout.bitCount == 64 && layout.coding == BitmapCoding::Rgb) layout.alpha = true;

    if (size == 124) {
        const std::uint32_t colourSpace = field32(56);
        if (colourSpace == ProfileEmbedded || colourSpace == ProfileLinked)
            throw BitmapError(name, std::string("it carries a colour profile (") +
                                        (colourSpace == ProfileEmbedded ? "embedded" : "linked") +
                                        "), whose colour transform this program does not apply");
    }

    // The palette follows the headers and masks; the pixels start where the
    // file header says, unless that is inside the headers (some writers put
    // 0 there), where they can only start after the palette.
    layout.paletteOffset = 14 + std::uint64_t{size} + (masksAfterHeader ? 4u * (compression == BiAlphaBitfields ? 4 : 3) : 0);
    std::uint64_t offset = dataOffset;
    if (bits <= 8 && layout.coding != BitmapCoding::Jpeg && layout.coding != BitmapCoding::Png) {
        const std::uint32_t indexable = 1u << bits;
        const std::uint64_t declared = size == 12 || colorsUsed == 0 ? indexable : colorsUsed;
        const std::uint64_t entry = std::uint64_t(layout.paletteEntryBytes);
        if (offset < layout.paletteOffset) offset = layout.paletteOffset + std::min<std::uint64_t>(declared, indexable) * entry;
        // More colours than the pixels can index are read past when they lie
        // before the pixels, and otherwise a broken field.
        if (declared > indexable && layout.paletteOffset + declared * entry > offset)
            throw BitmapError(name, "its palette of " + std::to_string(declared) + " colours is more than " +
                                        std::to_string(bits) + " bits a pixel can index (" +
                                        std::to_string(indexable) + ")");
        // A palette never reaches into the pixels: one cut short by them is short.
        layout.paletteSize = static_cast<std::uint32_t>(
            std::min<std::uint64_t>({declared, indexable, (offset - layout.paletteOffset) / entry}));
        const std::uint64_t paletteEnd = layout.paletteOffset + layout.paletteSize * entry;
        unsigned char last = 0;
        if (layout.paletteSize > 0 && file.Read(paletteEnd - 1, &last, 1) != 1) {
            const std::uint64_t fileSize = file.Size();
            throw BitmapError(name, "it is cut short inside its palette (" + std::to_string((fileSize - std::min(fileSize, layout.paletteOffset)) / entry) +
                                        " of " + std::to_string(layout.paletteSize) + " colours)");
        }
    } else if (offset < layout.paletteOffset) {
        offset = layout.paletteOffset;
    }
    layout.dataOffset = offset;
    unsigned char first = 0;
    if (file.Read(layout.dataOffset, &first, 1) != 1)
        throw BitmapError(name, "its pixel data would start past the end of the file (at byte " +
                                    std::to_string(layout.dataOffset) + ")");
    return layout;
}
